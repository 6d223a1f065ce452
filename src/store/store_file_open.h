#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace store {

// Opens a store file for its records or its text. What has the file's name must
// be a regular file of the program folder itself: a symbolic link is not
// followed, and a folder, FIFO, device or socket there is a damaged store file.
// Opening never waits (a FIFO would until a writer comes, a terminal until it
// answers) and reads nothing from a device. Such a file fails with a StoreError
// whose reason names what is in the way.
//
// openStoreFile returns -1 with errno ENOENT when nothing has the name (not even
// a dangling link); openOrCreateStoreFile makes the missing file instead.
// `info`, when given, receives what fstat says of the opened file.
int openStoreFile(const std::string& path, int accessMode, struct stat* info = nullptr);
int openOrCreateStoreFile(const std::string& path, int accessMode, mode_t createMode);

// Fails, as openStoreFile does, unless nothing or a regular file has the name:
// the check of a writer that puts a new file in that place.
void checkReplaceableStoreFile(const std::string& path);

// The first `limit` bytes (or fewer) of the file at `path`, opened as
// openStoreFile opens it: what follows is never read, so a file far longer than
// its reader can use costs no more than that. nullopt when nothing has the name;
// a StoreError when something other than a regular file has it, or it cannot be
// read. A caller that must know whether more followed asks for one byte more.
std::optional<std::string> readStoreFileStart(const std::string& path, std::size_t limit);

// Whether a regular file has the name at `path`. A symbolic link is not one unless
// links are followed; then it counts as what it names.
enum class Links { NotFollowed, Followed };
bool isRegularFileAt(const std::string& path, Links links = Links::NotFollowed);

} // namespace store
