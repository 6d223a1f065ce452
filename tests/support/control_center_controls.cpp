/*
 * Looks up the Control Center's parts by object name through one shared template, so that a
 * missing part is reported in the same way whichever finder is asked. A finder hands back what the
 * template gives it: the object, or null once the test failure is recorded. The toolbar press goes
 * one step further, from the large toolbar to the action behind a button, and triggers that
 * action.
 */
#include "control_center_controls.h"

#include "platform/tab_strip.h"
#include "platform/timer.h"
#include "platform/toolbar.h"
#include "platform/tray_icon.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <gtest/gtest.h>

namespace test_support {

namespace {

// findChild searches the whole tree below the object and matches the class as well as the name, so
// a right name on another class counts as missing. ADD_FAILURE does not stop the test, so the
// caller goes on with a null pointer.
template <class Control> Control* control(const QObject* controlCenter, const char* name) {
    Control* found = controlCenter ? controlCenter->findChild<Control*>(name) : nullptr;
    if (!found)
        ADD_FAILURE() << "the Control Center has no " << name;
    return found;
}

} // namespace

QListWidget* noteList(const QObject* controlCenter) {
    return control<QListWidget>(controlCenter, "JotletLB");
}

platform::TabStrip* categoryTabs(const QObject* controlCenter) {
    return control<platform::TabStrip>(controlCenter, "Category");
}

platform::Toolbar* largeToolbar(const QObject* controlCenter) {
    return control<platform::Toolbar>(controlCenter, "TBLarge");
}

platform::Toolbar* smallToolbar(const QObject* controlCenter) {
    return control<platform::Toolbar>(controlCenter, "TBSmall");
}

platform::Timer* autoSaveTimer(const QObject* controlCenter) {
    return control<platform::Timer>(controlCenter, "AutoSaveTimer");
}

platform::TrayIcon* trayIcon(const QObject* controlCenter) {
    return control<platform::TrayIcon>(controlCenter, "TrayIcon");
}

QMenu* menuOf(const QObject* controlCenter, const char* name) {
    return control<QMenu>(controlCenter, name);
}

QAction* menuItem(const QObject* controlCenter, const char* name) {
    return control<QAction>(controlCenter, name);
}

void pressToolbarButton(const QObject* controlCenter, const QString& key) {
    QAction* button = largeToolbar(controlCenter)->buttonAction(key);
    if (!button) {
        ADD_FAILURE() << "the toolbar has no button " << key.toStdString();
        return;
    }
    // The action is triggered directly, without a mouse event, so the button's place on the screen
    // does not matter.
    button->trigger();
}

} // namespace test_support
