// Writes the notes the idle benchmark starts Xpad, the peer note program, on:
// fifteen notes of the idle benchmark's length, in Xpad's own files under
// FOLDER (its configuration folder, ~/.config/xpad), placed and sized as the
// program's notes are. Each note's first line is its title, which Xpad shows as
// the window's title, so that the script finds its windows as it finds the
// program's.
// Usage: make_xpad_notes FOLDER

#include "idle_text.h"
#include "store_image.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

std::string withoutCarriageReturns(std::string text) {
    std::string lines;
    for (const char c : text) {
        if (c != '\r')
            lines += c;
    }
    return lines;
}

bool write(const std::string& path, const std::string& contents) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << contents;
    return bool(file.flush());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    for (int c = 1; c <= 3; ++c) {
        for (int n = 0; n < 5; ++n) {
            const std::string title = bench::noteTitle({c, n});
            const std::string text = withoutCarriageReturns(
                title + "\n" +
                bench::noteText({c, n}, bench::kIdleTextLength - int(title.size()) - 1));
            const std::string id = std::to_string(c) + std::to_string(n);
            const std::string content = "content-" + id;
            // Where bench::writeNoteStore puts the program's note, in pixels.
            const std::string info = "width 220\nheight 160\nx " + std::to_string(10 + n * 240) +
                                     "\ny " + std::to_string(440 + (c - 1) * 200) +
                                     "\nfollow_font 1\nfollow_color 1\nsticky 0\nhidden 0\n"
                                     "content " +
                                     content + "\n";
            if (!write(folder + "/" + content, text) || !write(folder + "/info-" + id, info)) {
                std::fprintf(stderr, "%s: cannot write into %s\n", argv[0], folder.c_str());
                return 1;
            }
        }
    }
    return 0;
}
