// The note window's records: what a save takes from its widgets and what a
// read of the note's files shows in them.
#include "note_window.h"

#include "platform/colors.h"
#include "platform/on_screen.h"
#include "platform/status_bar.h"
#include "platform/text_box.h"
#include "platform/twips.h"
#include "platform/window_state.h"
#include "store/note_files.h"
#include "store/note_versions.h"
#include "store/record_file.h"

namespace {

struct NotePlace {
    std::int16_t top;
    std::int16_t left;
    std::int16_t width;
    std::int16_t height;
};

// The place and size to store for a note window: its own while it is normal (the
// stored ones while it stands moved onto a screen only to be seen), the stored
// ones while it is minimised or maximised, so it comes back where it was.
NotePlace currentOrStoredPlace(QWidget* window, store::NoteId id) {
    using namespace store;
    if (platform::windowState(window) == platform::WindowState::Normal) {
        const QRect place = platform::placeToKeepTwips(window);
        return {toInt16Record(place.top()), toInt16Record(place.left()),
                toInt16Record(place.width()), toInt16Record(place.height())};
    }
    NotePlace stored{};
    stored.height = ReadNoteAttribute(id, NoteRecord::PadHeight);
    stored.width = ReadNoteAttribute(id, NoteRecord::PadWidth);
    stored.top = ReadNoteAttribute(id, NoteRecord::PadTop);
    stored.left = ReadNoteAttribute(id, NoteRecord::PadLeft);
    return stored;
}

} // namespace

NoteWindow::Content NoteWindow::contentToStore(store::Flag openFlag,
                                               const store::StoredNoteLook& look) {
    const NotePlace place = currentOrStoredPlace(this, noteId());
    return {.records = {.top = place.top,
                        .left = place.left,
                        .width = place.width,
                        .height = place.height,
                        .openFlag = openFlag,
                        .backColor = platform::backColor(textBox),
                        .windowState = platform::storedWindowState(platform::windowState(this)),
                        .fontBold = look.fontBold,
                        .fontItalic = look.fontItalic,
                        .foreColor = platform::foreColor(textBox),
                        .fontSize = look.fontSize,
                        .caption = look.caption,
                        .fontName = look.fontName,
                        .statusText = look.statusText},
            .text = textToStore()};
}

store::StoredNoteLook NoteWindow::lookWithStatus(std::string statusText) const {
    using namespace store;
    return {.caption = windowTitle().toStdString(),
            .fontName = fontName().toStdString(),
            .fontSize = fontSize(),
            .fontBold = flagOf(fontBold()),
            .fontItalic = flagOf(fontItalic()),
            .statusText = std::move(statusText)};
}

store::StoredNoteLook NoteWindow::lookToStore() const {
    using namespace store;
    return lookWithStatus(ReadNoteAttribute(noteId(), NoteRecord::PadStatusText));
}

store::StoredNoteLook NoteWindow::lookToStore(const std::optional<std::string>& attributes) const {
    return lookWithStatus(store::ParseNoteRecords(attributes).statusText);
}

void NoteWindow::showStoredRecords(const store::StoredNoteRecords& stored,
                                   const store::NoteRecordSet& which) {
    using namespace store;
    const auto wanted = [&which](auto record) { return which.test(std::size_t(record.record)); };
    if (wanted(NoteRecord::PadTop) || wanted(NoteRecord::PadLeft) || wanted(NoteRecord::PadWidth) ||
        wanted(NoteRecord::PadHeight)) {
        if (stored.width)
            platform::setWindowWidthTwips(this, *stored.width);
        if (stored.height)
            platform::setWindowHeightTwips(this, *stored.height);
        if (stored.left && stored.top)
            platform::setWindowRectTwips(this, {*stored.left, *stored.top,
                                                platform::windowWidthTwips(this),
                                                platform::windowHeightTwips(this)});
        // A note stored without a size (its attribute file lost or cut short) would
        // open a window that is never drawn; it opens at a new note's size. The
        // store keeps its values until the window is next saved.
        if ((stored.width && *stored.width <= 0) || (stored.height && *stored.height <= 0))
            platform::setWindowRectTwips(this, {platform::windowLeftTwips(this),
                                                platform::windowTopTwips(this), kNewNoteSize,
                                                kNewNoteSize});
        platform::keepReachable(this);
    }
    if (stored.backColor && wanted(NoteRecord::PadBackColor))
        platform::setBackColor(textBox, *stored.backColor);
    if (stored.foreColor && wanted(NoteRecord::PadForeColor))
        platform::setForeColor(textBox, *stored.foreColor);
    FontParts font;
    if (stored.fontBold && wanted(NoteRecord::PadFontBold))
        font.bold = *stored.fontBold != Flag::Off;
    if (stored.fontItalic && wanted(NoteRecord::PadFontItalic))
        font.italic = *stored.fontItalic != Flag::Off;
    if (stored.fontName && wanted(NoteRecord::PadFontName))
        font.name = QString::fromStdString(*stored.fontName);
    if (stored.fontSize && wanted(NoteRecord::PadFontSize))
        font.points = *stored.fontSize;
    setFontParts(font);
    if (wanted(NoteRecord::PadStatusText))
        statusBar->setPanelText(2, QString::fromStdString(stored.statusText));
    if (stored.windowState && wanted(NoteRecord::PadWindowState))
        platform::setWindowState(this, platform::WindowState(*stored.windowState));
}
