#pragma once

#include <QObject>
#include <QTimer>

namespace platform {

// A timer as windows use it: an interval in milliseconds and an enabled switch.
// It ticks again and again while it is enabled and its interval is above 0. A new
// timer is disabled with interval 0. Setting a positive interval while enabled
// starts the count again from zero; enabling an enabled timer changes nothing.
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent = nullptr);
    Timer(int intervalMs, bool enabled, QObject* parent = nullptr);

    int interval() const { return m_interval; }
    void setInterval(int ms);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // Whether the timer would tick now: enabled with an interval above 0.
    bool isRunning() const { return m_enabled && m_interval > 0; }

    // Ticks at once, without waiting, when the timer would tick by itself, and
    // counts the next interval from now; returns whether it ticked. Tests use it
    // to run what a timer drives.
    bool tickNow();

signals:
    void tick();

private:
    void update();

    QTimer m_timer;
    int m_interval = 0;
    bool m_enabled = false;
};

} // namespace platform
