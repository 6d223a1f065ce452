// Loaded into the program with LD_PRELOAD by the end-to-end test that kills it
// while it removes a category: every rename takes 40 ms longer, so that the
// removal's renames last long enough for a kill to land among them.
#include <cstdio>
#include <dlfcn.h>
#include <unistd.h>

extern "C" int rename(const char* from, const char* to) noexcept {
    static const auto real =
        reinterpret_cast<int (*)(const char*, const char*)>(::dlsym(RTLD_NEXT, "rename"));
    ::usleep(40000);
    return real(from, to);
}
