#pragma once

#include <QString>

#include <sys/types.h>

namespace test_support {

// The tests run as root, whom no permission stops. While this lives, the file
// accesses of the calling thread (the one the windows run on) are checked as
// those of the user "nobody", so a file or folder whose permissions are taken
// away cannot be read or written, as for any user; other threads keep theirs.
// Run as another user, the tests need no switch: that user is stopped already.
class UnprivilegedFiles {
public:
    UnprivilegedFiles();
    ~UnprivilegedFiles();
    UnprivilegedFiles(const UnprivilegedFiles&) = delete;
    UnprivilegedFiles& operator=(const UnprivilegedFiles&) = delete;

    static constexpr uid_t kNobody = 65534;
    static constexpr gid_t kNoGroup = 65534;

private:
    bool m_switched = false;
};

// Sets a file's or folder's permission bits (as chmod does) and, when the tests
// run as root, gives it to "nobody", as a file of the user's own.
void giveToNobody(const QString& path, unsigned mode);
void setMode(const QString& path, unsigned mode);

} // namespace test_support
