#pragma once

#include <string>

// The baselines' reads: what a bare program does with a file, with no check of
// its kind. Both throw std::runtime_error when the file cannot be opened.
int openOrThrow(const std::string& file, int flags);
// The whole file: open, fstat for its size, read, close.
std::string readWhole(const std::string& file);
