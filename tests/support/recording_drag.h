#pragma once

#include "platform/drag_drop.h"

#include <QPoint>
#include <QPointer>

#include <optional>

class QWidget;

namespace test_support {

// While it lives it runs every drag of the process: a drag a control starts is
// recorded and waits, and the test moves it over windows and drops it through
// Qt's drag machinery (the events the window system would deliver), so the
// places answer as they would to the user's pointer.
class RecordingDrag {
public:
    RecordingDrag();
    ~RecordingDrag();
    RecordingDrag(const RecordingDrag&) = delete;
    RecordingDrag& operator=(const RecordingDrag&) = delete;

    // The drag started last and not yet dropped or ended.
    bool active() const { return m_request.has_value(); }
    const platform::DragRequest& request() const { return *m_request; }
    int started() const { return m_started; }

    // Moves the pointer over the point of the widget (its centre by default) and
    // returns the picture the pointer shows there.
    QPixmap moveOver(QWidget* widget, std::optional<QPoint> at = std::nullopt);
    // Releases the button over the point; returns whether the place took the drop.
    bool dropOn(QWidget* widget, std::optional<QPoint> at = std::nullopt);
    // The pointer leaves the windows without a drop.
    void end();

private:
    platform::DragRequest requestOrFail() const;

    std::optional<platform::DragRequest> m_request;
    // The window the pointer is over, which a test may close.
    QPointer<QWidget> m_over;
    int m_started = 0;
    platform::DragHandler m_previous;
};

} // namespace test_support
