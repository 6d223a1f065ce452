#pragma once

#include <optional>

// What the command line asks for. Read before any window system is reached, so
// that --version and --help work in a terminal without a desktop, and before the
// store or the lock is touched.
struct CommandLine {
    // Set when the program ends at once: after --version or --help (0), or after
    // an option it does not know, told on standard error (2).
    std::optional<int> exitStatus;
    // Whether the user named Qt's platform with -platform.
    bool platformGiven = false;
    // --new: the new-note dialog, in the copy that runs or in this one once it
    // has started.
    bool newNote = false;
};

// Reads the command line; prints what --version and --help ask for, and errors.
// Qt's own options (-platform, -style, -session, ...) are let through to Qt.
CommandLine readCommandLine(int argc, char* argv[]);
