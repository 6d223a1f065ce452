#include "program_folder.h"

namespace store {

namespace {
std::string& folder() {
    static std::string value = ".";
    return value;
}
} // namespace

void setProgramFolder(const std::string& newFolder) {
    folder() = newFolder;
}

const std::string& programFolder() {
    return folder();
}

std::string storePath(const std::string& fileName) {
    const std::string& base = folder();
    if (!base.empty() && base.back() == '/')
        return base + fileName;
    return base + '/' + fileName;
}

} // namespace store
