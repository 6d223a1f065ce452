/*
 * Checks platform::TrayIcon against a RecordingTray, which becomes the current system tray when
 * created and logs the icons added and removed. What the icon does is read back from that log;
 * user actions and availability changes go the other way, from the tray to the icon's signals. The
 * tray is declared before the icon, so the icon is destroyed first, while its tray still exists.
 */
#include "platform/tray_icon.h"

#include "support/recording_tray.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

using test_support::RecordingTray;

TEST(TrayIconTest, AddingAndRemovingTwiceChangesTheTrayOnce) {
    RecordingTray tray;
    platform::TrayIcon icon;
    icon.setToolTip("Tip");
    icon.addIcon();
    icon.addIcon();
    EXPECT_TRUE(icon.isInTray());
    icon.removeIcon();
    icon.removeIcon();
    EXPECT_FALSE(icon.isInTray());
    // Comparing the whole list shows that the repeated calls left no further entries.
    EXPECT_EQ(tray.events(), (QStringList{"add Tip", "remove Tip"}));
}

TEST(TrayIconTest, AnIconDestroyedInTheTrayLeavesIt) {
    RecordingTray tray;
    auto icon = std::make_unique<platform::TrayIcon>();
    icon->setToolTip("Tip");
    icon->addIcon();
    icon.reset();
    EXPECT_EQ(tray.events(), (QStringList{"add Tip", "remove Tip"}));
    EXPECT_TRUE(tray.shownIcons().isEmpty());
}

// An icon is taken out of the tray it was put into, even when a test has put
// another tray in place meanwhile; a tray that ends gives the previous one back.
TEST(TrayIconTest, AnIconLeavesTheTrayItWasPutInto) {
    RecordingTray outer;
    platform::TrayIcon icon;
    icon.setToolTip("Tip");
    icon.addIcon();
    {
        RecordingTray inner;
        EXPECT_EQ(&platform::systemTray(), &inner);
        // The current tray is now inner, so the icon has to use the tray it joined instead of
        // asking systemTray() again.
        icon.removeIcon();
        EXPECT_TRUE(inner.events().isEmpty());
    }
    EXPECT_EQ(&platform::systemTray(), &outer);
    EXPECT_EQ(outer.events(), (QStringList{"add Tip", "remove Tip"}));
}

TEST(TrayIconTest, TheUsersActionsAndTheTraysComingAndGoingReachTheIcon) {
    RecordingTray tray;
    platform::TrayIcon icon;
    QSignalSpy restores(&icon, &platform::TrayIcon::restoreEvent);
    QSignalSpy menus(&icon, &platform::TrayIcon::menuEvent);
    QSignalSpy availability(&icon, &platform::TrayIcon::trayAvailabilityChanged);
    icon.addIcon();
    tray.clickIcon();
    tray.askForMenu(QPoint(40, 30));
    tray.setAvailable(false);
    EXPECT_FALSE(platform::isSystemTrayAvailable());
    tray.setAvailable(false); // no change, no signal
    tray.setAvailable(true);
    EXPECT_TRUE(platform::isSystemTrayAvailable());

    EXPECT_EQ(restores.count(), 1);
    // ASSERT ends the test on a wrong count, because front() on an empty list is undefined.
    ASSERT_EQ(menus.count(), 1);
    EXPECT_EQ(menus.front().front().toPoint(), QPoint(40, 30));
    ASSERT_EQ(availability.count(), 2);
    EXPECT_FALSE(availability[0][0].toBool());
    EXPECT_TRUE(availability[1][0].toBool());
}

} // namespace
