#include "prepare_folder.h"

#include "control_center/program_texts.h"
#include "platform/message_box.h"
#include "store/program_folder.h"
#include "store/replace_file.h"
#include "store/store_error.h"
#include "transfer/unfinished_exports.h"

#include <QDir>
#include <QString>

bool PrepareProgramFolder() {
    store::RemoveUnfinishedSaves();
    RemoveUnfinishedExports();
    try {
        // The text and the CR LF the text file ends in.
        store::CheckProgramFolderWritable(kMaxNoteTextLength + 2);
        return true;
    } catch (const store::StoreError& error) {
        const QString folder =
            QDir::toNativeSeparators(QString::fromStdString(store::programFolder()));
        platform::messageBox(
            QString(kFolderUnusableText).arg(folder, QString::fromStdString(error.reason())),
            kProgramTitle, platform::Buttons::Ok, platform::Icon::Critical);
        return false;
    }
}
