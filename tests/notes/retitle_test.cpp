/*
 * Works the retitling dialog, which the Rename command opens over the selected notes and which
 * walks them as a queue. Each test stores notes, selects some, and passes rename() a function that
 * acts on the dialog while it is up; results are then read from the list, the store, the open
 * windows and the selection. Notes that were applied or passed over leave the selection, while
 * those still in the queue keep it. The later tests change the store as another computer would
 * between showing a note and pressing Apply, and check whose change wins.
 */
#include "notes_fixture.h"

#include "commands/command_map.h"
#include "control_center/control_center_window.h"
#include "notes/note_window.h"
#include "notes/open_note.h"
#include "notes/retitle_dialog.h"
#include "platform/loaded_windows.h"
#include "platform/tab_strip.h"
#include "platform/text_box.h"
#include "support/control_center_controls.h"
#include "support/modal_dialogs.h"
#include "support/other_computer.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <filesystem>

using namespace test_support;

namespace NoteRecord = store::NoteRecord;

namespace {

class RetitleTest : public NotesTest {
protected:
    // Leaves category c on show, because select() and listed() work on the rows of whichever
    // category the list displays.
    void addNotes(int c, const QList<QByteArray>& titles) {
        for (const QByteArray& title : titles)
            addNote(c, {.title = title});
        categoryTabs(m_cc)->selectTab(c);
        settle();
    }
    void select(const QList<int>& notes) {
        noteList(m_cc)->clearSelection();
        for (const int k : notes)
            noteList(m_cc)->item(k)->setSelected(true);
    }
    QStringList listed() const {
        QStringList items;
        for (int k = 0; k < noteList(m_cc)->count(); ++k)
            items << noteList(m_cc)->item(k)->text();
        return items;
    }
    // Runs Rename; `act` works the dialog while it is up.
    void rename(const std::function<void(RetitleDialog*)>& act) {
        // Proves that the steps ran. If the dialog never came up, `act` would not be called and
        // the checks inside it would be passed over in silence.
        bool shown = false;
        // This has to be set up before the command runs, because the dialog is modal and the steps
        // must work it from inside the command. Closing a dialog that `act` left open lets the
        // command finish.
        test_support::whenModalShows<RetitleDialog>([&](RetitleDialog* dialog) {
            shown = true;
            act(dialog);
            // Whatever the steps left open is closed as its close box does.
            if (dialog->isVisible())
                dialog->reject();
        });
        runCommand(Command::Rename);
        settle();
        EXPECT_TRUE(shown) << "the retitling dialog did not show";
    }
    // Types the title as key presses, so the box's limit on length applies as it does for a user.
    // Setting the text directly is used only to empty the box.
    static void retype(RetitleDialog* dialog, const QString& title) {
        dialog->titleBox->setText(QString());
        QTest::keyClicks(dialog->titleBox, title);
    }
};

TEST_F(RetitleTest, WalksTheSelectionWithApplyAndNext) {
    addNotes(1, {"A", "B", "C", "D"});
    // Note 1 is left out on purpose: the queue is A, C, D, so after A the dialog must jump over B.
    select({0, 2, 3});
    rename([&](RetitleDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Renaming Dederuv...");
        EXPECT_EQ(dialog->promptLabel->text(), "Please enter a new title below.");
        EXPECT_EQ(dialog->titleBox->text(), "A");
        EXPECT_TRUE(dialog->nextButton->isEnabled());

        retype(dialog, "Apples");
        dialog->applyButton->click();
        EXPECT_EQ(dialog->titleBox->text(), "C");
        EXPECT_TRUE(dialog->nextButton->isEnabled());

        // Next passes over C without storing anything, so its title is still "C" in the final
        // lists.
        dialog->nextButton->click();
        EXPECT_EQ(dialog->titleBox->text(), "D");
        EXPECT_FALSE(dialog->nextButton->isEnabled()) << "the last note cannot be passed over";

        retype(dialog, "Dates");
        dialog->applyButton->click();
        EXPECT_FALSE(dialog->isVisible()) << "the dialog closes when the queue is empty";
    });
    // The list and the stored titles are checked separately, as a title could reach one without
    // the other.
    EXPECT_EQ(listed(), (QStringList{"Apples", "B", "C", "Dates"}));
    EXPECT_EQ(stored().noteTitles(1), (QList<QByteArray>{"Apples", "B", "C", "Dates"}));
    EXPECT_TRUE(m_cc->selectedNotes().isEmpty()) << "C, passed over, is deselected too";
    // The attribute file's caption follows only at the window's next save.
    EXPECT_EQ(storedNoteAttribute({1, 0}, NoteRecord::PadCaption), "A");
}

TEST_F(RetitleTest, EscapeKeepsWhatWasAppliedAndLeavesTheRestSelected) {
    addNotes(1, {"A", "B", "C"});
    select({0, 1, 2});
    rename([&](RetitleDialog* dialog) {
        retype(dialog, "Apples");
        // Return goes to the title box, not to the button, and must still apply the title and
        // bring up B.
        QTest::keyClick(dialog->titleBox, Qt::Key_Return);
        EXPECT_EQ(dialog->titleBox->text(), "B") << "Enter presses Apply";
        QTest::keyClick(dialog->titleBox, Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible());
    });
    EXPECT_EQ(stored().noteTitles(1), (QList<QByteArray>{"Apples", "B", "C"}));
    // A was applied and has left the selection. B was on show and C still waiting when Escape
    // came, so both stay selected.
    EXPECT_EQ(m_cc->selectedNotes(), (QList<store::NoteId>{{1, 1}, {1, 2}}));
}

TEST_F(RetitleTest, EmptyTitleIsRefusedAndOneNoteHasNoNext) {
    addNotes(1, {"A", "B"});
    select({1});
    rename([&](RetitleDialog* dialog) {
        // With a single note the queue has nothing after it, so Next is disabled from the start.
        EXPECT_FALSE(dialog->nextButton->isEnabled());
        dialog->titleBox->setText(QString());
        // Apply on an empty box neither closes the dialog nor moves on, and it puts the focus back
        // into the box. rename() then rejects the dialog, which leaves the note selected under its
        // old title.
        dialog->applyButton->click();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(dialog->titleBox->hasFocus());
    });
    EXPECT_EQ(stored().noteTitles(1), (QList<QByteArray>{"A", "B"}));
    EXPECT_EQ(m_cc->selectedNotes(), (QList<store::NoteId>{{1, 1}}));
}

// A title in UTF-8 shows in the dialog as it reads, and a new one pasted in any
// script is the list's, the record's and the open window's, as far as 95 bytes
// of it fit; the window's next save gives its caption record the same.
TEST_F(RetitleTest, TitlesInAnyScriptAreShownAndKept) {
    // The mark that flags a stored title as UTF-8. It is in the stored bytes but in none of the
    // texts shown.
    const QByteArray mark = "\xEF\xBB\xBF";
    const QString greek = QString::fromUtf8("\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7");
    addNotes(1, {mark + greek.toUtf8(), "B"});
    OpenNote({1, 0});
    settle();
    NoteWindow* pad = pads().first();
    ASSERT_EQ(pad->windowTitle(), greek);
    // Five letters of two bytes each and a space: 6 characters, 11 bytes.
    const QString arabic = QString::fromUtf8("\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 ");
    select({0});
    rename([&](RetitleDialog* dialog) {
        EXPECT_EQ(dialog->titleBox->text(), greek);
        // The whole old title is selected so that the paste replaces it; otherwise the old letters
        // would use up part of the 95 bytes.
        dialog->titleBox->selectAll();
        // Eleven bytes a time: eight of them fit, and three letters of the ninth
        // (6 of the 7 bytes left).
        QApplication::clipboard()->setText(arabic.repeated(9));
        dialog->titleBox->paste();
        // Eight repeats take 88 bytes and three letters 6 more, 94 in all. A fourth letter would
        // make 96, so the cut falls between whole characters and one byte stays unused.
        EXPECT_EQ(dialog->titleBox->text(), arabic.repeated(8) + arabic.left(3));
        dialog->applyButton->click();
    });
    const QString title = arabic.repeated(8) + arabic.left(3);
    EXPECT_EQ(listed().at(0), title);
    // The stored title is 97 bytes, 3 of the mark and 94 of the title, so the mark does not count
    // towards the 95.
    EXPECT_EQ(stored().noteTitles(1).at(0), mark + title.toUtf8());
    EXPECT_EQ(pad->windowTitle(), title);
    // Stands for the window's next save. Until then the caption record lags behind the new title.
    pad->writeNote(store::kShowAgain);
    EXPECT_EQ(storedNoteAttribute({1, 0}, NoteRecord::PadCaption), mark + title.toUtf8());
}

TEST_F(RetitleTest, TitleBoxTakesNinetyFiveCharacters) {
    addNotes(1, {"A"});
    select({0});
    const QString long95(95, 'x');
    rename([&](RetitleDialog* dialog) {
        // In plain letters one character is one byte, so the limit of 95 bytes shows as 95
        // characters.
        retype(dialog, long95 + "y");
        EXPECT_EQ(dialog->titleBox->text(), long95) << "the 96th character is not taken";
        dialog->applyButton->click();
    });
    // A title that fits in Latin-1 is stored without the UTF-8 mark.
    EXPECT_EQ(storedNoteTitle({1, 0}), long95.toLatin1());
}

TEST_F(RetitleTest, OpenWindowTakesTheNewCaptionAndTwinTitlesStayApart) {
    // The same title for notes 0 and 1 of Category 1 and note 0 of Home.
    addNotes(2, {"Same"});
    addNotes(1, {"Same", "Same"});
    // Three windows with the same caption are up, two from one category and one from another. The
    // retitling has to find its window by note id, since the caption would fit all three.
    OpenNote({1, 0});
    OpenNote({1, 1});
    OpenNote({2, 0});
    settle();
    // The windows' activation moved the Control Center to Home.
    categoryTabs(m_cc)->selectTab(1);
    select({1});
    rename([&](RetitleDialog* dialog) {
        retype(dialog, "Other");
        dialog->applyButton->click();
    });
    // Each entry joins the id and the caption, such as "1.1 Other", so a new caption on the wrong
    // twin would show. Sorting makes the order of pads() irrelevant.
    QStringList captions;
    for (const NoteWindow* pad : pads())
        captions << QString("%1.%2 %3")
                        .arg(pad->noteId().category)
                        .arg(pad->noteId().note)
                        .arg(pad->windowTitle());
    captions.sort();
    EXPECT_EQ(captions, (QStringList{"1.0 Same", "1.1 Other", "2.0 Same"}));
    EXPECT_EQ(stored().noteTitles(1), (QList<QByteArray>{"Same", "Other"}));
    EXPECT_EQ(stored().noteTitles(2), (QList<QByteArray>{"Same"}));
}

TEST_F(RetitleTest, TitleTheStoreRefusesChangesNothing) {
    addNotes(1, {"A", "B"});
    OpenNote({1, 0});
    settle();
    // A folder where the note title file belongs cannot be written as a file.
    std::filesystem::remove(path("Category.1").toStdString());
    // The file had to be removed first, because a directory cannot be created under the name of an
    // existing file.
    std::filesystem::create_directory(path("Category.1").toStdString());
    select({0, 1});
    rename([&](RetitleDialog* dialog) {
        retype(dialog, "Apples");
        dialog->applyButton->click();
        EXPECT_EQ(dialog->titleBox->text(), "Apples") << "the note stays at the head of the queue";
    });
    ASSERT_EQ(m_boxes.count(), 1);
    EXPECT_EQ(m_boxes.last().text,
              "The new title of the note \"A\" could not be stored in Dederuv's folder.");
    // The list, the window's caption and the selection all keep their old state, so none of them
    // may run ahead of a store that refuses the title.
    EXPECT_EQ(listed(), (QStringList{"A", "B"}));
    EXPECT_EQ(pads().first()->windowTitle(), "A");
    EXPECT_EQ(m_cc->selectedNotes(), (QList<store::NoteId>{{1, 0}, {1, 1}}));
}

// Another computer changes the store while the dialog is up, between showing note
// B and Apply: a change of B itself is kept and told, any other is kept beside
// the new title.
struct RetitleElsewhereCase {
    // Used as the end of the test's name, so it must be unique among the cases and hold only
    // letters, digits or underscores.
    const char* name;
    // Row of the one selected note, which is also its number in category 1 before the change.
    int selected;
    std::function<void(StoreImage&)> change;
    // True when the change leaves the selected note itself alone, so that the new title "Bananas"
    // is stored. When false, a message is expected instead.
    bool retitled;
    // The titles of category 1 at the end, in order, with the other computer's change included.
    QList<QByteArray> titles;
};

class RetitleElsewhereTest : public RetitleTest,
                             public ::testing::WithParamInterface<RetitleElsewhereCase> {};

TEST_P(RetitleElsewhereTest, KeepsTheOtherComputersChange) {
    const RetitleElsewhereCase& c = GetParam();
    addNotes(1, {"A", "B", "C"});
    select({c.selected});
    // Read before the change, since the message must name the note by the title the user saw, not
    // by the one now in the store.
    const QString shown = listed()[c.selected];
    StoreImage changed;
    rename([&](RetitleDialog* dialog) {
        EXPECT_EQ(dialog->titleBox->text(), shown);
        changeAsOtherComputer(m_folder.path(), c.change);
        // A snapshot of the store between the other computer's change and Apply. A refused title
        // must leave the whole store equal to it, not just the titles.
        changed = stored();
        retype(dialog, "Bananas");
        dialog->applyButton->click();
        EXPECT_FALSE(dialog->isVisible()) << "the only note left the queue";
    });
    EXPECT_TRUE(m_cc->selectedNotes().isEmpty());
    if (c.retitled) {
        EXPECT_EQ(m_boxes.count(), 0);
        EXPECT_EQ(stored().noteTitles(1), c.titles);
        return;
    }
    ASSERT_EQ(m_boxes.count(), 1);
    EXPECT_EQ(m_boxes.last().text,
              QString("The note \"%1\" was changed on another computer meanwhile, so its new "
                      "title was not stored and the note stays as the other computer left it.")
                  .arg(shown));
    EXPECT_EQ(stored(), changed) << "the store is as the other computer left it";
    EXPECT_EQ(stored().noteTitles(1), c.titles);
    // After ANoteBeforeItDeleted the store holds only B and C, with C as number 1, while row 1 of
    // the list still reads "B".
    EXPECT_EQ(listed()[c.selected], shown) << "the list is left to follow the folder";
}

INSTANTIATE_TEST_SUITE_P(
    OtherComputer, RetitleElsewhereTest,
    ::testing::Values(RetitleElsewhereCase{"ItsTitleChanged",
                                           1,
                                           [](StoreImage& s) {
                                               s.setNoteTitle({1, 1}, "Blueberries");
                                           },
                                           false,
                                           {"A", "Blueberries", "C"}},
                      RetitleElsewhereCase{
                          "ItsCaptionChanged",
                          1,
                          [](StoreImage& s) {
                              // Only the caption record changes and the title stays "B". That
                              // alone counts as a change of the note, so the new title is refused.
                              s.setNoteAttribute({1, 1}, NoteRecord::PadCaption, "Blueberries");
                          },
                          false,
                          {"A", "B", "C"}},
                      // C moves down into B's number: a title there, but another note's.
                      RetitleElsewhereCase{"ANoteBeforeItDeleted",
                                           1,
                                           [](StoreImage& s) {
                                               deleteNoteInImage(s, {1, 0});
                                           },
                                           false,
                                           {"B", "C"}},
                      // The title record of a deleted last note stays: only the count tells.
                      RetitleElsewhereCase{"ItWasTheLastAndDeleted",
                                           2,
                                           [](StoreImage& s) {
                                               deleteNoteInImage(s, {1, 2});
                                           },
                                           false,
                                           {"A", "B"}},
                      RetitleElsewhereCase{"AnotherNoteRetitled",
                                           1,
                                           [](StoreImage& s) {
                                               // The change touches note 0 only, so both titles
                                               // must survive: "Apricots" from the other computer
                                               // and "Bananas" from here.
                                               s.setNoteTitle({1, 0}, "Apricots");
                                           },
                                           true,
                                           {"Apricots", "Bananas", "C"}},
                      RetitleElsewhereCase{"AnotherNoteAdded",
                                           1,
                                           [](StoreImage& s) { s.addNote(1, {.title = "Dates"}); },
                                           true,
                                           {"A", "Bananas", "C", "Dates"}}),
    [](const ::testing::TestParamInfo<RetitleElsewhereCase>& param) {
        return std::string(param.param.name);
    });

// Told of one note, the dialog goes on with the next; a title changed before the
// dialog opened is the one it shows.
TEST_F(RetitleTest, AChangeElsewhereLeavesTheNoteAndGoesOnWithTheNext) {
    addNotes(1, {"A", "B", "C"});
    select({0, 1});
    // This change comes before the dialog opens, so it is no conflict: the dialog starts from
    // "Apricots".
    changeAsOtherComputer(m_folder.path(), [](StoreImage& s) {
        s.setNoteTitle({1, 0}, "Apricots");
    });
    rename([&](RetitleDialog* dialog) {
        EXPECT_EQ(dialog->titleBox->text(), "Apricots") << "the title the folder holds";
        // The second change comes while "Apricots" is on show, so applying "Almonds" is refused
        // and "Avocados" stays.
        changeAsOtherComputer(m_folder.path(), [](StoreImage& s) {
            s.setNoteTitle({1, 0}, "Avocados");
        });
        retype(dialog, "Almonds");
        dialog->applyButton->click();
        EXPECT_EQ(m_boxes.count(), 1);
        // The message names the title the dialog showed, not the newer "Avocados".
        EXPECT_TRUE(m_boxes.last().text.contains("\"Apricots\""))
            << m_boxes.last().text.toStdString();
        // A failing ASSERT leaves only this lambda; rename() still closes the dialog and finishes.
        ASSERT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->titleBox->text(), "B");
        retype(dialog, "Bananas");
        dialog->applyButton->click();
    });
    // Still the one box about note 0: B had not been changed elsewhere, so its new title was
    // stored without a message.
    EXPECT_EQ(m_boxes.count(), 1);
    EXPECT_EQ(stored().noteTitles(1), (QList<QByteArray>{"Avocados", "Bananas", "C"}));
}

