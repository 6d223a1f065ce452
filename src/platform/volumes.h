#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

// The drives of the drive lists: the mounted volumes a user picks from, each named
// by its mount point. Paths use "/" and carry no "/" at the end, but for "/".

struct Mount {
    QString mountPoint;
    QString type;
};

// The drives among the mounts, in the order a drive list shows them: the root file
// system, the volume that holds the home folder (whatever its type), then the
// volumes mounted under /media, /run/media and /mnt, sorted, that are not pseudo
// file systems (proc, sysfs, tmpfs, cgroup and the like).
QStringList drivesFromMounts(const QList<Mount>& mounts, const QString& homeFolder);

// The drives mounted now, from the system's mount table, or those a test has set.
QStringList drives();
// The user's home folder, or the one a test has set.
QString homeFolder();
// A folder tree stands in for the drives, one folder per drive, and a folder in one
// of them for the home folder. resetVolumes() goes back to the system's own.
void setVolumesForTest(const QStringList& drives, const QString& home);
void resetVolumes();

// Of the drives, the one that holds the path: the longest that is the path itself
// or one of its parents; empty when none is.
QString driveOf(const QStringList& drives, const QString& path);

// A name in a folder: one "/" between them, none added after a folder that already
// ends in one (the root "/").
QString joinPath(const QString& folder, const QString& name);

} // namespace platform
