// Writes, through the store, the program folder the idle benchmark starts the
// program in: three categories of five notes, all open, redisplayed at start,
// and the Control Center in the tray (where it went when last minimised).
// Usage: make_idle_store FOLDER

#include "idle_text.h"
#include "store_image.h"

#include "store/program_folder.h"
#include "store/settings.h"

#include <cstdio>

// The window state the Control Center keeps while its icon is in the tray.
constexpr std::int16_t kInTray = 1;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    store::setProgramFolder(argv[1]);
    bench::writeNoteStore(3, 5, [](store::NoteId) { return bench::kIdleTextLength; });
    store::WriteSetting(store::Setting::CCWindowState, kInTray);
    return 0;
}
