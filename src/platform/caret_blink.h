#pragma once

#include <QObject>
#include <QTimer>

namespace platform {

// A blinking caret wakes the program twice a second for as long as a text box
// has the focus, also with nobody at the desk. Once nothing has been typed or
// clicked for a while, carets stop blinking and stay shown, as GTK's do; the next
// key press, click or focus change makes them blink again.
class CaretBlinkTimeout : public QObject {
public:
    // The wait as GTK's default has it.
    static constexpr int kDefaultIdleMs = 10000;

    explicit CaretBlinkTimeout(int idleMs = kDefaultIdleMs, QObject* parent = nullptr);
    ~CaretBlinkTimeout() override;

    bool blinking() const { return !m_stopped; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stop();
    void resume();

    QTimer m_idle;
    // The flash time the desktop gave, put back when the carets blink again.
    int m_flashTime;
    bool m_stopped = false;
};

} // namespace platform
