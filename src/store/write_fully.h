#pragma once

#include <string>
#include <string_view>

namespace store {

// Writes all of `bytes` to the open file, again after an interrupted or short
// write; fails with a StoreError naming `path`.
void writeFully(int fd, std::string_view bytes, const std::string& path);
// Takes the open new file at `path`: writes all of `bytes`, flushes them to the
// disk and closes it. On a failure the new file is closed and removed again.
void writeNewFileAndClose(int fd, std::string_view bytes, const std::string& path);

} // namespace store