// The note's own window here stores its caption at each save; a save while the
// dialog is up is no change from elsewhere.
TEST_F(RetitleTest, ASaveOfTheNotesOwnWindowIsNoChangeFromElsewhere) {
    addNotes(1, {"A", "B"});
    // As a retitle leaves it until the window's next save.
    changeStore([](StoreImage& s) { s.setNoteAttribute({1, 1}, NoteRecord::PadCaption, "Old"); });
    OpenNote({1, 1});
    settle();
    // value(0) gives a null pointer when no window is open, where first() would need a list that
    // is not empty. The assertion below then reports it.
    NoteWindow* window = pads().value(0);
    ASSERT_NE(window, nullptr);
    categoryTabs(m_cc)->selectTab(1);
    select({1});
    rename([&](RetitleDialog* dialog) {
        // The save turns the caption record from "Old" into "B" while the dialog is up. The same
        // record changed by another computer makes the title refused, so the dialog has to tell a
        // save made here from a foreign one.
        window->writeNote(store::kShowAgain);
        ASSERT_EQ(storedNoteAttribute({1, 1}, NoteRecord::PadCaption), "B");
        retype(dialog, "Bananas");
        dialog->applyButton->click();
    });
    EXPECT_EQ(m_boxes.count(), 0);
    EXPECT_EQ(stored().noteTitles(1), (QList<QByteArray>{"A", "Bananas"}));
    EXPECT_EQ(window->windowTitle(), "Bananas");
}

} // namespace
