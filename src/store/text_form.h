#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace store {

// The form a text takes in the store: a note's text, a note or category title, a
// font name, any text record. A text Windows-1252 can hold is stored in
// Windows-1252, one byte per character, byte for byte as the earlier version
// wrote it. Any other text is stored as the three bytes EF BB BF (the UTF-8 byte
// order mark, "ï»¿" to the earlier version) and then its UTF-8; a record's length
// field counts all of them.
//
// Bytes that start with the mark and go on as valid UTF-8 are read as that UTF-8
// only when writing that UTF-8 text gives these very bytes, else as Windows-1252.
// So every byte string reads as one text and that text is written back as the
// same bytes (a text the earlier version wrote, even one that starts with "ï»¿",
// is saved as it was), and every text reads back as it was written (one that
// starts with "ï»¿" and would read as UTF-8 in Windows-1252 is stored marked).
inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// The most bytes the stored form of a text of `units` UTF-16 units takes: three
// for each in UTF-8 (a pair of surrogates takes four), and the mark.
constexpr std::size_t storedFormCapacity(std::size_t units) {
    return kUtf8Mark.size() + 3 * units;
}

// The stored form of a UTF-8 text. A byte of it that is no part of a valid UTF-8
// sequence is stored as '?'.
std::string storedForm(std::string_view utf8);
void appendStoredForm(std::string& out, std::string_view utf8);
// The stored form of a text as a text box's document holds it (UTF-16, with
// U+2028 and U+2029 as line breaks, which become CR LF), followed by `ending`.
std::string storedForm(std::u16string_view utf16, std::string_view ending);

// The text, in UTF-8, that stored bytes hold.
std::string textOfStoredForm(std::string_view bytes);
// The same, taking over a buffer of plain ASCII instead of copying it.
std::string textOfStoredForm(std::string&& bytes);

// How many bytes the stored form of `utf8` takes, leaving out the mark. For a
// text Windows-1252 can hold, this is its number of characters.
std::size_t storedLength(std::string_view utf8);

// The longest start of `utf8` whose stored form takes at most `room` bytes, mark
// included: cut between two characters, and not before a mark, joiner or
// modifier that belongs to the character before it.
std::string_view fittingStart(std::string_view utf8, std::size_t room);

} // namespace store
