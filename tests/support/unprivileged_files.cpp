/*
 * Switches the file system user and group of the calling thread from root to nobody while an
 * object lives and back when it is destroyed, and sets the mode and owner of test files. Nothing
 * is switched when the tests do not run as root.
 */
#include "unprivileged_files.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace test_support {

UnprivilegedFiles::UnprivilegedFiles() {
    if (::geteuid() != 0)
        return;
    ::setfsgid(kNoGroup);
    ::setfsuid(kNobody);
    // Asking with an id that cannot be set yields the one in force.
    m_switched = ::setfsuid(uid_t(-1)) == int(kNobody);
    if (!m_switched)
        ADD_FAILURE() << "file accesses could not be made as the user nobody";
}

UnprivilegedFiles::~UnprivilegedFiles() {
    if (!m_switched)
        return;
    ::setfsuid(0);
    ::setfsgid(0);
}

void setMode(const QString& path, unsigned mode) {
    if (::chmod(QFile::encodeName(path).constData(), mode_t(mode)) != 0)
        ADD_FAILURE() << "chmod " << path.toStdString();
}

void giveToNobody(const QString& path, unsigned mode) {
    if (::geteuid() == 0 && ::chown(QFile::encodeName(path).constData(), UnprivilegedFiles::kNobody,
                                    UnprivilegedFiles::kNoGroup) != 0)
        ADD_FAILURE() << "chown " << path.toStdString();
    // The mode comes after the change of owner, because chown may clear the set-user-ID and
    // set-group-ID bits.
    setMode(path, mode);
}

} // namespace test_support
