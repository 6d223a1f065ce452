/*
 * Checks that endWaitingWindows ends a box, dialog or menu that is blocked in its own event loop.
 * Since open does not return while its window is up, a repeating timer makes the call from inside
 * that nested loop, and the checks after open run once the loop has ended.
 */
#include "platform/waiting_windows.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A window that runs its own event loop until it goes, opened the way the
// program opens it.
struct Waiting {
    const char* name;
    std::function<void()> open;
};

TEST(WaitingWindowsTest, EveryBoxDialogAndMenuThatIsUpEndsAndWhatWaitedGoesOn) {
    const Waiting kinds[] = {
        {"message box without a close button",
         [] {
             QMessageBox box(QMessageBox::Question, "Title", "Replace it?",
                             QMessageBox::Yes | QMessageBox::No);
             box.exec();
         }},
        {"modal dialog",
         [] {
             QDialog dialog;
             dialog.exec();
         }},
        {"pop-up menu",
         [] {
             QMenu menu;
             menu.addAction("View");
             menu.exec(QPoint(10, 10));
         }},
    };
    for (const Waiting& kind : kinds) {
        SCOPED_TRACE(kind.name);
        bool ended = false;
        int tries = 0;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // The count goes up just while nothing is showing. After 200 ticks of 5 ms, about a
            // second, the poll goes on without a window, so it does not run for ever.
            if (!QApplication::activeModalWidget() && !QApplication::activePopupWidget() &&
                ++tries < 200)
                return;
            // Stopped first, so that no further tick comes in while the windows are being ended.
            poll.stop();
            ended = platform::endWaitingWindows();
            // Left up, it is hidden, so that the test fails rather than waits.
            for (QWidget* up :
                 {QApplication::activePopupWidget(), QApplication::activeModalWidget()}) {
                if (up)
                    up->hide();
            }
        });
        poll.start(5);
        kind.open();
        EXPECT_TRUE(ended);
        EXPECT_FALSE(platform::endWaitingWindows()) << "nothing is up any more";
    }
}

} // namespace
