#pragma once

#include <string>

namespace store {

// The folder that holds every store file: the folder of the program's executable,
// set once at start; tests point it at a fresh temporary folder.
void setProgramFolder(const std::string& folder);
const std::string& programFolder();

// The full path of a store file in the program folder.
std::string storePath(const std::string& fileName);

// The folder of what belongs to this computer alone for this program folder: the
// journals of changes under way and the lock. The program folder may be shared
// with other computers (a sync engine keeps it alike), and what one computer does
// half-way must never be finished, or stop a start, on another. Set once at start
// (a folder of this user's own, never the program folder); tests point it at a
// fresh temporary folder.
void setLocalFolder(const std::string& folder);
const std::string& localFolder();

// The full path of a file in the local folder. Throws StoreError while no local
// folder is set: a journal must never land in a folder nobody chose.
std::string localPath(const std::string& fileName);

} // namespace store
