#include "open_note.h"

#include "notes/create_note.h"
#include "notes/note_texts.h"
#include "notes/pad.h"
#include "platform/colors.h"
#include "platform/loaded_windows.h"
#include "platform/on_screen.h"
#include "platform/status_bar.h"
#include "platform/text_box.h"
#include "platform/twips.h"
#include "platform/window_state.h"
#include "store/guarded.h"
#include "store/note_files.h"
#include "store/note_salvage.h"

#include <QLabel>

#include <optional>

namespace {

int findNote(const QString& title, store::NoteId id, bool unsavedOnly) {
    const QList<QWidget*> windows = platform::loadedWindows();
    const QString noteText = QString::number(id.note);
    const QString categoryText = QString::number(id.category);
    for (qsizetype i = 1; i < windows.size(); ++i) {
        auto* pad = qobject_cast<Pad*>(windows[i]);
        if (!pad)
            continue;
        if (pad->windowTitle() == title && pad->PadNumber->text() == noteText &&
            pad->CatNumber->text() == categoryText &&
            (!unsavedOnly || pad->SaveNeeded->text() == QLatin1String(kUnsavedMark)))
            return int(i);
    }
    return -1;
}

} // namespace

int FindOpenNote(const QString& title, store::NoteId id) {
    return findNote(title, id, false);
}

Pad* FindOpenNoteWindow(const QString& title, store::NoteId id) {
    const int found = FindOpenNote(title, id);
    return found == -1 ? nullptr : static_cast<Pad*>(platform::loadedWindows().at(found));
}

int FindUnsavedNote(const QString& title, store::NoteId id) {
    return findNote(title, id, true);
}

void OpenNote(store::NoteId id) {
    using namespace store;
    const auto [c, n] = id;
    // The title the note is listed under: a title lost from the title file comes
    // back from the note's own file, as in the note list. A window opened without
    // its title would store the empty caption over the one the note still holds.
    std::string listed = ListedNoteTitle(c, n);
    if (listed.empty())
        tryStep([&] { listed = ReadNoteAttribute(c, n, NoteRecord::PadCaption); });
    const QString title = QString::fromStdString(listed);

    const int found = FindOpenNote(title, id);
    if (found != -1) {
        QWidget* window = platform::loadedWindows().at(found);
        platform::setWindowState(window, platform::WindowState::Normal);
        window->show();
        window->raise();
        window->activateWindow();
        return;
    }

    auto* pad = new Pad;
    // The save's mirror: what it wrote is read back in one opening, and a value
    // that cannot be read is left out.
    tryStep([&] { pad->setTextFromFile(QString::fromStdString(ReadNoteText(c, n))); });
    pad->setNoteIdentity(id);
    const StoredNoteRecords stored = ReadNoteRecords(id);
    if (stored.width)
        platform::setWindowWidthTwips(pad, *stored.width);
    if (stored.height)
        platform::setWindowHeightTwips(pad, *stored.height);
    if (stored.left && stored.top)
        platform::setWindowRectTwips(pad,
                                     {*stored.left, *stored.top, platform::windowWidthTwips(pad),
                                      platform::windowHeightTwips(pad)});
    // A note stored without a size (its attribute file lost or cut short) would
    // open a window that is never drawn; it opens at a new note's size. The
    // store keeps its values until the window is next saved.
    if ((stored.width && *stored.width <= 0) || (stored.height && *stored.height <= 0))
        platform::setWindowRectTwips(pad,
                                     {platform::windowLeftTwips(pad), platform::windowTopTwips(pad),
                                      kNewNoteSize, kNewNoteSize});
    platform::keepReachable(pad);
    pad->setWindowTitle(title);
    if (stored.backColor)
        platform::setBackColor(pad->STextBox, *stored.backColor);
    if (stored.foreColor)
        platform::setForeColor(pad->STextBox, *stored.foreColor);
    if (stored.fontBold)
        pad->setFontBold(*stored.fontBold != Flag::Off);
    if (stored.fontItalic)
        pad->setFontItalic(*stored.fontItalic != Flag::Off);
    if (stored.fontName)
        pad->setFontName(QString::fromStdString(*stored.fontName));
    if (stored.fontSize)
        pad->setFontSize(*stored.fontSize);
    pad->InfoBar->setPanelText(2, QString::fromStdString(stored.statusText));
    if (stored.windowState)
        platform::setWindowState(pad, platform::WindowState(*stored.windowState));
    pad->show();
}
