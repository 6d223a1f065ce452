// A start and an exit with no input in between, run at every scale the program
// meets (see CMakeLists.txt): whatever the scale, the files stay as they were,
// and notes the start had to bring onto the screen are not piled on each other.
#include "support/window_test.h"

#include "commands/control_center_access.h"
#include "control_center/control_center_window.h"
#include "notes/note_window.h"
#include "platform/loaded_windows.h"
#include "platform/timer.h"
#include "platform/twips.h"
#include "startup/startup_splash.h"
#include "store/note_files.h"
#include "store/settings.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QTimer>

#include <cmath>

namespace Setting = store::Setting;
namespace NoteRecord = store::NoteRecord;
using test_support::StoredNote;
using test_support::StoreImage;

namespace {

// Notes of a new note's size at places a run at another scale or with another
// monitor leaves: between two pixels, near the far edges, and well off the screen.
struct NoteAt {
    const char* title;
    int left;
    int top;
};
constexpr NoteAt kNotes[] = {
    {"Between pixels", 1003, 1507}, {"Far right", 8550, 4200},   {"Gone one", -30000, 900},
    {"Gone two", -30000, 900},      {"Gone three", -30000, 900},
};

StoreImage storeWithOpenNotes() {
    StoreImage image;
    image.set(Setting::TrayOnMinimize, 0)
        .set(Setting::CCLeft, 1003)
        .set(Setting::CCTop, 1507)
        .set(Setting::CCWidth, 6345)
        .set(Setting::CCHeight, 4000);
    for (const NoteAt& note : kNotes) {
        StoredNote stored;
        stored.title = note.title;
        stored.open = true;
        stored.left = note.left;
        stored.top = note.top;
        stored.width = 3700;
        stored.height = 3700;
        image.addNote(1, stored);
    }
    return image;
}

// The window system at a scale that is no whole number: a window shown gets a
// device pixel less each way than it asked for, as X gives it, which Qt reads
// back as a logical pixel less. At a whole scale it gets what it asked for.
class RoundingWindowSystem : public QObject {
public:
    RoundingWindowSystem() { QCoreApplication::instance()->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        const qreal ratio = window->devicePixelRatioF();
        if (!window->isWindow() || ratio == std::floor(ratio) ||
            window->windowFlags().testFlag(Qt::FramelessWindowHint) || m_rounded.contains(window))
            return false;
        m_rounded.insert(window);
        QPointer<QWidget> shown(window);
        QTimer::singleShot(0, this, [shown] {
            if (shown)
                shown->resize(shown->size() - QSize(1, 1));
        });
        return false;
    }

private:
    QSet<const QObject*> m_rounded;
};

} // namespace

class StartAndExitTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        platform::setLastFrameMargins({});
    }

    RoundingWindowSystem m_windowSystem;

    static void startAndExit() {
        auto* splash = new StartupSplash;
        ASSERT_TRUE(splash->loadTimer->tickNow());
        ASSERT_TRUE(splash->reopenNotesTimer->tickNow());
        ASSERT_TRUE(splash->finishTimer->tickNow());
        settle();
        ASSERT_NE(controlCenter(), nullptr);
        ASSERT_EQ(platform::loadedWindowsOf<NoteWindow>().size(), qsizetype(std::size(kNotes)));
        controlCenter()->close();
        settle();
    }
};

TEST_F(StartAndExitTest, LeavesEveryFileByteForByte) {
    writeStore(storeWithOpenNotes());
    const StoreImage before = stored();
    // Each start begins where the last one left the files: nothing creeps.
    for (int start = 1; start <= 2; ++start) {
        platform::setLastFrameMargins({}); // a new process knows no frame
        startAndExit();
        const StoreImage after = stored();
        ASSERT_EQ(after.fileNames(), before.fileNames());
        for (const QString& name : before.fileNames())
            EXPECT_EQ(after.file(name).toHex(' '), before.file(name).toHex(' '))
                << name.toStdString() << " after start " << start << " at scale "
                << QGuiApplication::primaryScreen()->devicePixelRatio();
    }
}

TEST_F(StartAndExitTest, NotesBroughtOntoTheScreenDoNotLieOverEachOther) {
    writeStore(storeWithOpenNotes());
    auto* splash = new StartupSplash;
    ASSERT_TRUE(splash->loadTimer->tickNow());
    ASSERT_TRUE(splash->reopenNotesTimer->tickNow());
    ASSERT_TRUE(splash->finishTimer->tickNow());
    settle();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QList<NoteWindow*> notes = platform::loadedWindowsOf<NoteWindow>();
    ASSERT_EQ(notes.size(), qsizetype(std::size(kNotes)));
    for (qsizetype i = 0; i < notes.size(); ++i) {
        const QRect frame = notes[i]->frameGeometry();
        EXPECT_TRUE(screen.contains(frame)) << notes[i]->windowTitle().toStdString();
        // Each caption can be seen and grasped: no two notes start within a
        // title bar's height of each other.
        for (qsizetype j = 0; j < i; ++j) {
            const QPoint apart = frame.topLeft() - notes[j]->frameGeometry().topLeft();
            EXPECT_GE(std::max(std::abs(apart.x()), std::abs(apart.y())), 16)
                << notes[i]->windowTitle().toStdString() << " over "
                << notes[j]->windowTitle().toStdString();
        }
    }
}
