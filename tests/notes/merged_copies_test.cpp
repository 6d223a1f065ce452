#include "notes_fixture.h"

#include "control_center/control_center_window.h"
#include "notes/follow_store.h"
#include "platform/colors.h"
#include "platform/tab_strip.h"
#include "store/note_files.h"
#include "store/settings.h"
#include "support/control_center_controls.h"
#include "support/other_computer.h"

#include <QFileInfo>
#include <QListWidget>
#include <QMenuBar>
#include <QTest>

#include <functional>
#include <ostream>
#include <utility>

using namespace test_support;
namespace NoteRecord = store::NoteRecord;
namespace Setting = store::Setting;

namespace {

// The name Syncthing gives the version of `file` it sets aside.
QString syncthingCopyOf(const QString& file) {
    const auto dot = file.lastIndexOf('.');
    return file.left(dot) + ".sync-conflict-20270104-101500-ABCDEF7" + file.mid(dot);
}

// What both computers changed while apart, and the files an engine met in two
// versions: this computer's version stays in each file, the other's is set aside.
struct Clash {
    std::function<void(StoreImage&)> here;
    std::function<void(StoreImage&)> there;
    QStringList files;
};

void leaveAsEngine(StoreImage& store, const Clash& clash) {
    StoreImage other = store;
    clash.there(other);
    clash.here(store);
    for (const QString& file : clash.files)
        store.setFile(syncthingCopyOf(file), other.file(file));
}

} // namespace

// A conflict copy of a store file other than a note's text is merged record by
// record when it arrives while the program runs: the Control Center shows the
// result and the user is told once, in words, what was kept.
struct MergedCopy {
    const char* name;
    Clash clash;
    QString firstTab;
    QStringList listed;
    std::function<void(const StoreImage&)> expectStored;
    QStringList told;
};

void PrintTo(const MergedCopy& c, std::ostream* out) {
    *out << c.name;
}

class MergedCopiesTest : public FollowingNotesTest,
                         public ::testing::WithParamInterface<MergedCopy> {
protected:
    QStringList told() const {
        QStringList texts;
        for (const platform::MessageBoxRequest& box : m_boxes.shown())
            texts << box.text;
        return texts;
    }
};

TEST_P(MergedCopiesTest, AreMergedShownAndToldOnce) {
    const MergedCopy& c = GetParam();
    m_boxes.clear();
    changeAsOtherComputer(m_folder.path(),
                          [&](StoreImage& store) { leaveAsEngine(store, c.clash); });

    // The watcher tells within a moment; nothing here asks it to look.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_boxes.count() == c.told.size(); }, 2000))
        << told().join("\n").toStdString();
    EXPECT_EQ(told(), c.told);
    EXPECT_TRUE(QTest::qWaitFor([&] { return listed() == c.listed; }, 2000))
        << listed().join("|").toStdString();
    EXPECT_EQ(categoryTabs(m_cc)->tabCaption(1), c.firstTab);
    const StoreImage now = stored();
    c.expectStored(now);
    for (const QString& file : c.clash.files)
        EXPECT_FALSE(now.hasFile(syncthingCopyOf(file))) << file.toStdString();

    // Each copy once: the next look finds nothing more to merge or tell.
    FollowStoreChanges();
    settle();
    EXPECT_EQ(told(), c.told);
    EXPECT_EQ(stored(), now);
}

const QStringList kThreeNotes = {"Groceries", "Errands", "Books"};
// 46 characters: beside "Desk" and the separator it does not fit a title record.
const QByteArray kLongTitle = "Letters to answer before the end of the month";

