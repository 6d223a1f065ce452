#include "prepare_folder.h"

#include "commands/program_texts.h"
#include "platform/message_box.h"
#include "store/program_folder.h"
#include "store/replace_file.h"
#include "store/store_change.h"
#include "store/store_error.h"
#include "store/text_form.h"
#include "store/unfinished_saves.h"
#include "transfer/unfinished_exports.h"

#include <QDir>
#include <QString>

bool PrepareLocalFolder(const QString& programFolder, const LocalFolderPlaces& places) {
    const LocalFolder local = chooseLocalFolder(programFolder, places);
    store::setLocalFolder(local.path.toStdString());
    if (!local.path.isEmpty())
        return true;
    platform::messageBox(
        QString(kLocalFolderUnusableText).arg(QDir::toNativeSeparators(local.tried), local.reason),
        kProgramTitle, platform::Buttons::Ok, platform::Icon::Critical);
    return false;
}

bool PrepareProgramFolder() {
    // A change of several files that the last run did not live to finish is
    // completed (or put back) before anything reads the store, so that no note
    // shows under another's number; a new note's files wait under the names of
    // unfinished saves until then.
    store::FinishInterruptedChange();
    store::RemoveUnfinishedSaves();
    RemoveUnfinishedExports();
    try {
        // The longest text in its longest form and the CR LF the text file ends in.
        store::CheckProgramFolderWritable(
            store::storedFormCapacity(std::size_t(kMaxNoteTextLength)) + 2);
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
