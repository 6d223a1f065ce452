/*
 * Runs the commands that act on the selected notes: the time and date stamps, View and Delete.
 * Stamps go into the windows of selected notes that are open, at the caret, and the locale and
 * clock are fixed so that their text is known. Deleting renumbers the notes that remain, so those
 * tests compare titles, texts, captions, file names, the list and the open windows, which must all
 * agree on the new numbers. The last group changes the store as another computer while the delete
 * question is up and checks that only the notes the list showed are deleted.
 */
#include "notes_fixture.h"

#include "commands/command_map.h"
#include "control_center/control_center_window.h"
#include "notes/note_window.h"
#include "notes/open_note.h"
#include "notes/stamp_notes.h"
#include "platform/clock.h"
#include "platform/loaded_windows.h"
#include "platform/locale_names.h"
#include "platform/tab_strip.h"
#include "platform/text_box.h"
#include "store/store_change.h"
#include "support/control_center_controls.h"
#include "support/other_computer.h"

#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTextCursor>

#include <filesystem>
#include <fstream>
#include <utility>

using namespace test_support;

namespace NoteRecord = store::NoteRecord;
using test_support::StoredNote;
using test_support::StoreImage;

namespace {

// Notes titled by letter in category 1, the English names of days and months and
// the clock at 9:05 in the morning of Tuesday, 5 January 1999.
class SelectedNotesTest : public NotesTest {
protected:
    void SetUp() override {
        NotesTest::SetUp();
        // Names and time would otherwise follow the machine the tests run on. Single tests
        // override either one again before they run a command.
        platform::setNamesLocaleForTest(QLocale(QLocale::English, QLocale::UnitedStates));
        platform::setClockForTest(QDateTime(QDate(1999, 1, 5), QTime(9, 5)));
    }
    void TearDown() override {
        // The locale set for the names belongs to the whole program, so it is put back for the
        // tests that follow.
        platform::resetNamesLocale();
        NotesTest::TearDown();
    }

