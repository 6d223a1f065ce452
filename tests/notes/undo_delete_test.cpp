/*
 * Notes are deleted and brought back through the program's own commands, and the list, the stored
 * files and the kept-deletes folder are compared before and after. The helpers fill a category,
 * select rows, answer the confirmation and read files back, sharing the window in m_cc and the
 * recorded message boxes in m_boxes. The tests cover the order in which deletes return, a restart
 * in between, and a category that filled up meanwhile. A list row's number doubles as the note's
 * number within its category, so the list must be refreshed after notes are stored directly.
 */
#include "notes_fixture.h"

#include "commands/command_map.h"
#include "control_center/control_center_commands.h"
#include "control_center/control_center_window.h"
#include "notes/category_choice_dialog.h"
#include "notes/note_commands.h"
#include "platform/tab_strip.h"
#include "platform/toolbar.h"
#include "platform/twips.h"
#include "store/kept_deletes.h"
#include "support/control_center_controls.h"
#include "support/modal_dialogs.h"

#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include <filesystem>

using namespace test_support;

namespace {

// Notes with looks of their own, so that a note brought back shows it is whole.
StoredNote lookedNote(const QByteArray& title, int k) {
    // The numbers step with k so that notes in one category can be told apart: k = 2 gives left
    // 2300, width 3020, size 11, bold and not italic.
    return {.title = title,
            .text = "text of " + title + "\r\nsecond line",
            .top = 1000 + 100 * k,
            .left = 2000 + 150 * k,
            .width = 3000 + 10 * k,
            .height = 2500 + 20 * k,
            .backColor = store::Color(0x00102030 + k),
            .foreColor = store::Color(0x00405060 + k),
            .fontName = k % 2 ? "DejaVu Sans" : "DejaVu Serif",
            .fontSize = 9.0f + float(k),
            .bold = k % 2 == 0,
            .italic = k % 3 == 0};
}

class UndoDeleteTest : public NotesTest {
protected:
    void SetUp() override {
        NotesTest::SetUp();
        setAutoSave(false);
    }

