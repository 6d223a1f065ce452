#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace store {

// Store files hold text one byte per character in Windows-1252; the rest of the
// program speaks UTF-8. A character Windows-1252 cannot hold is stored as '?'.
std::string toAnsi(std::string_view utf8);
std::string fromAnsi(std::string_view ansi);
// The same, taking over a buffer that holds plain ASCII (the same in both
// encodings) instead of copying it.
std::string fromAnsiBuffer(std::string&& ansi);
// Appends the Windows-1252 form of `utf8` to `out`.
void appendAnsi(std::string& out, std::string_view utf8);
// The Windows-1252 form of a text as a text box's document holds it, in UTF-16:
// its line and paragraph separators (U+2028, U+2029) are line breaks and become
// CR LF. A surrogate pair is one character, so one '?'. toAnsi writes to `out`,
// which has room for ansiCapacity(utf16.size()) bytes, and returns how many bytes
// it wrote; it stores ASCII 16 bytes at a time, so it needs room beyond them.
constexpr std::size_t ansiCapacity(std::size_t units) {
    return 2 * units + 16;
}
std::size_t toAnsi(std::u16string_view utf16, char* out);

} // namespace store
