#include "notes_fixture.h"

#include "control_center/cc.h"
#include "control_center/command_map.h"
#include "notes/new_jotlet.h"
#include "notes/open_note.h"
#include "notes/pad.h"
#include "platform/loaded_windows.h"
#include "platform/text_box.h"
#include "platform/window_state.h"

#include <QPointer>
#include <QTest>

using ExitTest = NotesTest;

TEST_F(ExitTest, ExitSavesEveryOpenNoteAsOpenAndClosesTheDialogs) {
    writeNote(1, 0, "One");
    writeNote(1, 1, "Two");
    writeNote(1, 2, "Three");
    writeNote(1, 3, "Closed by the user");
    for (int n = 0; n < 4; ++n)
        OpenNote(1, n);
    settle();
    closeAsUser(pads().last());
    pads()[1]->STextBox->setText("typed before exit");
    runCommand(Command::New);
    settle();
    QPointer<NewJotlet> dialog = platform::findLoadedWindow<NewJotlet>("Writing Jotlet...");
    ASSERT_FALSE(dialog.isNull());
    QTest::keyClicks(dialog->STitle, "Half written");

    runCommand(Command::Exit);
    settle();

    EXPECT_TRUE(platform::loadedWindows().isEmpty());
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(int16At(attributes(1, n), 40), -1) << n;
    EXPECT_EQ(int16At(attributes(1, 3), 40), 0);
    EXPECT_EQ(text(1, 1), QByteArray("typed before exit\r\n"));
    EXPECT_EQ(int16At(readFile("Category.itm"), 0), 4); // the dialog stored nothing
    EXPECT_EQ(int16At(readFile("CC.pos"), 10), 1200);
}

TEST_F(ExitTest, ExitFromTheMaximisedControlCenterKeepsItsNormalPlace) {
    platform::setWindowState(m_cc, platform::kMaximized);
    settle();
    m_cc->close();
    settle();
    const QByteArray settings = readFile("CC.pos");
    EXPECT_EQ(int16At(settings, 20), 2);
    EXPECT_EQ(int16At(settings, 0), 900);
    EXPECT_EQ(int16At(settings, 10), 1200);
    EXPECT_EQ(int16At(settings, 110), 6345);
}
