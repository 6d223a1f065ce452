/*
 * Drives the find window as a user would, by typing, arrows, Enter, double clicks, F3 and Ctrl+F,
 * and checks which notes it lists and which note opens with which text selected. Every test starts
 * from the same four notes in two categories, so the expected rows and offsets depend on the exact
 * texts in SetUp. Most follow one path: open the window, type words, compare the rows, then open a
 * row and look at the pad. Some change the store's files first, so that the list meets notes that
 * are unreadable or gone.
 */
#include "notes_fixture.h"

#include "commands/command_map.h"
#include "control_center/control_center_window.h"
#include "notes/find_window.h"
#include "notes/note_texts.h"
#include "notes/note_window.h"
#include "notes/open_note.h"
#include "platform/loaded_windows.h"
#include "platform/text_box.h"
#include "support/control_center_controls.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

using namespace test_support;

namespace {

// Notes in both categories, as an earlier run left them (Windows-1252 bytes).
class FindWindowTest : public NotesTest {
protected:
    // The base set-up comes first because the calls after it work on the fixture's store. The
    // notes get the ids {1, 0}, {1, 1}, {2, 0} and {2, 1} in this order, and the tests use those
    // numbers.
    void SetUp() override {
        NotesTest::SetUp();
        setAutoSave(false);
        // A hex escape runs on to the first character that is not a hex digit, so a letter from a
        // to f straight after \xe9 would be swallowed by it.
        addNote(1, {.title = "Groceries", .text = "milk\r\nCaf\xe9 au lait\r\nbread"});
        addNote(1, {.title = "R\xe9sum\xe9", .text = "Send the CV to Anna"});
        addNote(2, {.title = "Trip", .text = "Book the train to Z\xfcrich\r\nPack the MAP"});
        addNote(2, {.title = "Counting", .text = "one two One\r\nthree one"});
        settle();
    }

