/*
 * Carries a note's stored records over to its window, limited to the set the caller names. Place
 * and size form one group, while colours, font parts, status text and window state are decided one
 * by one. Optional records that were not read are skipped. The window state comes last, once the
 * rest is in place.
 */
#include "show_stored_note.h"

#include "notes/create_note.h"
#include "notes/note_window.h"
#include "platform/colors.h"
#include "platform/on_screen.h"
#include "platform/status_bar.h"
#include "platform/text_box.h"
#include "platform/twips.h"
#include "platform/window_state.h"

void showStoredRecords(NoteWindow* pad, const store::StoredNoteRecords& stored,
                       const store::NoteRecordSet& which) {
    using namespace store;
    const auto wanted = [&which](auto record) { return which.test(std::size_t(record.record)); };
    // One wanted record brings in the whole group: if just PadLeft is in the set, the stored top,
    // width and height are applied again too.
    if (wanted(NoteRecord::PadTop) || wanted(NoteRecord::PadLeft) || wanted(NoteRecord::PadWidth) ||
        wanted(NoteRecord::PadHeight)) {
        if (stored.width)
            platform::setWindowWidthTwips(pad, *stored.width);
        if (stored.height)
            platform::setWindowHeightTwips(pad, *stored.height);
        // Left and top are applied only as a pair. The size is asked from the window, which has
        // just been given the stored width and height; where one of them was not read, the
        // window's own stays.
        if (stored.left && stored.top)
            platform::setWindowRectTwips(pad, {*stored.left, *stored.top,
                                               platform::windowWidthTwips(pad),
                                               platform::windowHeightTwips(pad)});
        // A note stored without a size (its attribute file lost or cut short) would
        // open a window that is never drawn; it opens at a new note's size. The
        // store keeps its values until the window is next saved.
        if ((stored.width && *stored.width <= 0) || (stored.height && *stored.height <= 0))
            platform::setWindowRectTwips(pad, {platform::windowLeftTwips(pad),
                                               platform::windowTopTwips(pad), kNewNoteSize,
                                               kNewNoteSize});
        // Comes after the size correction, so that it judges the rectangle the note will really
        // have.
        platform::keepReachable(pad);
    }
    if (stored.backColor && wanted(NoteRecord::PadBackColor))
        platform::setBackColor(pad->textBox, *stored.backColor);
    if (stored.foreColor && wanted(NoteRecord::PadForeColor))
        platform::setForeColor(pad->textBox, *stored.foreColor);
    // The parts are collected first and go to the window in one call; those not wanted or not read
    // stay unset.
    NoteWindow::FontParts font;
    if (stored.fontBold && wanted(NoteRecord::PadFontBold))
        font.bold = *stored.fontBold != Flag::Off;
    if (stored.fontItalic && wanted(NoteRecord::PadFontItalic))
        font.italic = *stored.fontItalic != Flag::Off;
    if (stored.fontName && wanted(NoteRecord::PadFontName))
        font.name = QString::fromStdString(*stored.fontName);
    if (stored.fontSize && wanted(NoteRecord::PadFontSize))
        font.points = *stored.fontSize;
    pad->setFontParts(font);
    // The status text is not optional in `stored`, so a wanted one is shown even when it is empty.
    if (wanted(NoteRecord::PadStatusText))
        pad->statusBar->setPanelText(2, QString::fromStdString(stored.statusText));
    if (stored.windowState && wanted(NoteRecord::PadWindowState))
        platform::setWindowState(pad, platform::WindowState(*stored.windowState));
}
