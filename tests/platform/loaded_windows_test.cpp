/*
 * Checks the program's list of loaded windows: how windows enter it, in what order they stand, how
 * they leave it and how they are searched for. The window classes here set their caption and
 * register in their constructors, so making one is enough to load it. The list outlasts a single
 * test, so the fixture demands that it is empty at the start and runs the pending deletions at the
 * end.
 */
#include "platform/loaded_windows.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Two window classes, registering themselves the way the program's windows do.
class NoteWindow : public QWidget {
    Q_OBJECT
public:
    explicit NoteWindow(const QString& caption) {
        // Controls first, as windows build them before they register.
        new QWidget(this);
        setWindowTitle(caption);
        platform::registerLoadedWindow(this);
    }

    // Set this to make close() fail.
    bool refuseClose = false;
    // Shows that one close() reaches the window as one event.
    int closeEvents = 0;

protected:
    // An event that is not accepted makes QWidget::close() return false and leaves the window
    // visible.
    void closeEvent(QCloseEvent* event) override {
        ++closeEvents;
        event->setAccepted(!refuseClose);
    }
};

// Q_OBJECT gives the class its own name in the meta-object, which would otherwise say QWidget. The
// searches need a class name that differs from NoteWindow.
class DialogWindow : public QWidget {
    Q_OBJECT
public:
    explicit DialogWindow(const QString& caption) {
        setWindowTitle(caption);
        platform::registerLoadedWindow(this);
    }
};

// A dialog the program opens once: it names itself, as such dialogs do.
class SingleDialog : public QWidget {
    Q_OBJECT
public:
    // Takes no arguments, so raiseOrShow can make one from the type alone. The caption set here
    // has to equal the one the caller searches for.
    SingleDialog() {
        setWindowTitle("Single");
        platform::registerLoadedWindow(this);
        platform::unloadOnClose(this);
    }
};

// deleteLater() posts an event that normally waits for the event loop, and no loop runs here. This
// delivers just those events, for all objects.
void runDeferredDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class LoadedWindowsTest : public testing::Test {
protected:
    // A window left over from an earlier test would upset the exact list comparisons.
    void SetUp() override { ASSERT_TRUE(platform::loadedWindows().isEmpty()); }
    void TearDown() override { runDeferredDeletes(); }
};

TEST_F(LoadedWindowsTest, WindowsAreListedInLoadOrderUntilDestroyed) {
    auto first = std::make_unique<NoteWindow>("first");
    auto second = std::make_unique<DialogWindow>("second");
    auto third = std::make_unique<NoteWindow>("third");
    EXPECT_EQ(platform::loadedWindows(), (QList<QWidget*>{first.get(), second.get(), third.get()}));

    // The middle window goes, to show that the others keep their order.
    second.reset();
    EXPECT_EQ(platform::loadedWindows(), (QList<QWidget*>{first.get(), third.get()}));

    platform::registerLoadedWindow(first.get()); // a second registration changes nothing
    EXPECT_EQ(platform::loadedWindows(), (QList<QWidget*>{first.get(), third.get()}));
}

TEST_F(LoadedWindowsTest, ClosingUnloadsAtOnceAndDestroysAWindowThatAsksForIt) {
    // A plain pointer, because the window destroys itself after closing. An owning pointer would
    // delete it a second time.
    auto* closing = new NoteWindow("closing");
    platform::unloadOnClose(closing);
    auto staying = std::make_unique<NoteWindow>("staying");
    closing->show();
    // QPointer turns null when its object is destroyed, which a plain pointer could not show.
    const QPointer<NoteWindow> guard(closing);

    EXPECT_TRUE(closing->close());
    // Unloaded before any event runs, so code closing windows one by one sees it go.
    EXPECT_EQ(platform::loadedWindows(), (QList<QWidget*>{staying.get()}));
    // The object can still be read here, since its deletion waits for the next line.
    EXPECT_EQ(closing->closeEvents, 1);
    runDeferredDeletes();
    EXPECT_TRUE(guard.isNull());
}

