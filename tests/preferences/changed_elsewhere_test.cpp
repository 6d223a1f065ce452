/*
 * Plays the user in the preferences dialog and another computer on the stored settings, then
 * checks which values Done or Apply leaves in the store. A value the user changed since the dialog
 * opened, or since the last Apply, wins; otherwise a change made elsewhere stays. A table of cases
 * feeds one test, which expects the store as the other computer left it plus the user's changes.
 * The remaining tests cover Apply before Done and stored values the boxes cannot show.
 */
#include "preferences_fixture.h"

#include "control_center/control_center_window.h"
#include "platform/colors.h"
#include "platform/picture_box.h"
#include "platform/text_box.h"
#include "platform/toolbar.h"
#include "preferences/default_font_dialog.h"
#include "preferences/preferences_dialog.h"
#include "store/settings.h"
#include "support/control_center_controls.h"
#include "support/modal_dialogs.h"
#include "support/other_computer.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>

using namespace test_support;

namespace Setting = store::Setting;
using test_support::StoreImage;

namespace {

// Every record the preferences store, as name = value, for a readable difference.
QStringList preferenceRecords(const StoreImage& store) {
    const auto hex = [](std::uint32_t color) { return QString::number(color, 16); };
    // A preference missing from this list is not compared, so a new one needs a line here. Colours
    // are in hex: 0x00C0C0C0 reads c0c0c0.
    return {
        "ListForeColor=" + hex(store.setting(Setting::ListForeColor)),
        "ListBackColor=" + hex(store.setting(Setting::ListBackColor)),
        "DefaultForeColor=" + hex(store.setting(Setting::DefaultForeColor)),
        "DefaultBackColor=" + hex(store.setting(Setting::DefaultBackColor)),
        QString("AutoSave=%1").arg(store.setting(Setting::AutoSave)),
        QString("ShowLogo=%1").arg(store.setting(Setting::ShowLogo)),
        QString("RedisplayNotes=%1").arg(store.setting(Setting::RedisplayNotes)),
        QString("ShowMenus=%1").arg(store.setting(Setting::ShowMenus)),
        QString("TrayOnMinimize=%1").arg(store.setting(Setting::TrayOnMinimize)),
        QString("ToolbarSize=%1").arg(store.setting(Setting::ToolbarSize)),
        QString("ToolbarHints=%1").arg(store.setting(Setting::ToolbarHints)),
        QString("DefaultFontBold=%1").arg(store.setting(Setting::DefaultFontBold)),
        QString("DefaultFontItalic=%1").arg(store.setting(Setting::DefaultFontItalic)),
        QString("DefaultFontSize=%1").arg(store.setting(Setting::DefaultFontSize)),
        "DefaultFontName=" + QString::fromLatin1(store.setting(Setting::DefaultFontName)),
    };
}

// Works the default font chooser: `choose` picks in it, then OK.
void chooseFont(::PreferencesDialog* setup, const std::function<void(DefaultFontDialog*)>& choose) {
    bool shown = false;
    // Set up before the click, because the chooser is worked while the click is still being
    // handled; `shown` is read straight after it.
    whenModalShows<DefaultFontDialog>([&](DefaultFontDialog* chooser) {
        shown = true;
        choose(chooser);
        QTest::mouseClick(chooser->okButton, Qt::LeftButton);
    });
    QTest::mouseClick(setup->fontButton, Qt::LeftButton);
    EXPECT_TRUE(shown) << "the font chooser did not show";
}

void clickEntry(QListWidget* list, const QString& text) {
    QListWidgetItem* item = list->findItems(text, Qt::MatchExactly).value(0);
    ASSERT_NE(item, nullptr) << text.toStdString();
    // An item outside the visible part cannot be hit, so the list scrolls first. visualItemRect()
    // gives viewport coordinates, which is why the click goes to the viewport.
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// Another computer changes the settings while the dialog is open, and the user
// changes some in it: Done stores what the user changed and keeps the rest of
// the other computer's changes; a preference both changed is the user's.
struct PreferencesElsewhereCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::function<void(StoreImage&)> otherComputer;
    std::function<void(::PreferencesDialog*)> user;
    // The user's changes as the settings hold them, over the other computer's.
    std::function<void(StoreImage&)> stored;
};

class PreferencesElsewhereTest : public PreferencesTest,
                                 public ::testing::WithParamInterface<PreferencesElsewhereCase> {};

TEST_P(PreferencesElsewhereTest, DoneStoresOnlyWhatTheUserChanged) {
    const PreferencesElsewhereCase& c = GetParam();
    // Fixed font records give the cases a known start: bold is 0, so one click turns it on, and
    // the size 9 differs from the 10 and 14 used later.
    start(earlierRun()
              .set(Setting::DefaultFontName, "DejaVu Sans")
              .set(Setting::DefaultFontSize, 9.0f)
              .set(Setting::DefaultFontBold, 0)
              .set(Setting::DefaultFontItalic, 0));
    ::PreferencesDialog* setup = openPreferences();
    ASSERT_NE(setup, nullptr);
    c.user(setup);
    changeAsOtherComputer(m_folder.path(), c.otherComputer);
    // Must be read after the other computer's change and before Done. Earlier it would miss that
    // change; later it would already hold what Done wrote.
    StoreImage expected = stored();
    c.stored(expected);
    QTest::mouseClick(setup->doneButton, Qt::LeftButton);
    settle();

    EXPECT_EQ(m_boxes.count(), 0);
    const StoreImage store = stored();
    EXPECT_EQ(preferenceRecords(store), preferenceRecords(expected));
    // The Control Center shows what the settings now hold.
    EXPECT_EQ(platform::backColor(noteList(m_cc)), store.setting(Setting::ListBackColor));
    EXPECT_EQ(platform::foreColor(noteList(m_cc)), store.setting(Setting::ListForeColor));
    EXPECT_EQ(smallToolbar(m_cc)->isVisible(), store.setting(Setting::ToolbarSize) == 1);
}

// In the colour case the other computer stores 0x00C0C0C0 and the user picks 0x00400000, so
// 0x00400000 must remain. Options are stored as -1 for ticked and 0 for not ticked.
INSTANTIATE_TEST_SUITE_P(
    OtherComputer, PreferencesElsewhereTest,
    ::testing::Values(
        PreferencesElsewhereCase{
            "AnotherOptionKept", [](StoreImage& s) { s.set(Setting::AutoSave, 0); },
            [](::PreferencesDialog* setup) { setup->showMenusBox->setChecked(false); },
            [](StoreImage& s) { s.set(Setting::ShowMenus, 0); }},
        PreferencesElsewhereCase{
            "TheSameColourIsTheUsers",
            [](StoreImage& s) { s.set(Setting::ListBackColor, 0x00C0C0C0); },
            [](::PreferencesDialog* setup) { setup->listBackColorTarget->setColor(0x00400000); },
            [](StoreImage& s) { s.set(Setting::ListBackColor, 0x00400000); }},
        PreferencesElsewhereCase{
            "AnotherFontNameKeptBesideTheUsersBold",
            [](StoreImage& s) { s.set(Setting::DefaultFontName, "DejaVu Serif"); },
            [](::PreferencesDialog* setup) {
                // The user goes first, so the chooser is confirmed before the other computer
                // stores DejaVu Serif. Bold alone differs from the start, so Done must write -1
                // for it and leave the new name.
                chooseFont(setup, [](DefaultFontDialog* chooser) {
                    QTest::mouseClick(chooser->boldBox, Qt::LeftButton);
                });
            },
            [](StoreImage& s) { s.set(Setting::DefaultFontBold, -1); }},
        PreferencesElsewhereCase{"TheUsersFontSizeOverTheOthers",
                                 [](StoreImage& s) { s.set(Setting::DefaultFontSize, 14.0f); },
                                 [](::PreferencesDialog* setup) {
                                     chooseFont(setup, [](DefaultFontDialog* chooser) {
                                         // From 9 the user goes to 10 and the other computer to
                                         // 14; both changed the record, so 10 is stored.
                                         clickEntry(chooser->sizeList, "10");
                                     });
                                 },
                                 [](StoreImage& s) { s.set(Setting::DefaultFontSize, 10.0f); }},
        PreferencesElsewhereCase{"NothingChangedKeepsEveryChangeOfTheOther",
                                 [](StoreImage& s) {
                                     // The dialog still shows the older values of these five
                                     // records, and Done must not write them back.
                                     s.set(Setting::ListForeColor, 0x00FF0000)
                                         .set(Setting::ToolbarSize, 1)
                                         .set(Setting::ToolbarHints, 0)
                                         .set(Setting::DefaultFontItalic, -1)
                                         .set(Setting::DefaultBackColor, 0x0080FFFF);
                                 },
                                 [](::PreferencesDialog*) {}, [](StoreImage&) {}},
        PreferencesElsewhereCase{
            "AChoiceTakenBackIsNoChange", [](StoreImage& s) { s.set(Setting::ShowLogo, 0); },
            [](::PreferencesDialog* setup) {
                // Ends as it began, so it counts as no change and the other computer's 0 stays.
                // What matters is the value at Done, not that the box was clicked; the toolbar
                // size is the user's one real change.
                setup->showLogoBox->setChecked(false);
                setup->showLogoBox->setChecked(true);
                setup->toolbarSizeButtons.value(store::ToolbarSize::Small)->setChecked(true);
            },
            [](StoreImage& s) { s.set(Setting::ToolbarSize, 1); }}),
    [](const ::testing::TestParamInfo<PreferencesElsewhereCase>& param) {
        return std::string(param.param.name);
    });

// After Apply, what the dialog stored is what a later change is told from: a
// change the other computer makes between Apply and Done stays too.
TEST_F(PreferencesTest, ApplyThenDoneKeepsAChangeMadeElsewhereBetweenThem) {
    start();
    ::PreferencesDialog* setup = openPreferences();
    setup->autoSaveBox->setChecked(false);
    // Apply stores 0 for AutoSave and makes it the value later changes are told from. The box
    // still says 0 at Done, so the other computer's -1 stays; compared with the value at opening,
    // 0 would be written again.
    apply(setup);
    changeAsOtherComputer(m_folder.path(), [](StoreImage& s) {
        s.set(Setting::AutoSave, -1).set(Setting::RedisplayNotes, 0);
    });
    setup->toolbarHintsBox->setChecked(false);
    QTest::mouseClick(setup->doneButton, Qt::LeftButton);
    settle();
    EXPECT_EQ(storedSetting(Setting::AutoSave), -1) << "the user's Apply was overtaken";
    EXPECT_EQ(storedSetting(Setting::RedisplayNotes), 0);
    EXPECT_EQ(storedSetting(Setting::ToolbarHints), 0);
}

// A value the boxes cannot show is stored as they show it, unless another
// computer stored that record while the dialog was open: then its value stays,
// beside the boxes' value for the records nobody touched.
TEST_F(PreferencesTest, AValueTheDialogCannotShowGivesWayToAnotherComputersChange) {
    // The boxes stand for -1 or 0, so a stored 1 fits neither; size 3 and font size 0 cannot be
    // shown either. The other computer then replaces two of the four records, leaving AutoSave and
    // the font size untouched.
    start(earlierRun()
              .set(Setting::ShowLogo, 1)
              .set(Setting::AutoSave, 1)
              .set(Setting::ToolbarSize, 3)
              .set(Setting::DefaultFontSize, 0.0f));
    ::PreferencesDialog* setup = openPreferences();
    ASSERT_NE(setup, nullptr);
    changeAsOtherComputer(m_folder.path(), [](StoreImage& s) {
        s.set(Setting::ShowLogo, -1).set(Setting::ToolbarSize, 1);
    });
    StoreImage expected = stored();
    // These two take what the dialog shows: AutoSave goes from 1 to 0, and the font size becomes
    // that of the sample, read here while the dialog is still open.
    expected.set(Setting::AutoSave, 0)
        .set(Setting::DefaultFontSize, float(setup->noteSample->font().pointSizeF()));
    QTest::mouseClick(setup->doneButton, Qt::LeftButton);
    settle();

    EXPECT_EQ(m_boxes.count(), 0);
    EXPECT_EQ(preferenceRecords(stored()), preferenceRecords(expected));
}

// The user's own choice on a box over a value it cannot show is the user's,
// whatever another computer stored.
TEST_F(PreferencesTest, TickingABoxOverAValueItCannotShowStoresTheTick) {
    start(earlierRun().set(Setting::ShowLogo, 1));
    ::PreferencesDialog* setup = openPreferences();
    ASSERT_NE(setup, nullptr);
    // Unlike the test above, the user acts on the record itself. The stored values go from 1 to
    // the other computer's 0, and Apply must then write -1 for the tick.
    setup->showLogoBox->setChecked(true);
    changeAsOtherComputer(m_folder.path(), [](StoreImage& s) { s.set(Setting::ShowLogo, 0); });
    apply(setup);
    EXPECT_EQ(storedSetting(Setting::ShowLogo), -1);
}

} // namespace
