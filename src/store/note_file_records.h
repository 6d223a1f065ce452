#pragma once

#include "color.h"
#include "flag.h"
#include "note_id.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// What a note's two files are called and hold, record by record: the types that
// the note's readers, writers and merges share (note_files.h reads and writes the
// files).
namespace store {

// A note's attribute file "<c>.<n>": integer records 1 to 11, string records 12
// to 14. Its text file "Pad<c>.<n>": the text in its stored form (text_form.h),
// then CR LF. Each kind of record names the value it reads as.
struct NoteIntRecord {
    using Value = std::int16_t;
    int record;
};
struct NoteFlagRecord {
    using Value = Flag;
    int record;
};
struct NoteColorRecord {
    using Value = Color;
    int record;
};
struct NoteFloatRecord {
    using Value = float;
    int record;
};
struct NoteTextRecord {
    using Value = std::string;
    int record;
};

namespace NoteRecord {
inline constexpr NoteIntRecord PadTop{1};
inline constexpr NoteIntRecord PadLeft{2};
inline constexpr NoteIntRecord PadWidth{3};
inline constexpr NoteIntRecord PadHeight{4};
inline constexpr NoteFlagRecord PadOpen{5};
inline constexpr NoteColorRecord PadBackColor{6};
inline constexpr NoteIntRecord PadWindowState{7};
inline constexpr NoteFlagRecord PadFontBold{8};
inline constexpr NoteFlagRecord PadFontItalic{9};
inline constexpr NoteColorRecord PadForeColor{10};
inline constexpr NoteFloatRecord PadFontSize{11};
inline constexpr NoteTextRecord PadCaption{12};
inline constexpr NoteTextRecord PadFontName{13};
// Never fails to read: an unreadable status text is the empty text.
inline constexpr NoteTextRecord PadStatusText{14};
} // namespace NoteRecord

std::string noteAttributeFileName(NoteId id);
std::string noteTextFileName(NoteId id);

// Every record of a note's attribute file, as opening the note reads them: in one
// opening, each record on its own, so that a record that cannot be read is left
// empty and the others still come. Never fails: a file that cannot be read at
// all leaves every record empty; the status text is then the empty text.
struct StoredNoteRecords {
    std::optional<std::int16_t> top;
    std::optional<std::int16_t> left;
    std::optional<std::int16_t> width;
    std::optional<std::int16_t> height;
    std::optional<Flag> openFlag;
    std::optional<Color> backColor;
    std::optional<std::int16_t> windowState;
    std::optional<Flag> fontBold;
    std::optional<Flag> fontItalic;
    std::optional<Color> foreColor;
    std::optional<float> fontSize;
    std::optional<std::string> caption;
    std::optional<std::string> fontName;
    std::string statusText;
};
// A note's text as SaveNoteFiles takes it: UTF-8 with CR LF line breaks, or UTF-16
// as a text box's document holds it (see storedForm), which spares the window a
// conversion of its own. Either way it is written in its stored form.
using NoteText = std::variant<std::string_view, std::u16string_view>;

// What a note's attribute file holds, record by record.
// A new note's window is this wide and high, in twips.
inline constexpr std::int16_t kNewNoteSize = 3700;

// The open record: whether the window shows again at the next start.
inline constexpr Flag kShowAgain = Flag::On;
inline constexpr Flag kClosedByUser = Flag::Off;

struct NoteRecords {
    std::int16_t top = 0;
    std::int16_t left = 0;
    std::int16_t width = 0;
    std::int16_t height = 0;
    Flag openFlag = Flag::Off;
    Color backColor = 0;
    std::int16_t windowState = 0;
    Flag fontBold = Flag::Off;
    Flag fontItalic = Flag::Off;
    Color foreColor = 0;
    float fontSize = 0;
    std::string caption;
    std::string fontName;
    std::string statusText;
};

// What a note's two files hold, byte for byte; nothing for a file that is not
// there. Another writer of the folder (a sync engine bringing another
// computer's edits) keeps the sending computer's modification times, so a
// change made elsewhere shows only in what the files hold.
struct NoteFileBytes {
    std::optional<std::string> attributes;
    std::optional<std::string> text;
    bool operator==(const NoteFileBytes&) const = default;
};
} // namespace store
