#pragma once

// Readies the program folder before anything else runs: removes what interrupted
// saves and exports left behind, then makes sure notes can be kept there, that
// is, the text file of a note of the greatest length can be written. When it
// cannot (a folder that is read-only or has no room), the user is told, with the
// folder and the reason, and the result is false: the program then ends rather
// than run with nothing kept.
bool PrepareProgramFolder();
