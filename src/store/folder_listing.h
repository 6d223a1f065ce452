#pragma once

#include <optional>
#include <set>
#include <string>

namespace store {

// The regular files of the program folder, by name, in one listing: folders,
// links and other special files are no store files and are left out.
std::set<std::string> ListStoreFiles();

// Something has the name in the program folder (a file of any kind, a link,
// a folder): a new file is never put in its place.
bool StoreNameTaken(const std::string& fileName);

// A store file's bytes, or nothing when it is not a regular file or cannot be
// read. Never creates the file.
std::optional<std::string> ReadStoreFileBytes(const std::string& fileName);
// The same, but nothing only when no file has the name: a file that is there
// and cannot be read (a FIFO, a folder, no permission) fails with a StoreError.
std::optional<std::string> ReadStoreFileBytesOrFail(const std::string& fileName);

} // namespace store
