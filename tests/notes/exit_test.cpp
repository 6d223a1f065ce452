#include "notes_fixture.h"

#include "control_center/cc.h"
#include "control_center/command_map.h"
#include "notes/new_jotlet.h"
#include "notes/open_note.h"
#include "notes/pad.h"
#include "platform/loaded_windows.h"
#include "platform/text_box.h"
#include "platform/window_state.h"
#include "store/note_files.h"
#include "store/settings.h"

#include <QPointer>
#include <QTest>

namespace NoteRecord = store::NoteRecord;
namespace Setting = store::Setting;

using ExitTest = NotesTest;

TEST_F(ExitTest, ExitSavesEveryOpenNoteAsOpenAndClosesTheDialogs) {
    addNote(1, {.title = "One"});
    addNote(1, {.title = "Two"});
    addNote(1, {.title = "Three"});
    addNote(1, {.title = "Closed by the user"});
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
    const test_support::StoreImage store = stored();
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(store.noteAttribute(1, n, NoteRecord::PadOpen), -1) << n;
    EXPECT_EQ(store.noteAttribute(1, 3, NoteRecord::PadOpen), 0);
    EXPECT_EQ(store.noteText(1, 1), "typed before exit");
    EXPECT_EQ(store.noteCount(1), 4); // the dialog stored nothing
    EXPECT_EQ(store.setting(Setting::CCLeft), kLeft);
}

TEST_F(ExitTest, ExitFromTheMaximisedControlCenterKeepsItsNormalPlace) {
    platform::setWindowState(m_cc, platform::kMaximized);
    settle();
    m_cc->close();
    settle();
    const test_support::StoreImage store = stored();
    EXPECT_EQ(store.setting(Setting::CCWindowState), 2);
    EXPECT_EQ(store.setting(Setting::CCTop), kTop);
    EXPECT_EQ(store.setting(Setting::CCLeft), kLeft);
    EXPECT_EQ(store.setting(Setting::CCWidth), kWidth);
}
