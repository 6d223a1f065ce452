#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace store {

// The suffix, after this computer's mark, of a store file's new version.
inline constexpr std::string_view kUnfinishedSuffix = ".saving";
// The file the folder check writes (CheckProgramFolderWritable); never a store file.
inline constexpr const char* kCheckFileName = "Dederuv";

// The name under which a new version of a store file is written before it takes
// the file's place: the file's name, this computer's mark and ".saving"
// ("Pad1.0.laptop.saving"), so that a start on another computer sharing the
// folder never takes it for a file of its own that a kill left.
std::string unfinishedSaveName(const std::string& fileName);

// Replaces the store file as a whole: the bytes go to a new file in the program
// folder, are flushed to the disk, and the new file is renamed over the old one,
// so that at every moment the old or the new file is there whole, whenever the
// program is stopped. The new file keeps the old one's permissions. On a failure
// the new file is removed and the old one stays as it was.
//
// A file that holds these very bytes already is left as it is (no write, no
// flush): a note window saves itself at every change of the focus, mostly
// unchanged. Returns whether the file was replaced.
//
// The rename reaches the disk with the folder's next flush: syncProgramFolder,
// once after all the files of one save.
bool replaceFile(const std::string& fileName, std::string_view bytes);
void syncProgramFolder();

// The same for a file of the local folder (a journal), whose new version is
// written there beside it; the local folder is flushed with syncLocalFolder.
bool replaceLocalFile(const std::string& fileName, std::string_view bytes);
void syncLocalFolder();

// Writes `bytes`, flushed, as the new version of the store file
// (unfinishedSaveName) without putting it in the file's place: a change of
// several files moves it there in its turn. A start removes it when nothing did.
void writeUnfinishedSave(const std::string& fileName, std::string_view bytes);

// Fails unless a file of `size` bytes can be written and flushed in the program
// folder, the way a save writes one; the file is removed again. The reason says
// why (no room, no permission, a read-only file system).
void CheckProgramFolderWritable(std::size_t size);

} // namespace store
