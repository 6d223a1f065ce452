// Writes, through the store, the program folder the idle benchmark starts the
// program in: three categories of five notes, all open, redisplayed at start.
// Usage: make_idle_store FOLDER

#include "idle_text.h"
#include "store_image.h"

#include "store/program_folder.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    store::setProgramFolder(argv[1]);
    bench::writeNoteStore(3, 5, [](int, int) { return bench::kIdleTextLength; });
    return 0;
}
