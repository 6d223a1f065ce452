/*
 * Keeps two folder paths for the whole process and builds full file paths from them. Each lives in
 * a function-local static, so it is ready at its first use, however early that comes; a path built
 * after a setter call uses the new folder.
 */
#include "program_folder.h"

#include "store_error.h"

namespace store {

namespace {

std::string& folder() {
    static std::string value = ".";
    return value;
}

std::string& local() {
    static std::string value;
    return value;
}

std::string joined(const std::string& base, const std::string& fileName) {
    if (!base.empty() && base.back() == '/')
        return base + fileName;
    return base + '/' + fileName;
}

} // namespace

void setProgramFolder(const std::string& newFolder) {
    folder() = newFolder;
}

const std::string& programFolder() {
    return folder();
}

std::string storePath(const std::string& fileName) {
    return joined(folder(), fileName);
}

void setLocalFolder(const std::string& newFolder) {
    local() = newFolder;
}

const std::string& localFolder() {
    return local();
}

std::string localPath(const std::string& fileName) {
    // Joined to an empty folder, the name would become "/name", a file in the root folder.
    if (local().empty())
        throw StoreError("no folder of this computer's own is set for " + fileName);
    return joined(local(), fileName);
}

} // namespace store
