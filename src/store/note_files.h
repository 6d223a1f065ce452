#pragma once

#include "color.h"
#include "flag.h"
#include "note_id.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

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

// One record of the note's attribute file, in an opening of its own. Defined
// for the five kinds of record above.
template <class Record> typename Record::Value ReadNoteAttribute(NoteId id, Record record);

// The caption, font and status text as stored, read as ReadNoteRecords reads
// them: what the auto-save needs of a note. Fails when any of them but the
// status text cannot be read.
struct StoredNoteLook {
    std::string caption;
    std::string fontName;
    float fontSize = 0;
    Flag fontBold = Flag::Off;
    Flag fontItalic = Flag::Off;
    std::string statusText;
};
StoredNoteLook ReadNoteLook(NoteId id);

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
StoredNoteRecords ReadNoteRecords(NoteId id);
// The same of an attribute file under another name (a sync engine's copy of one).
StoredNoteRecords ReadNoteRecordsFrom(const std::string& attributeFile);

// The text without the file's last two bytes. A missing file or one shorter than
// two bytes fails; this read never creates a file.
std::string ReadNoteText(NoteId id);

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

// The records as stored, each one that could not be read taken from `fallback`.
NoteRecords recordsOr(const StoredNoteRecords& stored, const NoteRecords& fallback);

// Writes the integer records, then the string records, then the text file. Each
// file is written anew and put in place of the old one (replaceFile), so that
// whenever the program stops, each holds its old or its new bytes, whole. A text
// too long for its record stops the save there: the records before it are
// written, the text file is not.
// What a note's two files hold, byte for byte; nothing for a file that is not
// there. Another writer of the folder (a sync engine bringing another
// computer's edits) keeps the sending computer's modification times, so a
// change made elsewhere shows only in what the files hold.
struct NoteFileBytes {
    std::optional<std::string> attributes;
    std::optional<std::string> text;
    bool operator==(const NoteFileBytes&) const = default;
};
// Returns what the two files hold afterwards.
NoteFileBytes SaveNoteFiles(NoteId id, const NoteRecords& records, NoteText text);
// The same save over files whose bytes the caller has just read (`current`):
// they are not read again, and a file that would get the bytes it holds is left
// alone.
NoteFileBytes SaveNoteFilesOver(NoteId id, const NoteFileBytes& current, const NoteRecords& records,
                                NoteText text);

// The one writer of a note's files: each file of `bytes` is put in place of the
// old one (replaceFile), the attribute file first, then both renames are
// flushed to the disk at once. A file `current` holds these very bytes of
// already is left alone; a file `bytes` leaves out is not touched.
void WriteNoteFileBytes(NoteId id, const NoteFileBytes& bytes,
                        const NoteFileBytes* current = nullptr);

// Moves both files of a note to another note's names (replacing what is there);
// a file of the pair that does not exist is left out.
struct NoteFilesMove {
    NoteId from;
    NoteId to;
};
void RenameNoteFiles(const NoteFilesMove& move);
// Deletes both files of a note; a file that is already gone is no failure.
void DeleteNoteFiles(NoteId id);

} // namespace store
