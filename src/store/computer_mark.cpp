/*
 * Builds passing file names from a file name, a dot, the host mark and a suffix, and takes them
 * apart again; markedName and ownMarkedFile both use the one mark that computerMark holds.
 */
#include "computer_mark.h"

#include <climits>
#include <unistd.h>

namespace store {

namespace {

constexpr std::size_t kMaxMarkLength = 64;

bool keptAsItIs(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

std::string hostName() {
    // gethostname may leave a cut name without an end; the zeroed last byte, which it is not told
    // of, ends it.
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return {};
    return name;
}

} // namespace

std::string fileNameMark(std::string_view hostName) {
    std::string mark;
    for (const char c : hostName.substr(0, kMaxMarkLength))
        mark += keptAsItIs(c) ? c : '_';
    return mark.empty() ? "localhost" : mark;
}

const std::string& computerMark() {
    // Asked once: a host renamed while the program runs would otherwise leave
    // passing files under the old mark that nothing here clears.
    static const std::string mark = fileNameMark(hostName());
    return mark;
}

std::string markedName(const std::string& fileName, std::string_view suffix) {
    return fileName + '.' + computerMark() + std::string(suffix);
}

std::optional<std::string_view> ownMarkedFile(std::string_view name, std::string_view suffix) {
    const std::string& mark = computerMark();
    if (!name.ends_with(suffix))
        return std::nullopt;
    name.remove_suffix(suffix.size());
    // The 2 is the dot and one byte of file name, and keeps the index below from wrapping. With
    // the mark "laptop", the 13 bytes of "Pad1.0.laptop" yield the first 6, "Pad1.0".
    if (name.size() < mark.size() + 2 || !name.ends_with(mark) ||
        name[name.size() - mark.size() - 1] != '.')
        return std::nullopt;
    return name.substr(0, name.size() - mark.size() - 1);
}

} // namespace store
