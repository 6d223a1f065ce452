#pragma once

#include <string>

namespace store {

// The folder that holds every store file: the folder of the program's executable,
// set once at start; tests point it at a fresh temporary folder.
void setProgramFolder(const std::string& folder);
const std::string& programFolder();

// The full path of a store file in the program folder.
std::string storePath(const std::string& fileName);

} // namespace store
