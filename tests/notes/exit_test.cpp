/*
 * Ends the program by the Exit command, by closing the Control Center and by termination signals,
 * and checks what the store then holds. Each test sets up notes and windows through the fixture,
 * settles, ends the program and only then takes a store image with stored(). The signal test runs
 * one body over a table of requests, so another signal needs only another row.
 */
#include "notes_fixture.h"

#include "commands/command_map.h"
#include "control_center/control_center_window.h"
#include "control_center/exit_sequence.h"
#include "notes/new_note_dialog.h"
#include "notes/note_window.h"
#include "notes/open_note.h"
#include "platform/loaded_windows.h"
#include "platform/termination_signals.h"
#include "platform/text_box.h"
#include "platform/twips.h"
#include "platform/window_state.h"
#include "store/note_files.h"
#include "store/settings.h"

#include <QPointer>
#include <QTest>
#include <qpa/qplatformintegration.h>

#include <csignal>
#include <functional>

namespace NoteRecord = store::NoteRecord;
namespace Setting = store::Setting;

using ExitTest = NotesTest;

TEST_F(ExitTest, ExitSavesEveryOpenNoteAsOpenAndClosesTheDialogs) {
    addNote(1, {.title = "One"});
    addNote(1, {.title = "Two"});
    addNote(1, {.title = "Three"});
    addNote(1, {.title = "Closed by the user"});
    for (int n = 0; n < 4; ++n)
        OpenNote({1, n});
    settle();
    // The notes were opened in number order, so the last pad is note 3, and pads()[1] is the note
    // whose text is checked as {1, 1}.
    closeAsUser(pads().last());
    pads()[1]->textBox->setText("typed before exit");
    runCommand(Command::New);
    settle();
    QPointer<NewNoteDialog> dialog = platform::findLoadedWindow<NewNoteDialog>("Writing Jotlet...");
    ASSERT_FALSE(dialog.isNull());
    QTest::keyClicks(dialog->titleBox, "Half written");

    runCommand(Command::Exit);
    settle();

    EXPECT_TRUE(platform::loadedWindows().isEmpty());
    const test_support::StoreImage store = stored();
    // PadOpen is -1 for a note open at exit and 0 for one closed before it, so note 3 must differ
    // from notes 0 to 2.
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(store.noteAttribute({1, n}, NoteRecord::PadOpen), -1) << n;
    EXPECT_EQ(store.noteAttribute({1, 3}, NoteRecord::PadOpen), 0);
    EXPECT_EQ(store.noteText({1, 1}), "typed before exit");
    EXPECT_EQ(store.noteCount(1), 4); // the dialog stored nothing
    EXPECT_EQ(store.setting(Setting::CCLeft), kLeft);
}

// The window is closed while maximised: the state is stored as 2, but top, left and width must
// still be the normal ones, or the place to restore to would be lost.
TEST_F(ExitTest, ExitFromTheMaximisedControlCenterKeepsItsNormalPlace) {
    platform::setWindowState(m_cc, platform::WindowState::Maximized);
    settle();
    m_cc->close();
    settle();
    const test_support::StoreImage store = stored();
    EXPECT_EQ(store.setting(Setting::CCWindowState), 2);
    EXPECT_EQ(store.setting(Setting::CCTop), kTop);
    EXPECT_EQ(store.setting(Setting::CCLeft), kLeft);
    EXPECT_EQ(store.setting(Setting::CCWidth), kWidth);
}

namespace {

// The ways the system asks a program to end: the termination signals. (The
// session's end is the start-up's, tested with it.)
struct SystemRequest {
    const char* name;
    std::function<void()> ask;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SystemRequest.
void PrintTo(const SystemRequest& request, std::ostream* out) {
    *out << request.name;
}

const SystemRequest kSystemRequests[] = {
    {"SIGTERM", [] { ::raise(SIGTERM); }},
    {"SIGHUP", [] { ::raise(SIGHUP); }},
    {"SIGINT", [] { ::raise(SIGINT); }},
};

} // namespace

class SystemExitTest : public NotesTest, public testing::WithParamInterface<SystemRequest> {};

TEST_P(SystemExitTest, RunsTheExitSequenceWithTheTypingSaved) {
    // This has to be set up before the signal is raised: the default action of all three signals
    // ends the process, and the test run with it.
    platform::TerminationSignals termination;
    exitOnSystemRequests(&termination);
    addNote(1, {.title = "One", .text = "stored"});
    addNote(1, {.title = "Two", .text = "stored"});
    OpenNote({1, 0});
    OpenNote({1, 1});
    settle();
    pads()[0]->textBox->setText("typed, not yet saved");
    platform::setWindowRectTwips(m_cc, {2400, 1800, 6000, 4000});
    settle();
    // Spoils the stored place after the move has settled, so the 2400 expected at the end can only
    // have been written during the exit.
    changeStore([](test_support::StoreImage& store) { store.set(Setting::CCLeft, 0); });

    GetParam().ask();
    // The windows may still be loaded when raise returns, so this polls for up to 100 rounds of 10
    // ms and stops early once none is left.
    for (int i = 0; i < 100 && !platform::loadedWindows().isEmpty(); ++i) {
        QTest::qWait(10);
        settle();
    }

    EXPECT_TRUE(platform::loadedWindows().isEmpty());
    const test_support::StoreImage store = stored();
    EXPECT_EQ(store.noteText({1, 0}), "typed, not yet saved");
    EXPECT_EQ(store.noteAttribute({1, 0}, NoteRecord::PadOpen), -1);
    EXPECT_EQ(store.noteAttribute({1, 1}, NoteRecord::PadOpen), -1);
    EXPECT_EQ(store.setting(Setting::CCLeft), 2400);
    EXPECT_EQ(m_boxes.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Requests, SystemExitTest, testing::ValuesIn(kSystemRequests),
                         [](const testing::TestParamInfo<SystemRequest>& param) {
                             // The name becomes part of the test's name, so each row needs a
                             // unique one made of letters, digits or underscores.
                             return std::string(param.param.name);
                         });
