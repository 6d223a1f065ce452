#pragma once

// The window benchmarks run the program's windows offscreen, with nobody there.

// Before the application object: the offscreen platform cannot raise windows or
// pass on size hints and says so for every window; those notices are dropped and
// everything else Qt says goes through.
void dropOffscreenNotices();

// After it: the program's name, and message boxes answered at once with their
// first button and printed, since a box would wait for a click that never comes.
void answerMessageBoxesOnStderr();
