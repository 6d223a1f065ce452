#include "remove_notes.h"

#include "note_files.h"
#include "program_folder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace store {

namespace {

struct Move {
    std::string from;
    std::string to;
};

// Renames one file; a missing source is no failure and moves nothing.
bool moveOne(const Move& move, std::vector<Move>& done) {
    if (std::rename(storePath(move.from).c_str(), storePath(move.to).c_str()) == 0) {
        done.push_back(move);
        return true;
    }
    return errno == ENOENT;
}

// Undoes the moves in reverse order; what cannot be undone stays where it went.
void undo(std::vector<Move>& done) {
    for (auto move = done.rbegin(); move != done.rend(); ++move)
        std::rename(storePath(move->to).c_str(), storePath(move->from).c_str());
    done.clear();
}

std::vector<std::string> filesOf(int category, int note) {
    return {noteAttributeFileName(category, note), noteTextFileName(category, note)};
}

} // namespace

std::string setAsideFileName(const std::string& fileName) {
    return fileName + ".removed";
}

void RemoveNotesAndRenumber(int category, const std::vector<int>& removed, int count) {
    std::vector<Move> done;
    const auto failAt = [&](int note, const std::string& file) {
        const std::string reason = std::strerror(errno);
        undo(done);
        throw NoteMoveError(note, "cannot move " + file + ": " + reason);
    };

    for (const int note : removed) {
        for (const std::string& file : filesOf(category, note)) {
            if (!moveOne({file, setAsideFileName(file)}, done))
                failAt(note, file);
        }
    }

    int below = 0;
    for (int note = 0; note < count; ++note) {
        if (std::binary_search(removed.begin(), removed.end(), note)) {
            ++below;
            continue;
        }
        if (below == 0)
            continue;
        const std::vector<std::string> from = filesOf(category, note);
        const std::vector<std::string> to = filesOf(category, note - below);
        for (std::size_t i = 0; i < from.size(); ++i) {
            if (!moveOne({from[i], to[i]}, done))
                failAt(note, from[i]);
        }
    }

    // Every note is in its place; a set-aside file that will not go is harmless,
    // as no note is ever read from such a name.
    for (const int note : removed) {
        for (const std::string& file : filesOf(category, note))
            ::unlink(storePath(setAsideFileName(file)).c_str());
    }
}

} // namespace store
