/*
 * Lists the program folder once, collecting the names that ownMarkedFile matches and the caller's
 * predicate picks, then unlinks them in a second pass.
 */
#include "own_marked_files.h"

#include "computer_mark.h"
#include "program_folder.h"

#include <dirent.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace store {

void removeOwnMarkedFiles(
    std::string_view suffix,
    const std::function<bool(std::string_view name, std::string_view file)>& isLeftOver) {
    DIR* dir = ::opendir(programFolder().c_str());
    if (!dir)
        return;
    std::vector<std::string> leftOver;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        const std::optional<std::string_view> file = ownMarkedFile(name, suffix);
        // `name` points into the entry, which the next readdir may overwrite, so the list takes a
        // copy.
        if (file && isLeftOver(name, *file))
            leftOver.emplace_back(name);
    }
    ::closedir(dir);
    for (const std::string& name : leftOver)
        ::unlink(storePath(name).c_str());
}

} // namespace store