    // Each text carries its note's title, as in "text of B", so after a renumbering a test can
    // tell whose text landed under which number.
    void addNotes(const QList<QByteArray>& titles) {
        for (const QByteArray& title : titles)
            addNote(1, {.title = title, .text = "text of " + title});
        categoryTabs(m_cc)->selectTab(1);
        settle();
    }
    void select(const QList<int>& notes) {
        noteList(m_cc)->clearSelection();
        for (const int k : notes)
            noteList(m_cc)->item(k)->setSelected(true);
    }
    // Finds a window by its caption: the first match, or null when no open window has it. Tests
    // that use it need titles that differ.
    NoteWindow* window(const QString& title) const {
        for (NoteWindow* pad : pads()) {
            if (pad->windowTitle() == title)
                return pad;
        }
        return nullptr;
    }
    // Takes the title from the list row and looks up the window by it. The list must therefore be
    // showing category 1, as addNotes() leaves it, and row `note` must exist.
    NoteWindow* open(int note) {
        OpenNote({1, note});
        settle();
        return window(noteList(m_cc)->item(note)->text());
    }
    QStringList listed() const {
        QStringList items;
        for (int k = 0; k < noteList(m_cc)->count(); ++k)
            items << noteList(m_cc)->item(k)->text();
        return items;
    }
};

TEST_F(SelectedNotesTest, StampsFormatTimeAndDateWithTheLocalesNames) {
    struct Case {
        QTime time;
        const char* stamp;
    };
    // The cases sit at the edges of the 12-hour clock: midnight and half past noon both read 12,
    // the hour has no leading zero and the minutes have two digits.
    for (const Case& c : {Case{QTime(9, 5), "9:05 AM"}, Case{QTime(0, 0), "12:00 AM"},
                          Case{QTime(12, 30), "12:30 PM"}, Case{QTime(23, 59), "11:59 PM"}})
        EXPECT_EQ(timeStampText(QDateTime(QDate(1999, 1, 5), c.time)), c.stamp);
    EXPECT_EQ(dateStampText(QDateTime(QDate(1999, 1, 5), QTime(9, 5))), "Tuesday, Jan 5 1999");
    EXPECT_EQ(dateStampText(QDateTime(QDate(2026, 12, 22), QTime(9, 5))), "Tuesday, Dec 22 2026");

    // Only the names of the day and month follow the locale. The order of the parts and the comma
    // stay as in English.
    platform::setNamesLocaleForTest(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(dateStampText(QDateTime(QDate(1999, 1, 5), QTime(9, 5))), "Dienstag, Jan. 5 1999");
    EXPECT_EQ(dateStampText(QDateTime(QDate(2026, 3, 21), QTime(9, 5))), "Samstag, März 21 2026");
}

// A stamp in the user's language goes into the note and its file as it reads:
// German in Windows-1252, Japanese as UTF-8 after the mark.
TEST_F(SelectedNotesTest, StampsInTheUsersLanguageAreStoredAsTheyRead) {
    struct Case {
        QLocale locale;
        Command command;
        // What the note shows, as UTF-8 bytes; `stored` holds the bytes expected in its text file.
        const char* stamp;
        QByteArray stored;
    };
    // The German letter takes two bytes in `stamp` and one in `stored`, as Windows-1252 has it. In
    // the last case the literal is split after the mark because a hex escape runs on as long as
    // hex digits follow, so the 9 of "9:05" would be read as part of it.
    const Case cases[] = {
        {QLocale(QLocale::German, QLocale::Germany), Command::DateStamp,
         "Samstag, M\xC3\xA4rz 21 2026", "Samstag, M\xE4rz 21 2026"},
        {QLocale(QLocale::Japanese, QLocale::Japan), Command::DateStamp,
         "\xE5\x9C\x9F\xE6\x9B\x9C\xE6\x97\xA5, 3\xE6\x9C\x88 21 2026",
         "\xEF\xBB\xBF\xE5\x9C\x9F\xE6\x9B\x9C\xE6\x97\xA5, 3\xE6\x9C\x88 21 2026"},
        {QLocale(QLocale::Japanese, QLocale::Japan), Command::TimeStamp,
         "9:05 \xE5\x8D\x88\xE5\x89\x8D",
         "\xEF\xBB\xBF"
         "9:05 \xE5\x8D\x88\xE5\x89\x8D"},
    };
    // Moves the clock to a Saturday in March, a month whose German name has a letter outside
    // ASCII. The time stays 9:05 for the time stamp.
    platform::setClockForTest(QDateTime(QDate(2026, 3, 21), QTime(9, 5)));
    addNotes({"A"});
    NoteWindow* a = open(0);
    ASSERT_TRUE(a);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stamp);
        platform::setNamesLocaleForTest(c.locale);
        // Emptied for each case, so the box and the file hold that one stamp and nothing from the
        // case before.
        a->textBox->setText("");
        select({0});
        runCommand(c.command);
        settle();
        EXPECT_EQ(a->textBox->text(), QString::fromUtf8(c.stamp));
        a->writeNote(store::kShowAgain);
        EXPECT_EQ(storedNoteText({1, 0}), c.stored);
    }
}

TEST_F(SelectedNotesTest, StampGoesInAtTheCaretOfEverySelectedOpenNote) {
    addNotes({"A", "B", "C"});
    NoteWindow* a = open(0);
    NoteWindow* c = open(2);
    ASSERT_TRUE(a && c);
    a->textBox->setText("one\r\ntwo");
    // "one" takes 3 characters and the line break counts 2, so "two" starts at 5.
    a->textBox->setSelStart(5); // the start of "two"
    // Selects "two", to show that the stamp goes in before a selection and does not overwrite it.
    a->textBox->setSelLength(3);
    c->textBox->setSelStart(0);
    // Raising each window moves the list's selection; every selected note is stamped.
    select({0, 1, 2});
    m_cc->activateWindow();
    runCommand(Command::TimeStamp);
    settle();

    EXPECT_EQ(a->textBox->text(), "one\r\n9:05 AMtwo") << "the selection is not replaced";
    // The caret ends up behind the stamp: 5 plus the 7 characters of "9:05 AM" is 12. In C it goes
    // from 0 to 7.
    EXPECT_EQ(a->textBox->selStart(), 12);
    EXPECT_EQ(c->textBox->text(), "9:05 AMtext of C");
    EXPECT_EQ(c->textBox->selStart(), 7);
    EXPECT_EQ(window("B"), nullptr) << "a closed note is not opened";

    // B is still closed, so the date stamp has no window to go into. Opening the note afterwards
    // shows that its stored text was not touched either.
    select({1});
    runCommand(Command::DateStamp);
    OpenNote({1, 1});
    settle();
    EXPECT_EQ(window("B")->textBox->text(), "text of B") << "a closed note is not stamped";
    EXPECT_EQ(m_boxes.count(), 0);
}

