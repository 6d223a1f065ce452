/*
 * Works the modal dialog that a click on the first panel of a note's status bar opens, and checks
 * what it leaves behind in that note and its neighbours. Each test arms a callback with
 * whenModalShows before it clicks, since the callback is what picks in the dialog and closes it.
 * Afterwards come the text box's look, the title, the unsaved mark and the auto-save timer. Stored
 * attributes follow when the note's window becomes active again, so backToTheNote runs before the
 * store is read.
 */
#include "notes_fixture.h"

#include "control_center/control_center_window.h"
#include "notes/note_font_dialog.h"
#include "notes/note_window.h"
#include "notes/open_note.h"
#include "platform/colors.h"
#include "platform/loaded_windows.h"
#include "platform/picture_box.h"
#include "platform/status_bar.h"
#include "platform/text_box.h"
#include "platform/timer.h"
#include "store/note_files.h"
#include "store/settings.h"
#include "support/control_center_controls.h"
#include "support/font_list_keys.h"
#include "support/modal_dialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace test_support;

namespace NoteRecord = store::NoteRecord;
using test_support::StoredNote;

namespace {

constexpr std::uint32_t kBlack = 0x00000000;
constexpr std::uint32_t kBlue = 0x00FF0000;

// Two notes open, as their files left them.
class FontsBoxTest : public NotesTest {
protected:
    // Auto-save is off and the timer is stopped once both notes are open, so a timer found enabled
    // later was started by what the test did.
    void SetUp() override {
        NotesTest::SetUp();
        setAutoSave(false);
        addNote(1, {.title = "Groceries", .fontName = "DejaVu Serif", .bold = true});
        addNote(1, {.title = "Plants", .left = 6000});
        OpenNote({1, 0});
        OpenNote({1, 1});
        settle();
        m_groceries = FindOpenNote("Groceries", {1, 0});
        m_plants = FindOpenNote("Plants", {1, 1});
        ASSERT_TRUE(m_groceries && m_plants);
        autoSaveTimer(m_cc)->setEnabled(false);
    }

    // A click on a panel of the note's status bar, as the user makes it: in
    // the note's window, which is active.
    static void clickPanel(NoteWindow* pad, int panel) {
        pad->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(pad));
        // Panels count from 1 while the list counts from 0: panel 1 is panels.at(0). The list
        // holds the labels in the order of the status bar's children, so a label put in ahead of
        // them would shift the numbers.
        const QList<QLabel*> panels = pad->statusBar->findChildren<QLabel*>();
        QTest::mouseClick(panels.at(panel - 1), Qt::LeftButton);
    }

    // The window manager gives the note the focus back once the dialog is gone:
    // the note becomes active again, which saves it.
    static void backToTheNote(NoteWindow* pad) {
        settle();
        pad->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(pad));
        settle();
    }

    static void clickSize(NoteFontDialog* box, const QString& size) {
        QListWidgetItem* item = box->sizeList->findItems(size, Qt::MatchExactly).value(0);
        ASSERT_NE(item, nullptr);
        // visualItemRect is in viewport coordinates, so the click goes to the viewport and not to
        // the list widget around it.
        QTest::mouseClick(box->sizeList->viewport(), Qt::LeftButton, {},
                          box->sizeList->visualItemRect(item).center());
    }

    // A note's look as its text box has it, not as stored. The comparison takes in all six fields,
    // so it also catches a change to one the test did not touch.
    struct Look {
        QString family;
        double size;
        bool bold;
        bool italic;
        std::uint32_t fore;
        std::uint32_t back;
        bool operator==(const Look&) const = default;
    };
    static Look lookOf(const NoteWindow* pad) {
        const QFont font = pad->textBox->font();
        return {font.family(),
                font.pointSizeF(),
                font.bold(),
                font.italic(),
                platform::foreColor(pad->textBox),
                platform::backColor(pad->textBox)};
    }

    // Never null inside a test body: a failed ASSERT in SetUp keeps googletest from running the
    // body.
    NoteWindow* m_groceries = nullptr;
    NoteWindow* m_plants = nullptr;
};

} // namespace

