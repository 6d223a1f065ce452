/*
 * Stops caret blinking across the application after an idle time and restores it on input. A
 * single-shot timer calls stop, while the event filter calls resume and starts the wait afresh.
 */
#include "caret_blink.h"

#include <QApplication>
#include <QEvent>

namespace platform {

CaretBlinkTimeout::CaretBlinkTimeout(int idleMs, QObject* parent)
    : QObject(parent), m_flashTime(QApplication::cursorFlashTime()) {
    m_idle.setSingleShot(true);
    m_idle.setInterval(idleMs);
    connect(&m_idle, &QTimer::timeout, this, &CaretBlinkTimeout::stop);
    // Installed on the application, the filter sees events for its widgets without being added to
    // each one.
    qApp->installEventFilter(this);
    m_idle.start();
}

// The flash time is application-wide and would stay at 0 after this object is gone.
CaretBlinkTimeout::~CaretBlinkTimeout() {
    resume();
}

bool CaretBlinkTimeout::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::InputMethod:
    case QEvent::FocusIn:
    case QEvent::Wheel:
        resume();
        m_idle.start();
        break;
    default:
        break;
    }
    return false;
}

void CaretBlinkTimeout::stop() {
    // If the desktop's carets do not blink, nothing is changed and there is nothing to restore.
    if (m_stopped || m_flashTime <= 0)
        return;
    m_stopped = true;
    // A flash time of 0 keeps every caret shown, still; text boxes take the
    // change at once.
    QApplication::setCursorFlashTime(0);
}

void CaretBlinkTimeout::resume() {
    if (!m_stopped)
        return;
    m_stopped = false;
    QApplication::setCursorFlashTime(m_flashTime);
}

} // namespace platform
