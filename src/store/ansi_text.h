#pragma once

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
// Appends the Windows-1252 form of a text as a text box's document holds it, in
// UTF-16: its line and paragraph separators (U+2028, U+2029) are line breaks and
// become CR LF. A surrogate pair is one character, so one '?'.
void appendAnsi(std::string& out, std::u16string_view utf16);

} // namespace store