TEST_F(SelectedNotesTest, StampThatWouldPassTheLimitLeavesThatNoteAlone) {
    addNotes({"Long", "Short"});
    NoteWindow* full = open(0);
    NoteWindow* small = open(1);
    // 7 characters short of the limit, with a line break counting two.
    full->textBox->setText(QString(29000, 'x') + "\r\n" + QString(991, 'y'));
    select({0, 1});
    runCommand(Command::TimeStamp);
    // 29000 + 2 + 991 is 29993, and the 7 characters of the stamp bring it to 30000. The limit
    // itself is still allowed.
    EXPECT_EQ(full->textBox->textLength(), 30000) << "9:05 AM fills it exactly";
    EXPECT_EQ(m_boxes.count(), 0);

    full->textBox->setText(QString(29993, 'x'));
    // With two digits for the hour the stamp has 8 characters, so the same 29993 would become
    // 30001.
    platform::setClockForTest(QDateTime(QDate(1999, 1, 5), QTime(10, 5)));
    select({0, 1});
    runCommand(Command::TimeStamp);
    EXPECT_EQ(full->textBox->text(), QString(29993, 'x')) << "10:05 AM is one too many";
    // One box for the one note that had no room. The stamp is left out whole, not cut to fit.
    ASSERT_EQ(m_boxes.count(), 1);
    EXPECT_EQ(m_boxes.last().text,
              "This jotlet is to large.\r\nPlease remove some text and retry.");
    EXPECT_EQ(m_boxes.last().title, "Dederuv");
    EXPECT_EQ(m_boxes.last().buttons, platform::Buttons::Ok);
    EXPECT_TRUE(small->textBox->text().contains("10:05 AM")) << "the other note is stamped";
}

TEST_F(SelectedNotesTest, CtrlDInANoteStampsItOnceAndMarksItForTheAutoSave) {
    addNotes({"A"});
    NoteWindow* a = open(0);
    a->activateWindow();
    settle();
    a->textBox->moveCursor(QTextCursor::End);
    QTest::keyPress(a->textBox, Qt::Key_Control);
    // D is pressed and released twice while Ctrl stays down, and the text below still holds one
    // stamp. The events are not marked as auto-repeated, so ignoring repeats by that flag would
    // not be enough.
    QTest::simulateEvent(a->textBox, true, Qt::Key_D, Qt::ControlModifier, QString(), false);
    QTest::simulateEvent(a->textBox, false, Qt::Key_D, Qt::ControlModifier, QString(), false);
    QTest::simulateEvent(a->textBox, true, Qt::Key_D, Qt::ControlModifier, QString(), false);
    QTest::simulateEvent(a->textBox, false, Qt::Key_D, Qt::ControlModifier, QString(), false);
    QTest::keyRelease(a->textBox, Qt::Key_Control);
    settle();
    EXPECT_EQ(a->textBox->text(), "text of ATuesday, Jan 5 1999");
    // The stamp has to count as an edit, or the automatic save would not know that there is
    // something to store.
    EXPECT_EQ(a->unsavedLabel->text(), "SaveMe!");
    // T without Ctrl is a letter.
    QTest::keyClicks(a->textBox, "t");
    // Typed after Ctrl is released, so the letter goes in as text and no time stamp appears.
    EXPECT_EQ(a->textBox->text(), "text of ATuesday, Jan 5 1999t");
}

TEST_F(SelectedNotesTest, ViewOpensEverySelectedNoteThoughOpeningMovesTheSelection) {
    addNotes({"A", "B", "C", "D"});
    select({0, 2, 3});
    // Moves only the current row and leaves the three notes selected; a plain setCurrentRow could
    // replace the selection.
    noteList(m_cc)->setCurrentRow(3, QItemSelectionModel::NoUpdate);
    runCommand(Command::ViewCurrent);
    settle();
    QStringList titles;
    for (const NoteWindow* pad : pads())
        titles << pad->windowTitle();
    // The windows appear in list order although the current row is the last one, and B, which was
    // not selected, stays closed.
    EXPECT_EQ(titles, (QStringList{"A", "C", "D"}));
}

struct DeletionCase {
    const char* name;
    // How many notes to make, named from A onwards. The list of letters ends at E, so 5 is the
    // most.
    int notes;
    QList<int> selected;
    // Titles that remain, in order. The position of a title in this list is the number its note
    // must have afterwards.
    QList<QByteArray> left;
};

class DeletionTest : public SelectedNotesTest,
                     public ::testing::WithParamInterface<DeletionCase> {};

