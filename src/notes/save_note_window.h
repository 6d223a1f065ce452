#pragma once

#include <cstdint>

class Pad;

// Writes the note shown in the window back to its files, with the given open flag
// (-1: show it again at the next start; 0: the user closed it). A window that is
// minimised or maximised keeps the note's stored normal place and size.
void SaveNoteWindow(Pad* window, std::int16_t openFlag);
