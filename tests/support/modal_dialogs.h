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
    QObject::connect(poll, &QTimer::timeout, [poll, act = std::move(act)] {
        if (auto* modal = qobject_cast<Modal*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            act(modal);
        }
    });
    poll->start(5);
}

} // namespace test_support