TEST_F(FontsBoxTest, OkGivesOnlyTheClickedNoteTheSamplesFontAndColours) {
    const Look plantsBefore = lookOf(m_plants);
    // The checks inside the callback are silently skipped if the dialog never opens; this flag
    // turns that into a failure.
    bool shown = false;
    test_support::whenModalShows<NoteFontDialog>([&](NoteFontDialog* box) {
        shown = true;
        EXPECT_EQ(box->windowTitle(), "Fonts...");
        // While the dialog is up, the note's window wears another caption and captionHolder keeps
        // the real title. The title has to be back before the note is saved, which is why the
        // stored PadCaption is checked below too.
        EXPECT_EQ(m_groceries->windowTitle(), "Adjusting Font Settings...");
        EXPECT_EQ(m_plants->windowTitle(), "Plants");
        EXPECT_EQ(box->captionHolder->text(), "Groceries");
        EXPECT_EQ(box->fontNameBox->text(), "DejaVu Serif");
        EXPECT_EQ(box->fontSizeBox->text(), "12");
        EXPECT_TRUE(box->boldBox->isChecked());
        EXPECT_TRUE(box->italicBox->isChecked());
        EXPECT_EQ(platform::backColor(box->sampleBox), 0x0080FFFFu);
        QTest::mouseClick(box->backColorSwatches.at(10), Qt::LeftButton); // black background
        QTest::mouseClick(box->textColorSwatches.at(4), Qt::LeftButton);  // blue text
        clickSize(box, "9.5");
        EXPECT_EQ(box->fontSizeBox->text(), "9.5");
        QTest::mouseClick(box->boldBox, Qt::LeftButton);
        QTest::mouseClick(box->okButton, Qt::LeftButton);
    });
    clickPanel(m_groceries, 1);
    backToTheNote(m_groceries);
    ASSERT_TRUE(shown);

    // The size picked was 9.5 and the dialog showed it so, but the note ends up with 10, and 10 is
    // also what gets stored.
    EXPECT_EQ(lookOf(m_groceries), (Look{"DejaVu Serif", 10, false, true, kBlue, kBlack}));
    EXPECT_EQ(lookOf(m_plants), plantsBefore);
    EXPECT_EQ(m_groceries->windowTitle(), "Groceries");
    // Marked for the auto-save even with the auto-save option off.
    EXPECT_EQ(m_groceries->unsavedLabel->text(), "SaveMe!");
    // An untouched note reads SaveNeeded, the one the dialog worked on reads SaveMe! even after
    // its save on activation, and the tick below turns that into Needed.
    EXPECT_EQ(m_plants->unsavedLabel->text(), "SaveNeeded");
    EXPECT_TRUE(autoSaveTimer(m_cc)->enabled());

    // Its save on becoming active stores them, with its title.
    EXPECT_EQ(storedNoteAttribute({1, 0}, NoteRecord::PadBackColor), kBlack);
    EXPECT_EQ(storedNoteAttribute({1, 0}, NoteRecord::PadForeColor), kBlue);
    EXPECT_EQ(storedNoteAttribute({1, 0}, NoteRecord::PadFontSize), 10.0f);
    EXPECT_EQ(storedNoteAttribute({1, 0}, NoteRecord::PadFontBold), 0);
    EXPECT_EQ(storedNoteAttribute({1, 0}, NoteRecord::PadCaption), "Groceries");
    EXPECT_EQ(storedNoteAttribute({1, 1}, NoteRecord::PadBackColor), plantsBefore.back);
    // The auto-save tick writes the note once more, keeping what is stored.
    ASSERT_TRUE(autoSaveTimer(m_cc)->tickNow());
    settle();
    EXPECT_EQ(storedNoteAttribute({1, 0}, NoteRecord::PadBackColor), kBlack);
    EXPECT_EQ(storedNoteAttribute({1, 0}, NoteRecord::PadFontSize), 10.0f);
    EXPECT_EQ(m_groceries->unsavedLabel->text(), "Needed");
}

TEST_F(FontsBoxTest, CancelEscapeAndTheCloseBoxChangeNothingButMarkTheNote) {
    const struct {
        const char* name;
        std::function<void(NoteFontDialog*)> close;
    } ways[] = {
        {"Cancel", [](NoteFontDialog* b) { QTest::mouseClick(b->cancelButton, Qt::LeftButton); }},
        {"Escape", [](NoteFontDialog* b) { QTest::keyClick(b->fontList, Qt::Key_Escape); }},
        {"Escape in the sample",
         [](NoteFontDialog* b) { QTest::keyClick(b->sampleBox, Qt::Key_Escape); }},
        {"close box", [](NoteFontDialog* b) { b->close(); }},
    };
    const Look before = lookOf(m_groceries);
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        // The pass before left the note marked and the timer running; without this reset the
        // checks at the end would hold even if a way of closing did neither.
        m_groceries->setUnsaved(false);
        autoSaveTimer(m_cc)->setEnabled(false);
        test_support::whenModalShows<NoteFontDialog>([&](NoteFontDialog* box) {
            QTest::mouseClick(box->backColorSwatches.at(10), Qt::LeftButton);
            clickSize(box, "20");
            way.close(box);
        });
        clickPanel(m_groceries, 1);
        settle();
        EXPECT_TRUE(platform::loadedWindowsOf<NoteFontDialog>().isEmpty());
        EXPECT_EQ(lookOf(m_groceries), before);
        EXPECT_EQ(m_groceries->windowTitle(), "Groceries");
        EXPECT_EQ(m_groceries->unsavedLabel->text(), "SaveMe!");
        EXPECT_TRUE(autoSaveTimer(m_cc)->enabled());
    }
}

