/*
 * Checks how a mount table and a home folder become the list of drives a user picks from, and how
 * paths are matched to those drives. The table-driven cases pass made-up mounts to
 * drivesFromMounts, so their results do not depend on the machine. The last test asks for the
 * running system's drives, then puts made-up ones in their place, which later calls see until
 * resetVolumes.
 */
#include "platform/volumes.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

namespace {

using platform::Mount;

// What a desktop's mount table holds besides the volumes a user picks from.
const QList<Mount> kSystem = {
    {"/", "ext4"},
    {"/proc", "proc"},
    {"/sys", "sysfs"},
    {"/dev", "devtmpfs"},
    {"/dev/pts", "devpts"},
    {"/run", "tmpfs"},
    {"/sys/fs/cgroup", "cgroup2"},
    {"/boot/efi", "vfat"},
    {"/snap/core/1", "squashfs"},
    {"/tmp", "tmpfs"},
    {"/run/user/1000", "tmpfs"},
    {"/proc/sys/fs/binfmt_misc", "autofs"},
};

// The mounts in extra are added after kSystem, so a case names just what matters to it, while
// drives is the whole expected list in its order.
struct DrivesCase {
    const char* name;
    QList<Mount> extra;
    QString home;
    QStringList drives;
};

class DrivesFromMounts : public testing::TestWithParam<DrivesCase> {};

TEST_P(DrivesFromMounts, AreTheVolumesAUserPicksFrom) {
    const DrivesCase& c = GetParam();
    EXPECT_EQ(platform::drivesFromMounts(kSystem + c.extra, c.home), c.drives);
}

// The home folder can bring in a mount that its type would keep out: /tmp is a tmpfs in kSystem
// and is not listed for /home/ann, but it is for /tmp/ann. In the case mounted twice, the trailing
// slash is dropped before comparing, so both USB entries give one drive.
INSTANTIATE_TEST_SUITE_P(
    Tables, DrivesFromMounts,
    testing::Values(
        DrivesCase{"home_on_root", {}, "/home/ann", {"/"}},
        DrivesCase{"home_volume", {{"/home", "ext4"}}, "/home/ann", {"/", "/home"}},
        DrivesCase{"home_on_tmpfs", {}, "/tmp/ann", {"/", "/tmp"}},
        DrivesCase{"removable_media_sorted",
                   {{"/run/media/ann/CARD", "exfat"},
                    {"/media/ann/USB", "vfat"},
                    {"/mnt", "ext4"},
                    {"/media/ann/DVD", "iso9660"},
                    {"/mnt/backup", "btrfs"}},
                   "/home/ann",
                   {"/", "/media/ann/DVD", "/media/ann/USB", "/mnt", "/mnt/backup",
                    "/run/media/ann/CARD"}},
        DrivesCase{"pseudo_under_media_left_out",
                   {{"/media/ram", "tmpfs"}, {"/mnt/proc", "proc"}, {"/media/ann/USB", "vfat"}},
                   "/home/ann",
                   {"/", "/media/ann/USB"}},
        DrivesCase{"mounted_twice_listed_once",
                   {{"/media/ann/USB", "vfat"}, {"/media/ann/USB/", "vfat"}, {"/", "ext4"}},
                   "/home/ann",
                   {"/", "/media/ann/USB"}},
        DrivesCase{"home_on_removable_listed_once",
                   {{"/media/ann/HOME", "ext4"}},
                   "/media/ann/HOME/ann",
                   {"/", "/media/ann/HOME"}}),
    [](const testing::TestParamInfo<DrivesCase>& param) { return std::string(param.param.name); });

TEST(VolumesTest, RootIsADriveEvenWithoutAMountTable) {
    EXPECT_EQ(platform::drivesFromMounts({}, "/home/ann"), QStringList{"/"});
}

// A drive matches whole path parts, not just leading text: /media/ann/USB2/a belongs to USB2
// although it also begins with /media/ann/USB, and /media/ann/USBX falls back to the root.
TEST(VolumesTest, DriveOfAPathIsTheLongestDriveThatHoldsIt) {
    const QStringList drives = {"/", "/media/ann/USB", "/media/ann/USB2"};
    struct Case {
        const char* path;
        const char* drive;
    };
    for (const Case& c :
         {Case{"/home/ann", "/"}, Case{"/", "/"}, Case{"/media/ann/USB", "/media/ann/USB"},
          Case{"/media/ann/USB/photos", "/media/ann/USB"},
          Case{"/media/ann/USB2/a", "/media/ann/USB2"}, Case{"/media/ann/USBX", "/"}})
        EXPECT_EQ(platform::driveOf(drives, c.path), c.drive) << c.path;
    // Without the root in the list nothing holds /home, and the answer is empty text.
    EXPECT_EQ(platform::driveOf({"/media/ann/USB"}, "/home"), "");
}

TEST(VolumesTest, JoinedPathsHaveOneSeparator) {
    struct Case {
        const char* folder;
        const char* path;
    };
    for (const Case& c : {Case{"/", "/notes.txt"}, Case{"/home/ann", "/home/ann/notes.txt"},
                          Case{"/media/ann/USB", "/media/ann/USB/notes.txt"}})
        EXPECT_EQ(platform::joinPath(c.folder, "notes.txt"), c.path) << c.folder;
}

TEST(VolumesTest, TheSystemsDrivesStartWithTheRootAndHoldTheHomeFolder) {
    const QStringList drives = platform::drives();
    ASSERT_FALSE(drives.isEmpty());
    EXPECT_EQ(drives.front(), "/");
    EXPECT_FALSE(platform::driveOf(drives, platform::homeFolder()).isEmpty());

    platform::setVolumesForTest({"/srv/a", "/srv/b"}, "/srv/a/home");
    EXPECT_EQ(platform::drives(), (QStringList{"/srv/a", "/srv/b"}));
    EXPECT_EQ(platform::homeFolder(), "/srv/a/home");
    // Brings back the system's own volumes, which the next line compares with the list read at the
    // start.
    platform::resetVolumes();
    EXPECT_EQ(platform::drives(), drives);
}

} // namespace