    void addNotes(int category, const QList<QByteArray>& titles) {
        for (int k = 0; k < titles.size(); ++k)
            addNote(category, lookedNote(titles[k], k));
        m_cc->showStoredNotes();
        settle();
    }
    // Takes row positions as they stand now, which shift after each delete: with A gone from A, B,
    // C, row 1 is C.
    void select(const QList<int>& notes) {
        noteList(m_cc)->clearSelection();
        for (const int k : notes)
            noteList(m_cc)->item(k)->setSelected(true);
    }
    void deleteSelected() {
        // The answer is queued before the command runs, because the confirmation opens inside
        // runCommand.
        m_boxes.answerNext(platform::Answer::Ok);
        runCommand(Command::Delete);
        settle();
    }
    QStringList listed() const {
        QStringList items;
        for (int k = 0; k < noteList(m_cc)->count(); ++k)
            items << noteList(m_cc)->item(k)->text();
        return items;
    }
    QStringList selectedTitles() const {
        QStringList titles;
        for (const QListWidgetItem* item : noteList(m_cc)->selectedItems())
            titles << item->text();
        return titles;
    }
    // Both files of a note, byte for byte.
    QByteArray filesOf(store::NoteId id) const {
        // A file that cannot be opened reads as "(none)", which keeps a missing file distinct from
        // an empty one.
        const auto read = [this](const QString& name) {
            QFile file(path(name));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
        };
        return read(QString("%1.%2").arg(id.category).arg(id.note)) + "|" +
               read(QString("Pad%1.%2").arg(id.category).arg(id.note));
    }
    std::size_t keptFiles() const {
        const std::filesystem::path kept = path(store::kKeptDeletesFolder).toStdString();
        // directory_iterator throws on a folder that does not exist, so that case is counted as
        // zero first.
        if (!std::filesystem::exists(kept))
            return 0;
        return std::size_t(std::distance(std::filesystem::directory_iterator(kept),
                                         std::filesystem::directory_iterator()));
    }
    // The program ended and started again over the same folder.
    void restart() {
        // The old window goes before the new one is built, and the new one gets its commands,
        // second tab and position again before it is shown. Pointers taken from the old window,
        // such as a menu or its items, dangle afterwards.
        delete m_cc;
        m_cc = new ControlCenterWindow;
        registerControlCenterCommands(*m_cc);
        registerNoteCommands(*m_cc);
        connectControlCenter(*m_cc);
        categoryTabs(m_cc)->addTab(2, "Home");
        platform::setWindowRectTwips(m_cc, {kLeft, kTop, kWidth, kHeight});
        m_cc->show();
        categoryTabs(m_cc)->selectTab(1);
        m_cc->showStoredNotes();
        settle();
    }
};

// The deleted field holds row positions, while the two lists hold titles in their expected order.
// Notes brought back follow the survivors in their former order, so deleting rows 0, 2 and 4 of A
// to E ends as B, D, A, C, E.
struct UndoCase {
    const char* name;
    QList<int> deleted;
    QStringList afterDelete;
    QStringList afterUndo;
};

// The parameter comes from WithParamInterface because the fixture already has the test base class;
// TestWithParam would add a second one.
class UndoCases : public UndoDeleteTest, public ::testing::WithParamInterface<UndoCase> {};

TEST_P(UndoCases, EveryDeletedNoteComesBackWholeAtTheEndOfItsCategory) {
    const UndoCase& c = GetParam();
    addNotes(1, {"A", "B", "C", "D", "E"});
    // Keyed by title, since a note's number changes on the way back: B leaves as note 1 and
    // returns as note 4.
    std::map<QString, QByteArray> before;
    for (int k = 0; k < 5; ++k)
        before[listed()[k]] = filesOf({1, k});
    QMenu* edit = menuOf(m_cc, "mnuEdit");
    QAction* undo = menuItem(m_cc, "mnuFUndoDelete");
    // The menu is not really opened here, so its signal is sent by hand before each look at the
    // item's enabled state.
    emit edit->aboutToShow();
    EXPECT_FALSE(undo->isEnabled()) << "nothing to bring back yet";
    select(c.deleted);
    deleteSelected();
    ASSERT_EQ(listed(), c.afterDelete);
    emit edit->aboutToShow();
    EXPECT_TRUE(undo->isEnabled());

    // Forgets the boxes shown so far, so the count below covers the undo alone.
    m_boxes.clear();
    runCommand(Command::UndoDelete);
    settle();
    EXPECT_EQ(m_boxes.count(), 0) << "nothing to tell when every note comes back";
    EXPECT_EQ(listed(), c.afterUndo);
    // Of the notes brought back, just the first is selected. Its index equals the number of
    // survivors: 2 in SeveralNotes, which is A.
    EXPECT_EQ(selectedTitles(), QStringList{c.afterUndo[c.afterDelete.size()]});
    for (int k = 0; k < c.afterUndo.size(); ++k) {
        EXPECT_EQ(filesOf({1, k}), before[c.afterUndo[k]]) << k;
        EXPECT_EQ(storedNoteTitle({1, k}), c.afterUndo[k].toLatin1()) << k;
    }
    EXPECT_EQ(storedNoteCount(1), 5);
    EXPECT_EQ(keptFiles(), 0u);

    emit edit->aboutToShow();
    EXPECT_FALSE(undo->isEnabled()) << "nothing left to bring back";
    runCommand(Command::UndoDelete);
    EXPECT_EQ(m_boxes.count(), 0) << "with nothing kept, Undo Delete does nothing and says nothing";
    EXPECT_EQ(listed(), c.afterUndo);
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Deletes, UndoCases,
    ::testing::Values(UndoCase{"OneNote", {1}, {"A", "C", "D", "E"}, {"A", "C", "D", "E", "B"}},
                      UndoCase{"SeveralNotes", {0, 2, 4}, {"B", "D"}, {"B", "D", "A", "C", "E"}}),
    [](const ::testing::TestParamInfo<UndoCase>& param) { return std::string(param.param.name); });

TEST_F(UndoDeleteTest, TheLastDeleteComesBackFirstAndAfterARestart) {
    addNotes(1, {"A", "B", "C"});
    const QByteArray a = filesOf({1, 0});
    select({0});
    deleteSelected();
    // The list is now B, C, so this deletes C as a second, separate delete.
    select({1});
    deleteSelected();
    ASSERT_EQ(listed(), QStringList{"B"});

    restart();
    ASSERT_EQ(listed(), QStringList{"B"});
    runCommand(Command::UndoDelete);
    settle();
    EXPECT_EQ(listed(), (QStringList{"B", "C"}));
    runCommand(Command::UndoDelete);
    settle();
    EXPECT_EQ(listed(), (QStringList{"B", "C", "A"}));
    // A was note 0 and is now note 2, yet both its files hold the same bytes.
    EXPECT_EQ(filesOf({1, 2}), a);
}

TEST_F(UndoDeleteTest, IntoAFullCategoryTheUserChoosesAnother) {
    addNotes(1, {"A", "B", "C", "D", "E"});
    select({2});
    deleteSelected();
    addNote(1, lookedNote("F", 5)); // the category full again
    m_cc->showStoredNotes();
    // Read before the undo, which empties the kept folder.
    const std::string keptText = [&] {
        const store::KeptNote note = store::ListKeptDeletes().at(0).notes.at(0);
        QFile file(path(QString::fromStdString(store::keptTextFileName(note))));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }();

    QStringList offered;
    // Set up before the command, since the modal dialog holds runCommand until it is closed.
    whenModalShows<CategoryChoiceDialog>([&offered](CategoryChoiceDialog* dialog) {
        for (int k = 0; k < dialog->categoryBox->count(); ++k)
            offered << dialog->categoryBox->itemText(k);
        dialog->categoryBox->setCurrentIndex(0);
        dialog->okButton->click();
    });
    runCommand(Command::UndoDelete);
    settle();
    EXPECT_EQ(offered, QStringList{"Home"}) << "only a category with room is offered";
    EXPECT_EQ(categoryTabs(m_cc)->selectedIndex(), 2) << "the note is shown where it went";
    EXPECT_EQ(listed(), QStringList{"C"});
    EXPECT_EQ(selectedTitles(), QStringList{"C"});
    // The kept file ends with a line break that storedNoteText does not return, so it is added for
    // the comparison.
    EXPECT_EQ(storedNoteText({2, 0}).toStdString() + "\r\n", keptText);
    EXPECT_EQ(storedNoteAttribute({2, 0}, store::NoteRecord::PadLeft), 2000 + 150 * 2);
    EXPECT_EQ(storedNoteCount(1), 5);
    EXPECT_EQ(keptFiles(), 0u);
}

TEST_F(UndoDeleteTest, WithNoCategoryChosenOrNoneWithRoomTheNoteStaysKeptAndTheUserIsTold) {
    addNotes(1, {"A", "B", "C", "D", "E"});
    select({3});
    deleteSelected();
    addNote(1, lookedNote("F", 5));

    whenModalShows<CategoryChoiceDialog>(
        [](CategoryChoiceDialog* dialog) { dialog->cancelButton->click(); });
    m_boxes.clear();
    runCommand(Command::UndoDelete);
    settle();
    ASSERT_EQ(m_boxes.count(), 1);
    EXPECT_TRUE(m_boxes.last().text.contains("\"D\"")) << m_boxes.last().text.toStdString();
    EXPECT_TRUE(m_boxes.last().text.contains("Deleted Jotlets")) << "says where it is kept";
    // One kept note accounts for three files, and a cancelled choice leaves them all in place.
    EXPECT_EQ(keptFiles(), 3u);

    // Category 2 full too: no choice to offer.
    for (const char* title : {"H1", "H2", "H3", "H4", "H5"})
        addNote(2, lookedNote(title, 0));
    m_boxes.clear();
    // D is still kept, so the same note is tried again, this time with no dialog handler set.
    runCommand(Command::UndoDelete);
    settle();
    ASSERT_EQ(m_boxes.count(), 1);
    EXPECT_TRUE(m_boxes.last().text.contains("\"D\""));
    EXPECT_EQ(storedNoteCount(1), 5);
    EXPECT_EQ(storedNoteCount(2), 5);
    EXPECT_EQ(keptFiles(), 3u);
}

} // namespace
