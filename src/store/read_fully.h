#pragma once

#include <cstddef>
#include <string_view>

namespace store {

// Reads from the open file into data until `size` bytes have come or the file
// ends, again after an interrupted read. Returns how many bytes came, or -1 with
// errno telling why the file could not be read.
long readFully(int fd, char* data, std::size_t size);

// Whether what is left to read of the open file is exactly these bytes: one byte
// more is asked for, which shows a file that is longer. One that cannot be read
// does not hold them.
bool readsExactly(int fd, std::string_view bytes);

} // namespace store
