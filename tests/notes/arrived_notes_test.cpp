#include "notes_fixture.h"

#include "commands/command_map.h"
#include "control_center/control_center_window.h"
#include "notes/follow_store.h"
#include "notes/new_note_dialog.h"
#include "platform/loaded_windows.h"
#include "platform/tab_strip.h"
#include "platform/text_box.h"
#include "support/control_center_controls.h"
#include "support/other_computer.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace test_support;

// A sync engine renames another computer's note files into the folder one by
// one, and its count may come from either side: whatever is on disk is listed,
// and no new note is written over it.
class ArrivedNotesTest : public FollowingNotesTest {
protected:
    // Files of note 3 put into the folder, the count and titles left as they are.
    void arrive(const QStringList& files) {
        changeAsOtherComputer(m_folder.path(), [&](StoreImage& store) {
            StoreImage withNote = store;
            withNote.addNote(1, {.title = "Plum tart", .text = "pastry"});
            for (const QString& name : files)
                store.setFile(name, withNote.file(name));
        });
    }
    bool listedWithin2s(const QStringList& titles) const {
        return QTest::qWaitFor([&] { return listed() == titles; }, 2000);
    }
    void writeNewNote(const QString& title, const QString& text) {
        runCommand(Command::New);
        settle();
        auto* dialog = platform::findLoadedWindow<NewNoteDialog>("Writing Jotlet...");
        ASSERT_NE(dialog, nullptr);
        QTest::keyClicks(dialog->titleBox, title);
        dialog->textBox->setText(text);
        dialog->applyButton->click();
        settle();
    }
};

TEST_F(ArrivedNotesTest, AWholeNoteIsListedAndANewNoteGoesAfterIt) {
    arrive({"1.3", "Pad1.3"});
    ASSERT_TRUE(listedWithin2s({"Groceries", "Errands", "Books", "Plum tart"}))
        << listed().join("|").toStdString();
    EXPECT_EQ(storedNoteCount(1), 4);

    writeNewNote("Fig", "figs");
    EXPECT_EQ(storedNoteText({1, 3}), "pastry");
    EXPECT_EQ(storedNoteText({1, 4}), "figs");
    EXPECT_EQ(storedNoteTitle({1, 4}), "Fig");
    EXPECT_EQ(listed(), (QStringList{"Groceries", "Errands", "Books", "Plum tart", "Fig"}));
}

// An edit there beat a delete here: the engine brought back the text file only.
TEST_F(ArrivedNotesTest, ATextFileAloneIsListedOnceTheFolderSettles) {
    arrive({"Pad1.3"});
    ASSERT_TRUE(listedWithin2s({"Groceries", "Errands", "Books", "Untitled Jotlet"}))
        << listed().join("|").toStdString();
    EXPECT_EQ(storedNoteText({1, 3}), "pastry");
    writeNewNote("Fig", "figs");
    EXPECT_EQ(storedNoteText({1, 3}), "pastry");
    EXPECT_EQ(storedNoteText({1, 4}), "figs");
}

// The dialog counted four notes; a fifth arrived before Apply.
TEST_F(ArrivedNotesTest, ANewNoteThatFindsTheCategoryFilledIsKeptInTheDialogAndTold) {
    addNote(1, {.title = "Cards", .text = "birthday"});
    settle();
    runCommand(Command::New);
    settle();
    auto* dialog = platform::findLoadedWindow<NewNoteDialog>("Writing Jotlet...");
    ASSERT_NE(dialog, nullptr);
    QTest::keyClicks(dialog->titleBox, "Fig");
    dialog->textBox->setText("figs");
    changeAsOtherComputer(m_folder.path(), [&](StoreImage& store) {
        StoreImage withNote = store;
        withNote.addNote(1, {.title = "Plum tart", .text = "pastry"});
        for (const char* name : {"1.4", "Pad1.4"})
            store.setFile(name, withNote.file(name));
    });
    m_boxes.clear();
    dialog->applyButton->click();
    settle();
    EXPECT_EQ(storedNoteText({1, 4}), "pastry");
    EXPECT_EQ(storedNoteCount(1), 5);
    ASSERT_EQ(m_boxes.count(), 1);
    EXPECT_EQ(m_boxes.last().text,
              "The note \"Fig\" was not stored: notes that came from another computer fill the "
              "category \"Category 1\" now. Choose another category for it, or make room in this "
              "one.");
    EXPECT_EQ(dialog->titleBox->text(), "Fig") << "the entry stays to be put elsewhere";
    EXPECT_EQ(listed(), (QStringList{"Groceries", "Errands", "Books", "Cards", "Plum tart"}));
}
