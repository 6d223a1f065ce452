#include "support/window_test.h"

#include "every_window.h"

#include "categories/category_dialog.h"
#include "categories/category_rename_dialog.h"
#include "categories/new_category_dialog.h"
#include "commands/command_map.h"
#include "commands/control_center_access.h"
#include "control_center/about_box.h"
#include "control_center/control_center_window.h"
#include "notes/new_note_dialog.h"
#include "notes/note_font_dialog.h"
#include "notes/note_window.h"
#include "notes/retitle_dialog.h"
#include "platform/file_list.h"
#include "platform/loaded_windows.h"
#include "platform/tab_strip.h"
#include "platform/text_box.h"
#include "platform/timer.h"
#include "platform/toolbar.h"
#include "preferences/default_font_dialog.h"
#include "preferences/preferences_dialog.h"
#include "startup/startup_splash.h"
#include "support/control_center_controls.h"
#include "transfer/export_dialog.h"
#include "transfer/import_wizard.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaEnum>
#include <QPointer>

#include <functional>

using namespace test_support;

namespace Setting = store::Setting;
using test_support::StoreImage;

namespace {

// The kinds of object a person works with, as opposed to the panes, frames and
// bars that only hold them.
bool isControl(QAccessible::Role role) {
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::List:
    case QAccessible::ListItem:
    case QAccessible::PageTab:
    case QAccessible::PageTabList:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::Tree:
    case QAccessible::TreeItem:
    case QAccessible::Table:
    case QAccessible::Cell:
    case QAccessible::MenuItem:
        return true;
    default:
        return false;
    }
}

QString roleName(QAccessible::Role role) {
    return QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(role));
}

// Every shown control below `node` that a screen reader would have no name to
// read for, as a path of roles and names from the window down.
void collectUnnamed(QAccessibleInterface* node, const QString& path, QStringList& unnamed) {
    if (node == nullptr || node->state().invisible)
        return;
    const QString name = node->text(QAccessible::Name).trimmed();
    const QString here = path + " > " + roleName(node->role()) + " '" + name + "'";
    // A control is one a person can act on: a known kind, or anything that takes the focus.
    if ((isControl(node->role()) || node->state().focusable) && name.isEmpty())
        unnamed << here;
    for (int i = 0; i < node->childCount(); ++i)
        collectUnnamed(node->child(i), here, unnamed);
}

} // namespace

class AccessibleNamesTest : public WindowTest {
protected:
    // The start-up's three phases, as their timers would run them.
    static void runPhasesOf(StartupSplash* splash) {
        ASSERT_TRUE(splash->loadTimer->tickNow());
        ASSERT_TRUE(splash->reopenNotesTimer->tickNow());
        ASSERT_TRUE(splash->finishTimer->tickNow());
        settle();
    }

    void SetUp() override {
        WindowTest::SetUp();
        writeStore(StoreImage()
                       .set(Setting::ShowLogo, -1)
                       .set(Setting::CCWidth, 6345)
                       .set(Setting::CCHeight, 4000)
                       .set(Setting::TrayOnMinimize, 0)
                       .set(Setting::ToolbarSize, 2)
                       .addCategory("Home")
                       .addNotes(1, {"Milk", "Call Ann"})
                       .addNotes(2, {"Garden"}));
    }

    // What the window's tree lacks: its own title and role, and the name of each shown
    // control on every page of its tab strips.
    static QStringList unnamedIn(QWidget* window) {
        QStringList unnamed;
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
        if (root == nullptr)
            return {"no accessible window"};
        if (root->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << "the window's title";
        // A screen reader tells a window it moves to by reading it as one.
        if (root->role() != QAccessible::Window && root->role() != QAccessible::Dialog)
            unnamed << "the window reads as a " + roleName(root->role());
        const auto strips = window->findChildren<platform::TabStrip*>();
        if (strips.isEmpty())
            collectUnnamed(root, "window", unnamed);
        for (platform::TabStrip* strip : strips) {
            for (int tab = 1; tab <= strip->tabCount(); ++tab) {
                strip->selectTab(tab);
                settle();
                collectUnnamed(root, QString("window, tab %1").arg(tab), unnamed);
            }
        }
        unnamed.removeDuplicates();
        return unnamed;
    }
};

TEST_F(AccessibleNamesTest, EveryWindowAndEveryControlHasAName) {
    QPointer<StartupSplash> splash = new StartupSplash;
    ASSERT_TRUE(splash->loadTimer->tickNow());
    ASSERT_TRUE(splash->isVisible());
    EXPECT_EQ(unnamedIn(splash).join('\n').toStdString(), "") << "splash window";
    ASSERT_TRUE(splash->reopenNotesTimer->tickNow());
    ASSERT_TRUE(splash->finishTimer->tickNow());
    settle();
    ControlCenter* cc = controlCenter();
    ASSERT_NE(cc, nullptr);
    categoryTabs(cc)->selectTab(1);
    noteList(cc)->setCurrentRow(0);
    settle();

    forEveryWindow(cc, settle, [](const char* name, QWidget* window) {
        ASSERT_NE(window, nullptr) << name;
        EXPECT_EQ(unnamedIn(window).join('\n').toStdString(), "") << name;
    });
}

// Controls that show no caption of their own are read by the text a person reads
// them by: the label beside them, the frame around them, the tab or title they belong to.
TEST_F(AccessibleNamesTest, UncaptionedControlsAreNamedByTheTextBesideThem) {
    runPhasesOf(new StartupSplash);
    ControlCenter* cc = controlCenter();
    ASSERT_NE(cc, nullptr);
    categoryTabs(cc)->selectTab(2);
    settle();
    emit cc->noteOpenRequested({2, 0});
    settle();
    NoteWindow* note = platform::loadedWindowsOf<NoteWindow>().value(0);
    ASSERT_NE(note, nullptr);
    auto* import = new ImportWizard(*cc);
    auto* retitle = new RetitleDialog(*cc);
    const auto nameOf = [](QObject* control) {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(control);
        return node ? node->text(QAccessible::Name) : QString("(none)");
    };
    const struct {
        const char* control;
        QObject* object;
        QString name;
    } cases[] = {
        {"the note list, by its tab", noteList(cc), "Home"},
        {"a toolbar button, by its tool tip",
         largeToolbar(cc)->widgetForAction(largeToolbar(cc)->buttonAction("Save")), "Save As"},
        {"a note's text, by the note's title", note->textBox, "Garden"},
        {"the import's file list, by its label", import->fileList, "Files..."},
        {"the import's status box, by its label", import->fileTextBox, "Status..."},
        {"the import's category box, by its label", import->categoryBox->lineEdit(), "Category:"},
        {"the retitle box, by the prompt above it", retitle->titleBox,
         "Please enter a new title below."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nameOf(c.object).toStdString(), c.name.toStdString()) << c.control;
    // A retitled note's text is read by its new title.
    note->setWindowTitle("Lawn");
    EXPECT_EQ(nameOf(note->textBox), "Lawn");
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(noteList(cc))->child(0)->text(QAccessible::Name),
        "Garden");
}
