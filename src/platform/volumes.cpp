/*
 * Works out the drives a user picks from by reading the mount table and filtering it, and matches
 * paths to drives by comparing text. Drives and home folder come from the system unless a test has
 * set both, which every call then sees until they are reset. Paths are compared as they stand, so
 * they must be cleaned first.
 */
#include "volumes.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <mntent.h>
#include <optional>
#include <stdio.h>

namespace platform {

namespace {

struct TestVolumes {
    QStringList drives;
    QString home;
};

std::optional<TestVolumes>& testVolumes() {
    static std::optional<TestVolumes> volumes;
    return volumes;
}

// File systems that hold no files of the user's: the kernel's views of itself, memory
// that is gone at the next start, and images mounted read-only for packages.
bool isPseudoFileSystem(const QString& type) {
    static const QStringList kPseudo = {
        "autofs",          "binfmt_misc", "bpf",          "cgroup",   "cgroup2", "configfs",
        "debugfs",         "devpts",      "devtmpfs",     "efivarfs", "fusectl", "hugetlbfs",
        "mqueue",          "nsfs",        "proc",         "pstore",   "ramfs",   "rpc_pipefs",
        "securityfs",      "selinuxfs",   "squashfs",     "sysfs",    "tmpfs",   "tracefs",
        "fuse.gvfsd-fuse", "fuse.portal", "fuse.snapfuse"};
    return kPseudo.contains(type);
}

bool isRemovableMountPoint(const QString& mountPoint) {
    return mountPoint == QLatin1String("/mnt") || mountPoint.startsWith(QLatin1String("/mnt/")) ||
           mountPoint.startsWith(QLatin1String("/media/")) ||
           mountPoint.startsWith(QLatin1String("/run/media/"));
}

// The slash after the drive's name keeps "/media/a" from holding "/media/ab". Equality is tested
// first, so a path that gets as far as the index is longer than the drive.
bool holds(const QString& drive, const QString& path) {
    if (drive == QLatin1String("/"))
        return path.startsWith(u'/');
    return path == drive || (path.startsWith(drive) && path.at(drive.size()) == u'/');
}

QList<Mount> systemMounts() {
    QList<Mount> mounts;
    FILE* table = ::setmntent("/proc/self/mounts", "r");
    if (!table)
        return mounts;
    mntent entry{};
    // Holds the strings entry points to and is overwritten by each read, so both are copied into
    // QStrings before the next.
    char buffer[4096];
    while (::getmntent_r(table, &entry, buffer, sizeof buffer))
        mounts.append({QFile::decodeName(entry.mnt_dir), QString::fromLatin1(entry.mnt_type)});
    ::endmntent(table);
    return mounts;
}

} // namespace

QStringList drivesFromMounts(const QList<Mount>& mounts, const QString& homeFolder) {
    QStringList mountPoints;
    for (const Mount& mount : mounts)
        mountPoints.append(QDir::cleanPath(mount.mountPoint));
    QStringList drives{QStringLiteral("/")};
    // Searched among all mounts, pseudo ones too. A home on the root file system gives "/", which
    // is already listed.
    const QString home = driveOf(mountPoints, QDir::cleanPath(homeFolder));
    if (!home.isEmpty() && !drives.contains(home))
        drives.append(home);
    QStringList removable;
    for (const Mount& mount : mounts) {
        const QString point = QDir::cleanPath(mount.mountPoint);
        // A point mounted over twice is listed once, and a home volume under /media is not
        // repeated.
        if (isRemovableMountPoint(point) && !isPseudoFileSystem(mount.type) &&
            !drives.contains(point) && !removable.contains(point))
            removable.append(point);
    }
    // Sorted apart, so that the root and the home volume stay in front.
    removable.sort();
    return drives + removable;
}

QStringList drives() {
    if (testVolumes())
        return testVolumes()->drives;
    return drivesFromMounts(systemMounts(), homeFolder());
}

QString homeFolder() {
    if (testVolumes())
        return testVolumes()->home;
    return QDir::cleanPath(QDir::homePath());
}

void setVolumesForTest(const QStringList& drives, const QString& home) {
    testVolumes() = TestVolumes{drives, QDir::cleanPath(home)};
}

void resetVolumes() {
    testVolumes().reset();
}

QString driveOf(const QStringList& drives, const QString& path) {
    QString best;
    for (const QString& drive : drives) {
        // With "/" and "/home", the path "/home/u" gets "/home", whichever comes first.
        if (holds(drive, path) && drive.size() > best.size())
            best = drive;
    }
    return best;
}

QString joinPath(const QString& folder, const QString& name) {
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

} // namespace platform
