#pragma once

#include <string>
#include <string_view>

namespace store {

// Store files hold text one byte per character in Windows-1252; the rest of the
// program speaks UTF-8. A character Windows-1252 cannot hold is stored as '?'.
std::string toAnsi(std::string_view utf8);
std::string fromAnsi(std::string_view ansi);

} // namespace store