// The name is shown in fontNameBox although the list has no row for it. OK after a change of
// colour alone must hand back that name and not one from the list.
TEST_F(FontsBoxTest, AFontTheSystemLacksIsShownByItsNameAndKept) {
    m_plants->setFontName("Lettera Antica 1997");
    test_support::whenModalShows<NoteFontDialog>([](NoteFontDialog* box) {
        EXPECT_EQ(box->fontNameBox->text(), "Lettera Antica 1997");
        EXPECT_TRUE(box->fontList->findItems("Lettera Antica 1997", Qt::MatchExactly).isEmpty());
        QTest::mouseClick(box->textColorSwatches.at(5), Qt::LeftButton);
        QTest::mouseClick(box->okButton, Qt::LeftButton);
    });
    clickPanel(m_plants, 1);
    backToTheNote(m_plants);
    EXPECT_EQ(m_plants->fontName(), "Lettera Antica 1997");
    EXPECT_EQ(storedNoteAttribute({1, 1}, NoteRecord::PadFontName), "Lettera Antica 1997");
    EXPECT_EQ(storedNoteAttribute({1, 1}, NoteRecord::PadForeColor), 0x000000FFu);
}

// Each pass starts from a font the list does not hold and from 12 points, so a change to either
// shows. A case with points at 0 picks a font and must leave the size at 12; the others pick a
// size and must leave the font name.
TEST_F(FontsBoxTest, AFontOrSizeChosenWithTheKeyboardIsTakenAsAClickTakesIt) {
    for (const test_support::FontListKeys& keys : test_support::fontListKeys()) {
        SCOPED_TRACE(keys.name);
        m_groceries->setFontName("Lettera Antica 1997");
        m_groceries->setFontSize(12);
        QString chosen;
        test_support::whenModalShows<NoteFontDialog>(
            [&](NoteFontDialog* box) { chosen = test_support::chooseWithKeys(box, keys); });
        clickPanel(m_groceries, 1);
        backToTheNote(m_groceries);
        ASSERT_FALSE(chosen.isEmpty());
        if (keys.points == 0) {
            EXPECT_EQ(m_groceries->fontName(), chosen);
            EXPECT_EQ(m_groceries->fontSize(), 12.0f);
        } else {
            EXPECT_EQ(m_groceries->fontName(), "Lettera Antica 1997");
            EXPECT_EQ(m_groceries->fontSize(), float(keys.points));
        }
    }
}

// The decoy bears the title that a note's window wears while the dialog works for it, and was
// opened ahead of that note. A dialog that looked for its note by window title could take the
// decoy, so the decoy's title and look are checked after both Cancel and OK.
TEST_F(FontsBoxTest, ANoteTitledAsTheDialogsCaptionIsLeftAlone) {
    // Loaded before the window the dialog works for.
    addNote(1, {.title = "Adjusting Font Settings..."});
    addNote(1, {.title = "Seeds"});
    OpenNote({1, 2});
    OpenNote({1, 3});
    settle();
    NoteWindow* decoy = FindOpenNote("Adjusting Font Settings...", {1, 2});
    NoteWindow* seeds = FindOpenNote("Seeds", {1, 3});
    ASSERT_TRUE(decoy && seeds);
    const Look decoyBefore = lookOf(decoy);
    const Look seedsBefore = lookOf(seeds);
    // Cancel has to come first: it expects the background from before the loop, which the OK pass
    // replaces with black.
    const struct {
        const char* name;
        std::function<void(NoteFontDialog*)> close;
        bool applied;
    } ways[] = {
        {"Cancel", [](NoteFontDialog* b) { QTest::mouseClick(b->cancelButton, Qt::LeftButton); },
         false},
        {"OK", [](NoteFontDialog* b) { QTest::mouseClick(b->okButton, Qt::LeftButton); }, true},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        test_support::whenModalShows<NoteFontDialog>([&](NoteFontDialog* box) {
            EXPECT_EQ(box->captionHolder->text(), "Seeds");
            QTest::mouseClick(box->backColorSwatches.at(10), Qt::LeftButton); // black background
            way.close(box);
        });
        clickPanel(seeds, 1);
        backToTheNote(seeds);
        EXPECT_EQ(seeds->windowTitle(), "Seeds");
        EXPECT_EQ(platform::backColor(seeds->textBox), way.applied ? kBlack : seedsBefore.back);
        EXPECT_EQ(decoy->windowTitle(), "Adjusting Font Settings...");
        EXPECT_EQ(lookOf(decoy), decoyBefore);
    }
}

TEST_F(FontsBoxTest, TheCreationPanelOpensNothing) {
    int opened = 0;
    test_support::whenModalShows<NoteFontDialog>([&](NoteFontDialog* box) {
        ++opened;
        box->close();
    });
    clickPanel(m_groceries, 2);
    QTest::qWait(50);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(m_groceries->unsavedLabel->text(), "SaveNeeded");
    EXPECT_FALSE(autoSaveTimer(m_cc)->enabled());
    // A dialog shown after all is closed by the waiting callback.
    clickPanel(m_groceries, 1);
    // The same callback answers this click, which shows that the 0 above came from the panel and
    // not from a callback that was not listening.
    EXPECT_EQ(opened, 1);
}
