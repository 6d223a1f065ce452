#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace store {

// Windows-1252, one byte per character, the encoding of the earlier version's
// files, and UTF-8, which the rest of the program speaks. A character
// Windows-1252 cannot hold becomes '?', and so does a byte of `utf8` that is no
// part of a valid sequence. Which of a store's texts are held in Windows-1252
// and which in UTF-8 is text_form.h's to say.
std::string toAnsi(std::string_view utf8);
std::string fromAnsi(std::string_view ansi);
// The same, taking over a buffer that holds plain ASCII (the same in both
// encodings) instead of copying it.
std::string fromAnsiBuffer(std::string&& ansi);
// Appends the Windows-1252 form of `utf8` to `out`; returns whether Windows-1252
// holds every character of it (no '?' stands for one).
bool appendAnsi(std::string& out, std::string_view utf8);
bool isValidUtf8(std::string_view s);
// The length of the UTF-8 sequence at s[at] (1 for ASCII), 0 when the bytes there
// are no valid one; and the character there, '?' for no valid one.
std::size_t utf8SequenceLength(std::string_view s, std::size_t at);
char32_t utf8CodePoint(std::string_view s, std::size_t at);
// The Windows-1252 form of a text as a text box's document holds it, in UTF-16:
// its line and paragraph separators (U+2028, U+2029) are line breaks and become
// CR LF. A surrogate pair is one character, so one '?'. toAnsi writes to `out`,
// which has room for ansiCapacity(utf16.size()) bytes, and returns how many bytes
// it wrote; it stores ASCII 16 bytes at a time, so it needs room beyond them.
// `allHeld`, when given, tells whether Windows-1252 held every character.
constexpr std::size_t ansiCapacity(std::size_t units) {
    return 2 * units + 16;
}
std::size_t toAnsi(std::u16string_view utf16, char* out, bool* allHeld = nullptr);

} // namespace store
