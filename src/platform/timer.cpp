/*
 * Drives a QTimer from two settings, interval and switch: a change to either goes through
 * update(), which starts or stops it.
 */
#include "timer.h"

namespace platform {

Timer::Timer(QObject* parent) : Timer(0, false, parent) {}

Timer::Timer(int intervalMs, bool enabled, QObject* parent)
    : QObject(parent), m_interval(intervalMs), m_enabled(enabled) {
    connect(&m_timer, &QTimer::timeout, this, &Timer::tick);
    update();
}

void Timer::setInterval(int ms) {
    m_interval = ms;
    update();
}

void Timer::setEnabled(bool enabled) {
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    update();
}

bool Timer::tickNow() {
    if (!isRunning())
        return false;
    // The next tick by itself comes a full interval after this one.
    m_timer.start(m_interval);
    // Sent after the restart, so a slot that disables the timer or changes its interval has the
    // last word.
    emit tick();
    return true;
}

void Timer::update() {
    if (isRunning())
        m_timer.start(m_interval);
    else
        m_timer.stop();
}

} // namespace platform
