#include "support/window_test.h"

#include "commands/control_center.h"
#include "commands/control_center_access.h"
#include "notes/note_window.h"
#include "platform/loaded_windows.h"
#include "platform/message_box.h"
#include "platform/text_box.h"
#include "platform/timer.h"
#include "platform/twips.h"
#include "startup/session.h"
#include "startup/startup_splash.h"
#include "store/note_files.h"
#include "store/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSessionManager>
#include <QTest>
#include <private/qguiapplication_p.h>

#include <functional>

namespace {

namespace NoteRecord = store::NoteRecord;
namespace Setting = store::Setting;

// The requests a session manager makes of a running program, as Qt hands them on:
// a request to save the data (a checkpoint, or the first step of a logout that
// may yet be cancelled), and one to save the state.
struct SaveRequest {
    const char* name;
    std::function<void()> ask;
};

void PrintTo(const SaveRequest& request, std::ostream* out) {
    *out << request.name;
}

const SaveRequest kSaveRequests[] = {
    {"CommitData", [] { QGuiApplicationPrivate::instance()->commitData(); }},
    {"SaveState", [] { QGuiApplicationPrivate::instance()->saveState(); }},
};

QSessionManager& sessionManager() {
    return *QGuiApplicationPrivate::instance()->session_manager;
}

} // namespace

// The program started as it starts, with two notes left open at the last exit,
// taking part in the session.
class SessionTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        writeStore(test_support::StoreImage()
                       .addNote(1, {.title = "One", .text = "stored", .open = true})
                       .addNote(1, {.title = "Two", .text = "stored", .open = true}));
        takePartInSession(m_owner);
        auto* splash = new StartupSplash;
        ASSERT_TRUE(splash->loadTimer->tickNow());
        ASSERT_TRUE(splash->reopenNotesTimer->tickNow());
        ASSERT_TRUE(splash->finishTimer->tickNow());
        settle();
        m_cc = controlCenter();
        ASSERT_NE(m_cc, nullptr);
        ASSERT_EQ(pads().size(), 2);
    }

    static QList<NoteWindow*> pads() { return platform::loadedWindowsOf<NoteWindow>(); }

    // Typing in the first note that nothing has saved yet, and the Control
    // Center moved to where the store does not have it.
    void typeAndMove() {
        pads()[0]->textBox->setText("typed, not yet saved");
        platform::setWindowRectTwips(m_cc, {2400, 1800, 6000, 4000});
        settle();
        changeStore([](test_support::StoreImage& store) { store.set(Setting::CCLeft, 0); });
        ASSERT_EQ(storedNoteText({1, 0}), "stored");
    }

    QObject m_owner;
    QPointer<ControlCenter> m_cc;
};

class SessionSaveTest : public SessionTest, public testing::WithParamInterface<SaveRequest> {};

TEST_P(SessionSaveTest, SavesEveryOpenNoteAsOpenAndTheControlCenterAndRunsOn) {
    typeAndMove();

    GetParam().ask();
    settle();

    EXPECT_EQ(storedNoteText({1, 0}), "typed, not yet saved");
    EXPECT_EQ(storedNoteAttribute({1, 0}, NoteRecord::PadOpen), -1);
    EXPECT_EQ(storedNoteAttribute({1, 1}, NoteRecord::PadOpen), -1);
    EXPECT_EQ(storedSetting(Setting::CCLeft), 2400);
    // Nothing ended: the notes and the Control Center are there, and a logout
    // cancelled now leaves the person where they were.
    ASSERT_FALSE(m_cc.isNull());
    EXPECT_TRUE(m_cc->isVisible());
    EXPECT_FALSE(m_cc->exiting());
    EXPECT_EQ(pads().size(), 2);
    EXPECT_EQ(m_boxes.count(), 0);

    // The program works on: what is typed next is kept by the next save as ever.
    pads()[0]->textBox->setText("typed after the save");
    m_cc->close();
    settle();
    EXPECT_EQ(storedNoteText({1, 0}), "typed after the save");
}

// A note that cannot be saved while the session manager waits: no box waits
// for an answer, the note stays marked for the next try, the other notes are
// saved, and boxes show again afterwards.
TEST_P(SessionSaveTest, ANoteThatCannotBeSavedAsksNobodyAndIsTriedAgain) {
    pads()[0]->textBox->setText("typed, not yet saved");
    pads()[1]->textBox->setText("typed in the other note");
    settle();
    QFile::remove(path("Pad1.0"));
    ASSERT_TRUE(QDir().mkdir(path("Pad1.0")));

    GetParam().ask();
    settle();

    EXPECT_EQ(m_boxes.count(), 0);
    EXPECT_TRUE(pads()[0]->isUnsaved());
    EXPECT_FALSE(platform::noOneToAnswer());
    // The other note was saved all the same.
    EXPECT_EQ(storedNoteText({1, 1}), "typed in the other note");
}

INSTANTIATE_TEST_SUITE_P(Requests, SessionSaveTest, testing::ValuesIn(kSaveRequests),
                         [](const testing::TestParamInfo<SaveRequest>& param) {
                             return std::string(param.param.name);
                         });

// A session restored at the next login starts this very program again, under
// the session's id, by which the session manager knows it; and only a program
// that ran when the session ended is brought back.
TEST_F(SessionTest, TheStateSavedTellsHowToStartTheProgramAgain) {
    QGuiApplicationPrivate::instance()->saveState();

    const QStringList command = sessionManager().restartCommand();
    ASSERT_EQ(command.size(), 3);
    const QFileInfo program(command[0]);
    EXPECT_TRUE(program.isAbsolute());
    EXPECT_EQ(program.canonicalFilePath(),
              QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
    EXPECT_TRUE(program.isExecutable());
    EXPECT_EQ(command[1], "-session");
    EXPECT_EQ(command[2], sessionManager().sessionId() + "_" + sessionManager().sessionKey());
    EXPECT_EQ(sessionManager().restartHint(), QSessionManager::RestartIfRunning);
}

// The session ends for good (Qt hears it as a request to quit): the program
// ends through its exit, with the typing saved and the notes to open again.
TEST_F(SessionTest, TheSessionsEndRunsTheExitWithTheTypingSaved) {
    typeAndMove();

    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(qApp, &quit);
    for (int i = 0; i < 100 && !platform::loadedWindows().isEmpty(); ++i) {
        QTest::qWait(10);
        settle();
    }

    EXPECT_TRUE(platform::loadedWindows().isEmpty());
    EXPECT_EQ(storedNoteText({1, 0}), "typed, not yet saved");
    EXPECT_EQ(storedNoteAttribute({1, 0}, NoteRecord::PadOpen), -1);
    EXPECT_EQ(storedNoteAttribute({1, 1}, NoteRecord::PadOpen), -1);
    EXPECT_EQ(storedSetting(Setting::CCLeft), 2400);
    EXPECT_EQ(m_boxes.count(), 0);
}
