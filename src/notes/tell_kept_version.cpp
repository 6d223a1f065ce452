/*
 * Tells the user that another version of a note was kept and where it is. The wording depends on
 * whether it was kept as a note in a category or as a file in a folder. The box is shown later,
 * from the event loop.
 */
#include "tell_kept_version.h"

#include "commands/program_texts.h"
#include "notes/note_texts.h"
#include "platform/message_box.h"
#include "store/category_files.h"
#include "store/guarded.h"
#include "store/other_version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

void TellKeptVersion(const QString& title, const store::KeptVersion& kept) {
    // Lasts for the whole run: the folder message appears once, and later calls of that kind
    // return silently. Versions kept as notes are told each time.
    static bool folderTold = false;
    QString text;
    if (kept.note && title.isEmpty()) {
        QString category;
        // If the category title cannot be read, it stays empty and the message is still shown.
        store::tryStep([&] {
            category = QString::fromStdString(store::ReadCategoryTitle(kept.note->category));
        });
        text = QString(kConflictCopyKeptText).arg(QString::fromStdString(kept.title), category);
    } else if (kept.note) {
        QString category;
        store::tryStep([&] {
            category = QString::fromStdString(store::ReadCategoryTitle(kept.note->category));
        });
        text =
            QString(kOtherVersionKeptText).arg(title, QString::fromStdString(kept.title), category);
    } else {
        if (folderTold)
            return;
        folderTold = true;
        text = QString(kOtherVersionKeptInFolderText)
                   .arg(title.isEmpty() ? QString::fromStdString(kept.title) : title,
                        QDir::toNativeSeparators(
                            QFileInfo(QString::fromStdString(kept.keptFile)).path()));
    }
    // Told after the save or the look that kept it has ended: a box shown in
    // the middle of it would move the focus, which saves again.
    QTimer::singleShot(0, qApp, [text] {
        // The text is captured by value, since the function has returned by the time this runs.
        platform::messageBox(text, kProgramTitle, platform::Buttons::Ok,
                             platform::Icon::Information);
    });
}
