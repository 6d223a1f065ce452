#pragma once

#include <cstddef>

namespace store {

// Reads from the open file into data until `size` bytes have come or the file
// ends, again after an interrupted read. Returns how many bytes came, or -1 with
// errno telling why the file could not be read.
long readFully(int fd, char* data, std::size_t size);

} // namespace store
