#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace store {

// The mark of this computer in the names of the passing files a save or a change
// leaves in the program folder for a moment (a new version being written, a file
// being taken away). The folder may be shared with other computers: a start here
// clears only what carries this computer's mark, since another computer's passing
// file may belong to a save it is making right now.
//
// The host name, made safe for a file name: letters, digits, '-' and '_' are
// kept, every other byte becomes '_' (a dot too, so that the mark is one part of
// a dotted name), at most 64 of them; an empty name is "localhost".
std::string fileNameMark(std::string_view hostName);

// This computer's mark, from its host name as it was when first asked.
const std::string& computerMark();

// "<fileName>.<this computer's mark><suffix>", the name of a passing file of this
// computer's ("Pad1.0.laptop.saving").
std::string markedName(const std::string& fileName, std::string_view suffix);
// The file a passing name of this computer's stands for, when `name` is one with
// that suffix; nullopt for any other name, another computer's included.
std::optional<std::string_view> ownMarkedFile(std::string_view name, std::string_view suffix);

} // namespace store
