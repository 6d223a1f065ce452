#pragma once

#include <QString>

class QAction;
class QListWidget;
class QMenu;
class QObject;

namespace platform {
class TabStrip;
class Timer;
class Toolbar;
class TrayIcon;
} // namespace platform

// The Control Center's controls as a test finds them: by their object names, as
// accessibility does. A control that is not there fails the test.
namespace test_support {

QListWidget* noteList(const QObject* controlCenter);
platform::TabStrip* categoryTabs(const QObject* controlCenter);
platform::Toolbar* largeToolbar(const QObject* controlCenter);
platform::Toolbar* smallToolbar(const QObject* controlCenter);
platform::Timer* autoSaveTimer(const QObject* controlCenter);
platform::TrayIcon* trayIcon(const QObject* controlCenter);
QMenu* menuOf(const QObject* controlCenter, const char* name);
// A menu item, pop-up item, tray menu item or separator.
QAction* menuItem(const QObject* controlCenter, const char* name);
// A click on the large toolbar's button with that key.
void pressToolbarButton(const QObject* controlCenter, const QString& key);

} // namespace test_support
