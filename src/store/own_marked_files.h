#pragma once

#include <functional>
#include <string_view>

namespace store {

// Removes this computer's passing files with the given suffix from the program
// folder (see computer_mark.h), those that `isLeftOver` picks: it is given the
// passing file's own name and the name of the file it stands for. The folder is
// read whole before anything goes, so a removal never disturbs the listing.
// Nothing is removed when the folder cannot be read; a file that will not go stays.
void removeOwnMarkedFiles(
    std::string_view suffix,
    const std::function<bool(std::string_view name, std::string_view file)>& isLeftOver);

} // namespace store