TEST_F(LoadedWindowsTest, AWindowThatRefusesToCloseStaysLoaded) {
    NoteWindow window("stubborn");
    window.refuseClose = true;
    window.show();
    EXPECT_FALSE(window.close());
    EXPECT_EQ(window.closeEvents, 1);
    EXPECT_TRUE(platform::isLoaded(&window));
    EXPECT_TRUE(window.isVisible());
}

TEST_F(LoadedWindowsTest, AClosedWindowShownAgainIsLoadedAgainAtTheEnd) {
    NoteWindow reused("reused");
    NoteWindow other("other");
    reused.show();
    reused.close();
    EXPECT_EQ(platform::loadedWindows(), (QList<QWidget*>{&other}));

    // This window did not ask for unloadOnClose, so it still exists after closing. Showing it is
    // enough to load it, and it moves from first place to last.
    reused.show();
    EXPECT_EQ(platform::loadedWindows(), (QList<QWidget*>{&other, &reused}));
    // Hiding is not closing.
    reused.hide();
    EXPECT_TRUE(platform::isLoaded(&reused));
}

TEST_F(LoadedWindowsTest, SearchesMatchClassAndCaptionInLoadOrder) {
    NoteWindow noteA("Shopping");
    DialogWindow dialog("Shopping");
    NoteWindow noteB("Shopping");
    NoteWindow other("Ideas");

    EXPECT_EQ(platform::findLoadedWindow("DialogWindow", "Shopping"), &dialog);
    EXPECT_EQ(platform::findLoadedWindow("NoteWindow", "Shopping"), &noteA);
    EXPECT_EQ(platform::findLoadedWindow<NoteWindow>("Ideas"), &other);
    // A null class name matches any class, so the earliest window with the caption wins.
    EXPECT_EQ(platform::findLoadedWindow(QString(), "Shopping"), &noteA);
    EXPECT_EQ(platform::findLoadedWindow("DialogWindow", "Ideas"), nullptr);
    // Captions are compared with regard to case.
    EXPECT_EQ(platform::findLoadedWindow("NoteWindow", "shopping"), nullptr);

    EXPECT_EQ(platform::loadedWindowsWithCaption("Shopping"),
              (QList<QWidget*>{&noteA, &dialog, &noteB}));
    EXPECT_EQ(platform::loadedWindowsOf<NoteWindow>(),
              (QList<NoteWindow*>{&noteA, &noteB, &other}));

    // The search uses the caption a window has now, not the one it registered with, so noteB
    // becomes the first match.
    noteA.setWindowTitle("Renamed");
    EXPECT_EQ(platform::findLoadedWindow("NoteWindow", "Shopping"), &noteB);
    EXPECT_EQ(platform::findLoadedWindow("NoteWindow", "Renamed"), &noteA);
}

TEST_F(LoadedWindowsTest, RaiseOrShowMakesTheWindowOnceAndAgainAfterItCloses) {
    // Shares the dialog's caption, so a search by caption alone would raise this window and make
    // no dialog.
    NoteWindow sameCaptionOtherClass("Single");
    platform::raiseOrShow<SingleDialog>("Single");
    const QList<SingleDialog*> made = platform::loadedWindowsOf<SingleDialog>();
    ASSERT_EQ(made.size(), 1);
    EXPECT_TRUE(made.first()->isVisible());

    platform::raiseOrShow<SingleDialog>("Single"); // the open one, not a second
    EXPECT_EQ(platform::loadedWindowsOf<SingleDialog>(), made);

    // After the deletions the pointer in made is dangling, so the list is fetched anew below.
    made.first()->close();
    runDeferredDeletes();
    platform::raiseOrShow<SingleDialog>("Single");
    ASSERT_EQ(platform::loadedWindowsOf<SingleDialog>().size(), 1);
    // The dialog is destroyed by the deletions that TearDown runs.
    platform::loadedWindowsOf<SingleDialog>().first()->close();
}

TEST_F(LoadedWindowsTest, TagIsEmptyUntilSet) {
    NoteWindow window("tagged");
    EXPECT_EQ(platform::windowTag(&window), QString());
    platform::setWindowTag(&window, "Dederuv");
    EXPECT_EQ(platform::windowTag(&window), "Dederuv");
}

} // namespace

#include "loaded_windows_test.moc"