TEST_P(DeletionTest, LeavesTheOtherNotesNumberedInOrder) {
    const DeletionCase& c = GetParam();
    const QList<QByteArray> all = QList<QByteArray>{"A", "B", "C", "D", "E"}.mid(0, c.notes);
    addNotes(all);
    // Every note open, so windows both close and take new numbers.
    for (int k = 0; k < c.notes; ++k)
        open(k);
    // Selected only after the windows are open, because opening a window moves the list's
    // selection.
    select(c.selected);
    // The answer is queued before the command, as the question comes up while the command is
    // running.
    m_boxes.answerNext(platform::Answer::Ok);
    runCommand(Command::Delete);
    settle();

    ASSERT_EQ(m_boxes.count(), 1);
    EXPECT_EQ(m_boxes.last().text, "Are you shure you want to delete the selected Dederuv?");
    EXPECT_EQ(m_boxes.last().buttons, platform::Buttons::OkCancel);
    const StoreImage store = stored();
    EXPECT_EQ(store.noteCount(1), c.left.size());
    EXPECT_EQ(store.noteTitles(1), c.left);
    QStringList files;
    // Title, text and caption record must move together. With notes 1 and 2 of five deleted, D
    // goes from number 3 to 1 and E from 4 to 2, so files 1.1 and Pad1.1 must now be D's.
    for (int k = 0; k < c.left.size(); ++k) {
        EXPECT_EQ(store.noteText({1, k}), "text of " + c.left[k]) << k;
        EXPECT_EQ(store.noteAttribute({1, k}, NoteRecord::PadCaption), c.left[k]) << k;
        files << QString("1.%1").arg(k);
    }
    for (int k = 0; k < c.left.size(); ++k)
        files << QString("Pad1.%1").arg(k);
    // Compares the complete list of names, so a file left behind under an old number, such as
    // Pad1.4, fails the test too.
    EXPECT_EQ(store.noteFileNames(), files);
    // The title file goes with the last note: with every note deleted there must be no Category.1.
    EXPECT_EQ(store.hasFile("Category.1"), !c.left.isEmpty());

    QStringList expectedList;
    for (const QByteArray& title : c.left)
        expectedList << QString(title);
    EXPECT_EQ(listed(), expectedList);
    // The windows left show the notes left, under their new numbers.
    ASSERT_EQ(pads().size(), c.left.size());
    // Each window is found by its title and then asked for its number, so one that kept the old
    // number is caught even when the count is right.
    for (int k = 0; k < c.left.size(); ++k) {
        const NoteWindow* pad = window(c.left[k]);
        ASSERT_NE(pad, nullptr) << c.left[k].toStdString();
        EXPECT_EQ(pad->noteId().note, k);
        EXPECT_EQ(pad->noteId().category, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Deletions, DeletionTest,
    ::testing::Values(DeletionCase{"NotesOneAndTwoOfFive", 5, {1, 2}, {"A", "D", "E"}},
                      DeletionCase{"NotesZeroAndTwoOfFour", 4, {0, 2}, {"B", "D"}},
                      DeletionCase{"EveryNote", 3, {0, 1, 2}, {}},
                      DeletionCase{"TheLastNoteOnly", 4, {3}, {"A", "B", "C"}}),
    [](const ::testing::TestParamInfo<DeletionCase>& param) {
        return std::string(param.param.name);
    });

// Titles and texts in UTF-8 move down with their notes byte for byte, and the
// list and the windows show them as they read.
TEST_F(SelectedNotesTest, ADeleteRenumbersNotesInAnyScript) {
    const QByteArray mark = "\xEF\xBB\xBF";
    // "Old one" has no mark while the other three do. mid(3) below strips the mark and would cut
    // real letters from "Old one", but that note is the one deleted and its text is not compared.
    const QList<QByteArray> titles = {
        "Old one", mark + "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87",
        mark + "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E",
        mark + "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9 \xD7\xA9\xD7\x9C"};
    for (const QByteArray& title : titles)
        addNote(1, {.title = title, .text = mark + title.mid(3) + " \xE2\x82\xAC"});
    categoryTabs(m_cc)->selectTab(1);
    settle();
    const auto shown = [](const QByteArray& title) { return QString::fromUtf8(title.mid(3)); };
    NoteWindow* last = open(3);
    ASSERT_TRUE(last);
    select({0});
    m_boxes.answerNext(platform::Answer::Ok);
    runCommand(Command::Delete);
    settle();

    const StoreImage store = stored();
    EXPECT_EQ(store.noteTitles(1), titles.mid(1));
    // Note k now holds what was note k + 1, compared as raw bytes with the mark included.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(store.noteText({1, k}), mark + titles[k + 1].mid(3) + " \xE2\x82\xAC") << k;
        EXPECT_EQ(store.noteAttribute({1, k}, NoteRecord::PadCaption), titles[k + 1]) << k;
    }
    EXPECT_EQ(listed(), (QStringList{shown(titles[1]), shown(titles[2]), shown(titles[3])}));
    EXPECT_EQ(last->noteId().note, 2);
    EXPECT_EQ(last->windowTitle(), shown(titles[3]));
    last->textBox->moveCursor(QTextCursor::End);
    // Types into the moved window and saves, so the text must go to number 2 in the same encoding
    // and the title must stay as it was.
    QTest::keyClicks(last->textBox, "!");
    last->writeNote(store::kShowAgain);
    EXPECT_EQ(storedNoteText({1, 2}), mark + titles[3].mid(3) + " \xE2\x82\xAC!");
    EXPECT_EQ(storedNoteTitle({1, 2}), titles[3]);
}

TEST_F(SelectedNotesTest, MovedNoteWindowSavesToItsNewNumber) {
    addNotes({"A", "B", "C", "D", "E"});
    NoteWindow* e = open(4);
    select({1, 2});
    m_boxes.answerNext(platform::Answer::Ok);
    runCommand(Command::Delete);
    settle();
    // E was note 4, and two notes before it are gone.
    ASSERT_EQ(e->noteId().note, 2);
    e->textBox->setText("E moved down");
    e->close();
    settle();
    EXPECT_EQ(storedNoteText({1, 2}), "E moved down");
    // Closing the window must not write E back under its old number: no 1.4 or Pad1.4 may appear.
    EXPECT_EQ(stored().noteFileNames(),
              (QStringList{"1.0", "1.1", "1.2", "Pad1.0", "Pad1.1", "Pad1.2"}));
}

TEST_F(SelectedNotesTest, CancelOrAFileThatWillNotMoveChangesNothing) {
    addNotes({"A", "B", "C"});
    select({0});
    // The complete store before the question, so that Cancel is checked against everything and not
    // only the titles.
    const StoreImage before = stored();
    m_boxes.answerNext(platform::Answer::Cancel);
    runCommand(Command::Delete);
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(listed(), (QStringList{"A", "B", "C"}));

    // Something in the way of setting note B's text file aside.
    const std::filesystem::path blocker =
        path(QString::fromStdString(store::setAsideFileName("Pad1.1"))).toStdString();
    std::filesystem::create_directory(blocker);
    // The file inside keeps the folder from being empty, so neither moving a file onto it nor a
    // plain remove gets it out of the way.
    std::ofstream(blocker / "keep") << "x";
    // A is selected along with the blocked B. The checks below thus also show that A is kept when
    // the deletion fails at the other note.
    select({0, 1});
    m_boxes.clear();
    m_boxes.answerNext(platform::Answer::Ok);
    runCommand(Command::Delete);
    settle();
    // The question and then the failure, which names B as the note that could not be moved.
    ASSERT_EQ(m_boxes.count(), 2);
    EXPECT_TRUE(m_boxes.last().text.contains("\"B\"")) << m_boxes.last().text.toStdString();
    EXPECT_EQ(listed(), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(stored().noteTitles(1), (QList<QByteArray>{"A", "B", "C"}));
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(storedNoteText({1, k}), "text of " + QByteArray(1, char('A' + k)));
}

// Another computer changes the category while the question is up, with B and C
// of A, B, C and D selected: a selected note that is no longer the one the list
// showed under its number stays, and the rest of what the other computer did
// stays beside the deletion.
struct DeleteElsewhereCase {
    const char* name;
    // Runs on the store's image while the question is on screen, when the selection has been made
    // but nothing is deleted yet.
    std::function<void(StoreImage&)> change;
    // What the category holds afterwards: each title with the text it came with.
    QList<std::pair<QByteArray, QByteArray>> notes;
    // What the list shows at the end. It can differ from the store, as the other computer's
    // changes are not taken into the list here.
    QStringList listed;
    QString told; // the titles the user is told were left, or nothing
};

class DeleteElsewhereTest : public SelectedNotesTest,
                            public ::testing::WithParamInterface<DeleteElsewhereCase> {};

TEST_P(DeleteElsewhereTest, DeletesOnlyTheNotesTheListShowed) {
    const DeleteElsewhereCase& c = GetParam();
    addNotes({"A", "B", "C", "D"});
    select({1, 2});
    // While the question is up; the box that tells what was left comes after.
    m_boxes.whileShown([&, asked = false]() mutable {
        // The function runs for every box, and the message about the notes left is a second one.
        // The exchange gives false the first time and true afterwards, so the change is made just
        // once.
        if (!std::exchange(asked, true))
            changeAsOtherComputer(m_folder.path(), c.change);
    });
    m_boxes.answerNext(platform::Answer::Ok);
    runCommand(Command::Delete);
    settle();

    const StoreImage store = stored();
    ASSERT_EQ(store.noteCount(1), c.notes.size());
    QStringList files;
    for (int k = 0; k < c.notes.size(); ++k) {
        EXPECT_EQ(store.noteTitle({1, k}), c.notes[k].first) << k;
        // `second` is the letter the text was stored with. A note retitled "Blueberries" must
        // still have "text of B", which shows that title and text stayed together.
        EXPECT_EQ(store.noteText({1, k}), "text of " + c.notes[k].second) << k;
        files << QString("1.%1").arg(k) << QString("Pad1.%1").arg(k);
    }
    // The names were added in pairs, 1.0 and Pad1.0, then 1.1 and Pad1.1. Sorting puts those
    // starting with a digit first, as noteFileNames() gives them.
    files.sort();
    EXPECT_EQ(store.noteFileNames(), files);
    EXPECT_EQ(listed(), c.listed);
    // With nothing left behind there is no second box, only the question.
    if (c.told.isEmpty()) {
        EXPECT_EQ(m_boxes.count(), 1) << "the question only";
        return;
    }
    ASSERT_EQ(m_boxes.count(), 2);
    EXPECT_EQ(m_boxes.last().text, QString("These notes were changed on another computer "
                                           "meanwhile, so they were not deleted: %1.")
                                       .arg(c.told));
}

INSTANTIATE_TEST_SUITE_P(
    OtherComputer, DeleteElsewhereTest,
    ::testing::Values(DeleteElsewhereCase{"ASelectedNoteRetitled",
                                          [](StoreImage& s) {
                                              // B no longer has the title the list showed, so it
                                              // stays and only C is deleted. The list drops C too
                                              // but still reads "B".
                                              s.setNoteTitle({1, 1}, "Blueberries");
                                          },
                                          {{"A", "A"}, {"Blueberries", "B"}, {"D", "D"}},
                                          {"A", "B", "D"},
                                          "\"B\""},
                      // Every later note moved down: under B's and C's numbers are other notes.
                      DeleteElsewhereCase{"ANoteBeforeThemDeleted",
                                          [](StoreImage& s) {
                                              // Numbers 1 and 2 now belong to C and D. Going by
                                              // number alone would delete them, so both selected
                                              // notes are left and reported, and the list keeps
                                              // its four rows.
                                              deleteNoteInImage(s, {1, 0});
                                          },
                                          {{"B", "B"}, {"C", "C"}, {"D", "D"}},
                                          {"A", "B", "C", "D"},
                                          "\"B\", \"C\""},
                      // C's title record stays past the count; the count says it is gone.
                      DeleteElsewhereCase{"TheLastTwoDeleted",
                                          [](StoreImage& s) {
                                              // The higher number goes first, so the second
                                              // deletion still finds C under number 2. Of the
                                              // selected notes only B is left to delete, and C is
                                              // the one reported.
                                              deleteNoteInImage(s, {1, 3});
                                              deleteNoteInImage(s, {1, 2});
                                          },
                                          {{"A", "A"}},
                                          {"A", "C", "D"},
                                          "\"C\""},
                      DeleteElsewhereCase{
                          "ANoteAdded",
                          [](StoreImage& s) { s.addNote(1, {.title = "E", .text = "text of E"}); },
                          {{"A", "A"}, {"D", "D"}, {"E", "E"}},
                          {"A", "D"},
                          ""},
                      DeleteElsewhereCase{"AnotherNoteRetitled",
                                          [](StoreImage& s) {
                                              // D was not selected, so its new title is no
                                              // conflict: B and C go, and D moves from number 3 to
                                              // 1 as "Dates". The list still shows the old title.
                                              s.setNoteTitle({1, 3}, "Dates");
                                          },
                                          {{"A", "A"}, {"Dates", "D"}},
                                          {"A", "D"},
                                          ""}),
    [](const ::testing::TestParamInfo<DeleteElsewhereCase>& param) {
        return std::string(param.param.name);
    });

} // namespace
