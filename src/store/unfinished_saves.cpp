#include "unfinished_saves.h"

#include "category_files.h"
#include "own_marked_files.h"
#include "replace_file.h"
#include "settings.h"

#include <string_view>

namespace store {

namespace {

bool allDigits(std::string_view text) {
    if (text.empty())
        return false;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// "<c>.<n>": a note's attribute file.
bool isNumberPair(std::string_view name) {
    const auto dot = name.find('.');
    return dot != std::string_view::npos && allDigits(name.substr(0, dot)) &&
           allDigits(name.substr(dot + 1));
}

// The names of the files a store holds, and the folder check's: only their new
// versions are a save's to clear.
bool isStoreFileName(std::string_view name) {
    constexpr std::string_view kNoteTitles = "Category.";
    if (name == kSettingsFile || name == kCategoryCountFile || name == kCategoryTitleFile ||
        name == kCheckFileName)
        return true;
    if (name.starts_with(kNoteTitles) && allDigits(name.substr(kNoteTitles.size())))
        return true;
    // A note's text file, and the file of how its window is kept.
    if (name.starts_with("Pad") || name.starts_with("Win"))
        return isNumberPair(name.substr(3));
    return isNumberPair(name);
}

} // namespace

void RemoveUnfinishedSaves() {
    removeOwnMarkedFiles(kUnfinishedSuffix, [](std::string_view, std::string_view file) {
        return isStoreFileName(file);
    });
}

} // namespace store