    // Null when no find window is loaded, which the tests also use to check that it has closed.
    FindWindow* findWindow() const { return platform::findLoadedWindow<FindWindow>(kFindCaption); }
    FindWindow* openFindWindow() {
        runCommand(Command::Find);
        settle();
        FindWindow* window = findWindow();
        // ASSERT_NE returns without a value and cannot be used in a function that returns one, so
        // callers check the pointer again before using it.
        EXPECT_NE(window, nullptr);
        return window;
    }
    // What the list shows, row by row: "category | title | line".
    static QStringList rows(const FindWindow* window) {
        QStringList shown;
        for (int k = 0; k < window->foundList->topLevelItemCount(); ++k) {
            const QTreeWidgetItem* item = window->foundList->topLevelItem(k);
            shown << item->text(FindWindow::CategoryColumn) + " | " +
                         item->text(FindWindow::TitleColumn) + " | " +
                         item->text(FindWindow::LineColumn);
        }
        return shown;
    }
    static void type(FindWindow* window, const QString& words) {
        window->wordsBox->setFocus();
        // With the old words selected, the first key replaces them instead of adding to them.
        window->wordsBox->selectAll();
        QTest::keyClicks(window->wordsBox, words);
        settle();
    }
    // Goes by the caption of the open pads; null means that no note of that title is open.
    NoteWindow* padOf(const QString& title) const {
        for (NoteWindow* pad : pads()) {
            if (pad->windowTitle() == title)
                return pad;
        }
        return nullptr;
    }
    // Qt gives a line break in a selection as U+2029, so this compares plainly only for matches
    // within one line.
    static QString selected(const NoteWindow* pad) {
        return pad->textBox->textCursor().selectedText();
    }
};

// Case and accents do not count, and a note must hold all the words, though not on one line:
// "zurich map" finds Trip by its two lines and shows the first, while "train milk" finds nothing
// because the words are in different notes. "resume" matches only a title, and the row then shows
// the text's first line.
TEST_F(FindWindowTest, ListsEveryCategorysNotesAsTheWordsAreTyped) {
    FindWindow* window = openFindWindow();
    ASSERT_NE(window, nullptr);
    const struct {
        QString words;
        QStringList rows;
    } cases[] = {
        {"LAIT", {"Category 1 | Groceries | Café au lait"}},
        {"cafe", {"Category 1 | Groceries | Café au lait"}},
        {"zurich map", {"Home | Trip | Book the train to Zürich"}},
        {"the",
         {"Category 1 | Résumé | Send the CV to Anna", "Home | Trip | Book the train to Zürich"}},
        {"resume", {"Category 1 | Résumé | Send the CV to Anna"}},
        {"train milk", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        type(window, c.words);
        EXPECT_EQ(rows(window), c.rows) << c.words.toStdString();
    }
}

TEST_F(FindWindowTest, AnOpenNoteIsSearchedWithItsUnsavedTyping) {
    OpenNote({1, 0});
    settle();
    NoteWindow* pad = padOf("Groceries");
    ASSERT_NE(pad, nullptr);
    pad->textBox->selectAll();
    QTest::keyClicks(pad->textBox, "butter and eggs");
    // Checked before the search: had the typing been saved already, the rows below would not show
    // that the open box is searched.
    ASSERT_TRUE(pad->holdsUnsavedTyping());

    FindWindow* window = openFindWindow();
    ASSERT_NE(window, nullptr);
    type(window, "eggs");
    EXPECT_EQ(rows(window), QStringList{"Category 1 | Groceries | butter and eggs"});
    // This word was in the text typed over, so a row here would mean that the old text was
    // searched.
    type(window, "lait");
    EXPECT_EQ(rows(window), QStringList{});
}

// A text file that cannot be read (a folder in its place) leaves the note found
// by its title, and takes nothing from the others.
TEST_F(FindWindowTest, ADamagedStoreIsSearchedForWhatCanBeRead) {
    // Pad1.1 holds the text of Résumé. The file has to go first, as a folder cannot be made under
    // a name in use.
    ASSERT_TRUE(QFile::remove(path("Pad1.1")));
    ASSERT_TRUE(QDir(m_folder.path()).mkdir("Pad1.1"));
    FindWindow* window = openFindWindow();
    ASSERT_NE(window, nullptr);
    type(window, "resume");
    // The line column is empty because there is no text to take a line from.
    EXPECT_EQ(rows(window), QStringList{"Category 1 | Résumé | "});
    type(window, "anna");
    EXPECT_EQ(rows(window), QStringList{});
    type(window, "lait");
    EXPECT_EQ(rows(window), QStringList{"Category 1 | Groceries | Café au lait"});
}

TEST_F(FindWindowTest, EnterOpensTheFirstNoteFoundWithItsMatchSelected) {
    FindWindow* window = openFindWindow();
    ASSERT_NE(window, nullptr);
    type(window, "lait cafe");
    QTest::keyClick(window->wordsBox, Qt::Key_Return);
    settle();
    NoteWindow* pad = padOf("Groceries");
    ASSERT_NE(pad, nullptr);
    // The parentheses keep the macro from taking the comma inside the braces as one between its
    // arguments.
    EXPECT_EQ(pad->noteId(), (store::NoteId{1, 0}));
    // "Café" comes before "lait": the first match in the text is selected.
    EXPECT_EQ(pad->textBox->selStart(), 6);
    // The start of 6 is the four letters of "milk" and its line break, which counts 2.
    EXPECT_EQ(selected(pad), "Café");
    // The find window stays for the next note.
    EXPECT_NE(findWindow(), nullptr);
}

TEST_F(FindWindowTest, TheArrowsInTheWordsPickTheNoteEnterOpens) {
    FindWindow* window = openFindWindow();
    ASSERT_NE(window, nullptr);
    type(window, "the");
    ASSERT_EQ(window->foundList->topLevelItemCount(), 2);
    // Enter alone would open the first row, Résumé. Down moves the choice to Trip while the words
    // box keeps its text.
    QTest::keyClick(window->wordsBox, Qt::Key_Down);
    EXPECT_EQ(window->wordsBox->text(), "the");
    QTest::keyClick(window->wordsBox, Qt::Key_Return);
    settle();
    ASSERT_EQ(pads().size(), 1);
    EXPECT_EQ(pads().first()->windowTitle(), "Trip");
    EXPECT_EQ(selected(pads().first()), "the");
}

TEST_F(FindWindowTest, ADoubleClickOpensTheNoteClicked) {
    FindWindow* window = openFindWindow();
    ASSERT_NE(window, nullptr);
    type(window, "the");
    ASSERT_EQ(window->foundList->topLevelItemCount(), 2);
    QTreeWidgetItem* second = window->foundList->topLevelItem(1);
    // The row's rectangle is only dependable once the window has been shown and laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // A double click is a click and a second press, as a person makes it.
    const QPoint at = window->foundList->visualItemRect(second).center();
    // The viewport receives an item view's mouse events, and visualItemRect gives its rectangle in
    // the viewport's coordinates.
    QTest::mouseClick(window->foundList->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(window->foundList->viewport(), Qt::LeftButton, {}, at);
    settle();
    EXPECT_EQ(padOf("Résumé"), nullptr);
    NoteWindow* pad = padOf("Trip");
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->noteId(), (store::NoteId{2, 0}));
    // "Book " takes 5 characters, so "the" starts at 5.
    EXPECT_EQ(pad->textBox->selStart(), 5);
    EXPECT_EQ(selected(pad), "the");
}

// A note deleted or moved since it was listed is not opened: the list is taken
// afresh, and no window is made for a note that is not there.
TEST_F(FindWindowTest, ANoteGoneSinceItWasListedIsNotOpened) {
    FindWindow* window = openFindWindow();
    ASSERT_NE(window, nullptr);
    type(window, "one");
    // The row listed here stands for note {2, 1}, the number that the changes below take away.
    ASSERT_EQ(rows(window), QStringList{"Home | Counting | one two One"});
    // Another computer deleted Trip: Counting moved up to its number.
    for (const char* file : {"Pad2.0", "2.0"})
        ASSERT_TRUE(QFile::remove(path(file)));
    // The renames need the removals before them, since QFile::rename does not overwrite an
    // existing file.
    ASSERT_TRUE(QFile::rename(path("Pad2.1"), path("Pad2.0")));
    ASSERT_TRUE(QFile::rename(path("2.1"), path("2.0")));
    // The titles and the count have to agree with the moved files: Counting is now note 0 and the
    // category holds one note.
    changeStore([](StoreImage& store) {
        store.setNoteTitle({2, 0}, "Counting");
        store.setNoteTitle({2, 1}, "");
        store.setNoteCount(2, 1);
    });
    QTest::keyClick(window->wordsBox, Qt::Key_Return);
    settle();
    EXPECT_TRUE(pads().isEmpty());
    // Trying to open the old number must not create a text file for it either.
    EXPECT_FALSE(QFile::exists(path("Pad2.1")));
    // The row reads as before but now stands for {2, 0}; rows show no number, so only the next
    // Enter can tell.
    ASSERT_EQ(rows(window), QStringList{"Home | Counting | one two One"});
    // Listed afresh, Enter opens it under its new number.
    QTest::keyClick(window->wordsBox, Qt::Key_Return);
    settle();
    ASSERT_EQ(pads().size(), 1);
    EXPECT_EQ(pads().first()->noteId(), (store::NoteId{2, 0}));
    EXPECT_EQ(selected(pads().first()), "one");
}

TEST_F(FindWindowTest, F3InTheNoteGoesToTheNextMatchAndRoundAgain) {
    FindWindow* window = openFindWindow();
    ASSERT_NE(window, nullptr);
    type(window, "ONE");
    QTest::keyClick(window->foundList, Qt::Key_Return);
    settle();
    NoteWindow* pad = padOf("Counting");
    ASSERT_NE(pad, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(pad));
    // The matches start at 0, 8 and 19: "one two One" is 11 long, its break 2, and "three " 6.
    // Enter selected the first, so F3 goes to 8, then 19, then round to 0 and on to 8.
    EXPECT_EQ(pad->textBox->selStart(), 0);
    // "one two One\r\nthree one": the breaks count 2, as the box counts them.
    for (const int start : {8, 19, 0, 8}) {
        QTest::keyClick(pad->textBox, Qt::Key_F3);
        settle();
        EXPECT_EQ(pad->textBox->selStart(), start);
        EXPECT_EQ(pad->textBox->selLength(), 3);
    }
    // F3 does not change the text.
    EXPECT_EQ(pad->textBox->text(), "one two One\r\nthree one");
    EXPECT_FALSE(pad->isUnsaved());
}

TEST_F(FindWindowTest, CtrlFInTheListAndInANoteAndTheEditMenuOpenOneFindWindow) {
    QTest::keyPress(noteList(m_cc), Qt::Key_Control);
    QTest::keyClick(noteList(m_cc), Qt::Key_F, Qt::ControlModifier);
    QTest::keyRelease(noteList(m_cc), Qt::Key_Control);
    settle();
    ASSERT_NE(findWindow(), nullptr);
    // Closed so that the window found after the next Ctrl+F must have been opened from the note.
    findWindow()->close();
    settle();
    ASSERT_EQ(findWindow(), nullptr);

    OpenNote({1, 1});
    settle();
    NoteWindow* pad = padOf("Résumé");
    ASSERT_NE(pad, nullptr);
    QTest::keyPress(pad->textBox, Qt::Key_Control);
    QTest::keyClick(pad->textBox, Qt::Key_F, Qt::ControlModifier);
    QTest::keyRelease(pad->textBox, Qt::Key_Control);
    settle();
    ASSERT_NE(findWindow(), nullptr);
    // The F of the shortcut must not be typed into the note.
    EXPECT_EQ(pad->textBox->text(), "Send the CV to Anna");

    // A find window is already loaded here, so both menu items have to use that one; a count of 2
    // or 3 would mean that they made their own.
    menuItem(m_cc, "mnuFFind")->trigger();
    menuItem(m_cc, "mnuFind")->trigger();
    settle();
    EXPECT_EQ(platform::loadedWindowsOf<FindWindow>().size(), 1);
}

} // namespace