INSTANTIATE_TEST_SUITE_P(
    Cases, MergedCopiesTest,
    ::testing::Values(
        MergedCopy{"CategoryRetitledOnBoth",
                   {[](StoreImage& s) { s.setCategoryTitle(1, "Desk"); },
                    [](StoreImage& s) { s.setCategoryTitle(1, "Office"); },
                    {kCategoryTitleFile}},
                   "Desk / Office",
                   kThreeNotes,
                   [](const StoreImage& s) {
                       EXPECT_EQ(s.categoryTitle(1), "Desk / Office");
                       EXPECT_EQ(s.categoryTitle(2), "Home");
                   },
                   {"A category was retitled on two computers at once. Its title now holds both "
                    "titles, \"Desk / Office\": retitle it to the one you want."}},
        MergedCopy{"CategoryRetitledOnBothTooLongForBoth",
                   {[](StoreImage& s) { s.setCategoryTitle(1, "Desk"); },
                    [](StoreImage& s) { s.setCategoryTitle(1, kLongTitle); },
                    {kCategoryTitleFile}},
                   "Desk",
                   kThreeNotes,
                   [](const StoreImage& s) { EXPECT_EQ(s.categoryTitle(1), "Desk"); },
                   {"The category \"Desk\" was retitled on two computers at once. It keeps this "
                    "title; the other computer titled it \"" +
                    QString(kLongTitle) + "\"."}},
        // A retitle writes the note's caption and its entry in the title list;
        // the other computer also chose another font for it.
        MergedCopy{
            "NoteRetitledAndRestyledOnBoth",
            {[](StoreImage& s) {
                 s.setNoteAttribute({1, 0}, NoteRecord::PadCaption, "Shopping")
                     .setNoteTitle({1, 0}, "Shopping");
             },
             [](StoreImage& s) {
                 s.setNoteAttribute({1, 0}, NoteRecord::PadCaption, "Market")
                     .setNoteTitle({1, 0}, "Market")
                     .setNoteAttribute({1, 0}, NoteRecord::PadFontName, "DejaVu Sans Mono");
             },
             {test_support::noteAttributeFileName({1, 0}), noteTitleFileName(1)}},
            "Category 1",
            {"Shopping", "Errands", "Books", "Market (conflict copy)"},
            [](const StoreImage& s) {
                EXPECT_EQ(s.noteCount(1), 4);
                EXPECT_EQ(s.noteAttribute({1, 0}, NoteRecord::PadCaption), "Shopping");
                EXPECT_EQ(s.noteAttribute({1, 0}, NoteRecord::PadFontName), "DejaVu Serif");
                EXPECT_EQ(s.noteText({1, 0}), "milk");
                EXPECT_EQ(s.noteAttribute({1, 3}, NoteRecord::PadCaption),
                          "Market (conflict copy)");
                EXPECT_EQ(s.noteText({1, 3}), "milk");
            },
            {"Another computer's version of a note, which the sync engine had set aside, is now "
             "the note \"Market (conflict copy)\" in the category \"Category 1\".",
             "The note \"Shopping\" had its font or colors changed on two computers at once. "
             "What only one computer changed is taken; where both changed the same, the program "
             "folder's is kept."}},
        // One computer changed the list colour, the other too and also hid the
        // menu bar.
        MergedCopy{
            "SettingsChangedOnBoth",
            {[](StoreImage& s) { s.set(Setting::ListBackColor, 0x00FFE0E0); },
             [](StoreImage& s) {
                 s.set(Setting::ListBackColor, 0x00E0FFE0).set(Setting::ShowMenus, 0);
             },
             {kSettingsFile}},
            "Category 1",
            kThreeNotes,
            [](const StoreImage& s) {
                EXPECT_EQ(s.setting(Setting::ListBackColor), 0x00FFE0E0u);
                EXPECT_EQ(s.setting(Setting::ShowMenus), 0);
                EXPECT_EQ(s.setting(Setting::DefaultFontName), "DejaVu Sans");
            },
            {"Preferences were changed on two computers at once. Each one that only one "
             "computer changed is taken; where both changed the same ones (the list colors), "
             "the values in the program folder are kept."}}),
    [](const ::testing::TestParamInfo<MergedCopy>& param) {
        return std::string(param.param.name);
    });

// Another computer's preferences that arrive, by a plain sync or a conflict
// copy's merge, are put into force: the Control Center shows them at once.
TEST_F(MergedCopiesTest, SettingsThatArriveAreShownInTheControlCenter) {
    m_cc->show();
    settle();
    ASSERT_TRUE(m_cc->menuBar()->isVisible());
    changeAsOtherComputer(m_folder.path(), [](StoreImage& store) {
        store.set(Setting::ShowMenus, 0).set(Setting::ListBackColor, 0x00E0FFE0);
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return !m_cc->menuBar()->isVisible(); }, 2000));
    EXPECT_EQ(platform::backColor(noteList(m_cc)), 0x00E0FFE0u);
}
