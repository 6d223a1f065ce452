#include "categories_fixture.h"

#include "categories/category_setup.h"
#include "categories/new_category.h"
#include "categories/new_name.h"
#include "control_center/about.h"
#include "control_center/cc.h"
#include "notes/fonts_box.h"
#include "notes/new_jotlet.h"
#include "notes/new_title.h"
#include "platform/text_box.h"
#include "preferences/setup.h"
#include "preferences/setup_fonts.h"
#include "transfer/file_open.h"
#include "transfer/file_save.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>

using test_support::StoreImage;

namespace {

// Every dialog of the program, as its command makes it.
struct DialogCase {
    const char* name;
    std::function<QDialog*(CC& cc, CategorySetup* categories)> make;
};

const DialogCase kDialogs[] = {
    {"Cateory Setup", [](CC& cc, CategorySetup*) { return new CategorySetup(cc); }},
    {"Renaming Category...", [](CC&, CategorySetup* setup) { return new NewName(setup); }},
    {"Creating a new category...",
     [](CC&, CategorySetup* setup) { return new NewCategory(setup); }},
    {"Dederuv Preferences", [](CC& cc, CategorySetup*) { return new ::Setup(cc); }},
    {"default font chooser",
     [](CC&, CategorySetup* setup) {
         auto* sample = new platform::MultiLineTextBox(setup);
         return new SetupFonts(sample, setup);
     }},
    {"Saving Dederuv...", [](CC& cc, CategorySetup*) { return new FileSave(cc); }},
    {"Opening text file...", [](CC& cc, CategorySetup*) { return new FileOpen(cc); }},
    {"Writing Jotlet...", [](CC& cc, CategorySetup*) { return new NewJotlet(cc); }},
    {"new title", [](CC& cc, CategorySetup*) { return new NewTitle(cc); }},
    {"note font", [](CC&, CategorySetup*) { return new FontsBox; }},
    {"About Dederuv...", [](CC&, CategorySetup*) { return new About; }},
};

class DialogWindowsTest : public CategoriesTest {};

// A dialog's title bar has a close box and nothing else: the window manager is
// told there is no minimise or maximise button, and the fixed size tells those
// that go by the size hints that there is nothing to maximise.
TEST_F(DialogWindowsTest, EveryDialogHasATitleAndACloseBoxOnly) {
    start(StoreImage().addCategory("Work"));
    CategorySetup* categories = openSetup();
    ASSERT_NE(categories, nullptr);
    for (const DialogCase& c : kDialogs) {
        SCOPED_TRACE(c.name);
        QPointer<QDialog> dialog = c.make(*m_cc, categories);
        dialog->show();
        settle();
        const Qt::WindowFlags flags = dialog->windowFlags();
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint)) << "the buttons are chosen";
        EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowFullscreenButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::FramelessWindowHint));
        EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize()) << "a fixed size";
        EXPECT_EQ(dialog->size(), dialog->minimumSize());
        delete dialog;
        settle();
    }
}

} // namespace
