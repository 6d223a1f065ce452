#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace test_support {

// Modal windows run their own event loop in exec(); a test acts on one from a
// callback that runs inside that loop once the window is up. The callback gets the
// first modal window of the given class that shows.
template <class Modal = QWidget> void whenModalShows(std::function<void(Modal*)> act) {
    auto* poll = new QTimer;
    // A window is shown before the window system makes it active, and a busy
    // machine can let a poll fall in between; a person acts on the active window,
    // where the focus is. A window that never becomes active is acted on after a
    // second, so that its test fails on what it checks rather than hanging.
    QObject::connect(poll, &QTimer::timeout, [poll, waited = 0, act = std::move(act)]() mutable {
        auto* modal = qobject_cast<Modal*>(QApplication::activeModalWidget());
        if (modal != nullptr && (modal->isActiveWindow() || ++waited > 200)) {
            poll->stop();
            poll->deleteLater();
            act(modal);
        }
    });
    poll->start(5);
}

} // namespace test_support
