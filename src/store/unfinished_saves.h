#pragma once

namespace store {

// Removes what an interrupted save on this computer left in the program folder:
// the new versions of store files, with this computer's mark, that were never
// renamed (see replace_file.h). Other files stay, another computer's new
// versions among them.
void RemoveUnfinishedSaves();

} // namespace store
