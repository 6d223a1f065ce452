/*
 * Stores a new note and opens its window, with the Control Center's list kept in step.
 * CreateListedNote gets a number, lists the title and calls CreateNote, which writes to the store
 * before it builds the window. A StoreError on the way takes the title off the list again, and the
 * caller learns from the returned bool whether to keep its entry.
 */
#include "create_note.h"

#include "commands/control_center.h"
#include "commands/program_texts.h"
#include "notes/note_texts.h"
#include "notes/note_window.h"
#include "platform/clock.h"
#include "platform/colors.h"
#include "platform/message_box.h"
#include "platform/status_bar.h"
#include "platform/text_box.h"
#include "platform/twips.h"
#include "platform/window_state.h"
#include "store/category_files.h"
#include "store/guarded.h"
#include "store/listed_notes_repair.h"
#include "store/new_note.h"
#include "store/note_versions.h"
#include "store/settings.h"
#include "store/store_error.h"

#include <QDate>
#include <QLabel>

// The year is cut to its last two digits and padded with a zero, the month and day are not: 5
// March 2007 gives "Created on 3/5/07".
QString creationText(const QDate& date) {
    return QStringLiteral("Created on %1/%2/%3")
        .arg(date.month())
        .arg(date.day())
        .arg(date.year() % 100, 2, 10, QChar('0'));
}

void CreateNote(store::NoteId id, const QString& text, const QString& title,
                platform::MultiLineTextBox* textBox) {
    using namespace store;
    // Taken once, so that the stored status text and the window's panel show the same date even
    // when midnight passes in between.
    const QString created = creationText(platform::now().date());
    // Comes before any window exists: when the store throws here, there is no window to take back
    // and the dialog's box still has its text.
    StoreNewNote(id,
                 {.top = 0,
                  .left = 0,
                  .width = kNewNoteSize,
                  .height = kNewNoteSize,
                  .openFlag = kShowAgain,
                  .backColor = ReadSetting(Setting::DefaultBackColor),
                  .windowState = platform::storedWindowState(platform::WindowState::Normal),
                  .fontBold = ReadSetting(Setting::DefaultFontBold),
                  .fontItalic = ReadSetting(Setting::DefaultFontItalic),
                  .foreColor = ReadSetting(Setting::DefaultForeColor),
                  .fontSize = ReadSetting(Setting::DefaultFontSize),
                  .caption = title.toStdString(),
                  .fontName = ReadSetting(Setting::DefaultFontName),
                  .statusText = created.toStdString()},
                 text.toStdString(), title.toStdString());

    auto* pad = new NoteWindow;
    platform::setWindowRectTwips(pad, {0, 0, kNewNoteSize, kNewNoteSize});
    pad->setNoteIdentity(id);
    pad->setWindowTitle(title);
    // With a box given, its document is moved in further down, so filling the window here would be
    // work thrown away.
    if (!textBox)
        pad->textBox->setText(text);
    // The window is given the same default settings that were stored with the note, so it looks
    // now as it should when opened again.
    platform::setForeColor(pad->textBox, ReadSetting(Setting::DefaultForeColor));
    platform::setBackColor(pad->textBox, ReadSetting(Setting::DefaultBackColor));
    pad->setFontSize(ReadSetting(Setting::DefaultFontSize));
    // Any stored value other than Off counts as on.
    pad->setFontBold(ReadSetting(Setting::DefaultFontBold) != store::Flag::Off);
    pad->setFontItalic(ReadSetting(Setting::DefaultFontItalic) != store::Flag::Off);
    pad->setFontName(QString::fromStdString(ReadSetting(Setting::DefaultFontName)));
    pad->statusBar->setPanelText(2, created);

    // Only now: a note the store refused leaves the dialog its text.
    if (textBox)
        pad->textBox->takeTextOf(*textBox);
    pad->show();
    // The note is stored and its window is up by now, so the outcome of this step does not change
    // what the caller is told.
    store::tryStep([&] { pad->rememberStoredFiles(store::ReadNoteFileBytes(id)); });
}

bool CreateListedNote(ControlCenter& controlCenter, int category, const QString& text,
                      const QString& title, platform::MultiLineTextBox* textBox) {
    // Notes another computer added are listed first, and the new note takes a
    // number no file has: the list shows them before the new one joins it.
    const std::optional<int> number = store::NewNoteNumber(category);
    controlCenter.showStoredNotes();
    // Without a number nothing has been added to the list yet, so there is nothing to undo.
    if (!number) {
        QString categoryTitle;
        // The title is wanted only for the message; if it cannot be read, the message appears with
        // an empty one.
        store::tryStep(
            [&] { categoryTitle = QString::fromStdString(store::ReadCategoryTitle(category)); });
        // Both texts go in through one arg call, so a "%2" typed in the note's title is left as it
        // is and not replaced by the category's title.
        platform::messageBox(QString(kNoRoomForNewNoteText).arg(title, categoryTitle),
                             kProgramTitle, platform::Buttons::Ok, platform::Icon::Exclamation);
        return false;
    }
    // The title must be in the list before CreateNote runs, which counts on it; the catch below
    // takes out the same entry.
    controlCenter.addListedNote({category, *number}, title);
    try {
        CreateNote({category, *number}, text, title, textBox);
        return true;
    } catch (const store::StoreError& error) {
        // Nothing claims a note that is not stored.
        controlCenter.removeListedNote({category, *number});
        platform::messageBox(
            QString(kNewNoteNotStoredText).arg(title, QString::fromStdString(error.reason())),
            kProgramTitle, platform::Buttons::Ok, platform::Icon::Exclamation);
        return false;
    }
}
