#pragma once

class CC;

// Ends the program: stores the Control Center's place, closes every other loaded
// window from the last loaded down (open notes save themselves as still open) and
// stops the event loop.
void runExitSequence(CC* controlCenter);
