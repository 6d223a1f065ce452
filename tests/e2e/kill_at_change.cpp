// Loaded into the program with LD_PRELOAD by the end-to-end test that kills it
// at each file step of a delete. Once a journal of a change has taken its name
// (a rename onto "Category.jnl", in the folder of this computer's own files),
// the rename or unlink numbered
// DEDERUV_KILL_AT_CHANGE (from 0) after it ends the process with SIGKILL before
// it is made, as a kill or a power cut at that moment would.
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <unistd.h>

namespace {

bool g_armed = false;
int g_made = 0;

void countOrKill() {
    if (!g_armed)
        return;
    const char* at = std::getenv("DEDERUV_KILL_AT_CHANGE");
    if (at && std::atoi(at) == g_made)
        ::kill(::getpid(), SIGKILL);
    ++g_made;
}

bool endsWith(const char* text, const char* end) {
    const std::size_t n = std::strlen(text);
    const std::size_t m = std::strlen(end);
    return n >= m && std::strcmp(text + n - m, end) == 0;
}

} // namespace

extern "C" int rename(const char* from, const char* to) noexcept {
    static const auto real =
        reinterpret_cast<int (*)(const char*, const char*)>(::dlsym(RTLD_NEXT, "rename"));
    countOrKill();
    const int result = real(from, to);
    if (result == 0 && endsWith(to, "/Category.jnl"))
        g_armed = true;
    return result;
}

extern "C" int unlink(const char* path) noexcept {
    static const auto real = reinterpret_cast<int (*)(const char*)>(::dlsym(RTLD_NEXT, "unlink"));
    countOrKill();
    return real(path);
}
