/*
 * Builds the dialogs of a table one after another and checks that their windows have a title bar
 * with a close box and a size that cannot change. The Control Center and one category setup dialog
 * stay up for the whole loop, because most factories build on one of them. A dialog is covered
 * only if it has a row in the table.
 */
#include "categories_fixture.h"

#include "categories/category_dialog.h"
#include "categories/category_rename_dialog.h"
#include "categories/new_category_dialog.h"
#include "control_center/about_box.h"
#include "control_center/control_center_window.h"
#include "notes/new_note_dialog.h"
#include "notes/note_font_dialog.h"
#include "notes/retitle_dialog.h"
#include "platform/text_box.h"
#include "preferences/default_font_dialog.h"
#include "preferences/preferences_dialog.h"
#include "transfer/export_dialog.h"
#include "transfer/import_wizard.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>

using test_support::StoreImage;

namespace {

// Every dialog of the program, as its command makes it.
struct DialogCase {
    const char* name;
    // Returns a new dialog that the caller deletes. Both windows are passed to every factory,
    // which takes the one its dialog needs, if any.
    std::function<QDialog*(ControlCenterWindow& cc, CategoryDialog* categories)> make;
};

const DialogCase kDialogs[] = {
    {"Cateory Setup",
     [](ControlCenterWindow& cc, CategoryDialog*) { return new CategoryDialog(cc); }},
    {"Renaming Category...",
     [](ControlCenterWindow&, CategoryDialog* setup) { return new CategoryRenameDialog(setup); }},
    {"Creating a new category...",
     [](ControlCenterWindow&, CategoryDialog* setup) { return new NewCategoryDialog(setup); }},
    {"Dederuv Preferences",
     [](ControlCenterWindow& cc, CategoryDialog*) { return new ::PreferencesDialog(cc); }},
    {"default font chooser",
     [](ControlCenterWindow&, CategoryDialog* setup) {
         // Gets the setup dialog as parent, so that it outlives the font dialog it is handed to.
         auto* sample = new platform::MultiLineTextBox(setup);
         return new DefaultFontDialog(sample, setup);
     }},
    {"Saving Dederuv...",
     [](ControlCenterWindow& cc, CategoryDialog*) { return new ExportDialog(cc); }},
    {"Opening text file...",
     [](ControlCenterWindow& cc, CategoryDialog*) { return new ImportWizard(cc); }},
    {"Writing Jotlet...",
     [](ControlCenterWindow& cc, CategoryDialog*) { return new NewNoteDialog(cc); }},
    {"new title", [](ControlCenterWindow& cc, CategoryDialog*) { return new RetitleDialog(cc); }},
    {"note font", [](ControlCenterWindow&, CategoryDialog*) { return new NoteFontDialog; }},
    {"About Dederuv...", [](ControlCenterWindow&, CategoryDialog*) { return new AboutBox; }},
};

class DialogWindowsTest : public CategoriesTest {};

// A dialog's title bar has a close box and nothing else: the window manager is
// told there is no minimise or maximise button, and the fixed size tells those
// that go by the size hints that there is nothing to maximise.
TEST_F(DialogWindowsTest, EveryDialogHasATitleAndACloseBoxOnly) {
    start(StoreImage().addCategory("Work"));
    CategoryDialog* categories = openSetup();
    ASSERT_NE(categories, nullptr);
    for (const DialogCase& c : kDialogs) {
        SCOPED_TRACE(c.name);
        QPointer<QDialog> dialog = c.make(*m_cc, categories);
        // show() returns at once, where exec() would hold the loop until the dialog closed.
        dialog->show();
        settle();
        const Qt::WindowFlags flags = dialog->windowFlags();
        // The mask takes off the hint bits and leaves the window type. The whole type is compared
        // because Qt::Tool contains the bits of Qt::Dialog, so testFlag would accept it too.
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
        // This flag turns off Qt's default title bar hints, so the ones checked below are those
        // the dialog set.
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint)) << "the buttons are chosen";
        EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowFullscreenButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::FramelessWindowHint));
        EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize()) << "a fixed size";
        EXPECT_EQ(dialog->size(), dialog->minimumSize());
        // Had the dialog already been destroyed, the QPointer would be null, and deleting null
        // does nothing.
        delete dialog;
        settle();
    }
}

} // namespace
