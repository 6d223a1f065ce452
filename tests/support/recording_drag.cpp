/*
 * Stands in for the window system during a drag. A handler installed for the object's lifetime
 * keeps the request and returns at once, and the test then moves, drops or ends the drag step by
 * step. Each step is fed to Qt as a platform drag event for the top-level window under the
 * pointer, so the widgets' ordinary drag handling answers. The request and the window last moved
 * over are the state between steps; a drop or an end clears both.
 */
#include "recording_drag.h"

#include <QMimeData>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <qpa/qplatformdrag.h>
#include <qpa/qwindowsysteminterface.h>

namespace test_support {

namespace {

constexpr Qt::DropActions kOffered = Qt::CopyAction | Qt::MoveAction;

struct Place {
    QWindow* window;
    QPoint point;
};

// Platform drag events go to a top-level window in its own coordinates, so a point in the widget,
// its centre by default, is mapped up to that window.
Place placeOf(QWidget* widget, std::optional<QPoint> at) {
    QWidget* top = widget->window();
    const QPoint local = at.value_or(widget->rect().center());
    return {top->windowHandle(), widget->mapTo(top, local)};
}

} // namespace

RecordingDrag::RecordingDrag() {
    // The handler captures this object, so the destructor has to put the previous one back.
    m_previous = platform::setDragHandler([this](const platform::DragRequest& request) {
        m_request = request;
        m_over = nullptr;
        ++m_started;
        // The drag waits for the test; the control that started it goes on.
        return Qt::IgnoreAction;
    });
}

RecordingDrag::~RecordingDrag() {
    end();
    platform::setDragHandler(std::move(m_previous));
}

platform::DragRequest RecordingDrag::requestOrFail() const {
    if (!m_request) {
        ADD_FAILURE() << "no drag was started";
        return {};
    }
    return *m_request;
}

QPixmap RecordingDrag::moveOver(QWidget* widget, std::optional<QPoint> at) {
    // A local copy, so that a drag started while the events below are handled does not change the
    // request in use.
    const platform::DragRequest request = requestOrFail();
    if (!request.data)
        return {};
    const Place place = placeOf(widget, at);
    // Null data tells a window that the drag has left it. Going from one window to another sends
    // this to the first before the second hears of the drag; moves within one window send none.
    if (m_over && m_over != widget->window())
        QWindowSystemInterface::handleDrag(m_over->windowHandle(), nullptr, QPoint(), kOffered,
                                           Qt::NoButton, Qt::NoModifier);
    m_over = widget->window();
    const QPlatformDragQtResponse answer = QWindowSystemInterface::handleDrag(
        place.window, request.data.get(), place.point, kOffered, Qt::LeftButton, Qt::NoModifier);
    const Qt::DropAction action = answer.isAccepted() ? answer.acceptedAction() : Qt::IgnoreAction;
    // The picture is looked up by the action the target accepted, or by IgnoreAction when it
    // refused.
    return request.pictures.value(action);
}

bool RecordingDrag::dropOn(QWidget* widget, std::optional<QPoint> at) {
    const platform::DragRequest request = requestOrFail();
    if (!request.data)
        return false;
    // The target gets a move before the drop, as it would from a real pointer, and can accept the
    // drag there first.
    moveOver(widget, at);
    const Place place = placeOf(widget, at);
    const QPlatformDropQtResponse answer = QWindowSystemInterface::handleDrop(
        place.window, request.data.get(), place.point, kOffered, Qt::LeftButton, Qt::NoModifier);
    // The drop uses up the request whether or not it was accepted; another move or drop fails
    // until a new drag starts. With m_over cleared as well, no leave event follows.
    m_request.reset();
    m_over = nullptr;
    return answer.isAccepted();
}

void RecordingDrag::end() {
    // A window is told of the leave only while a drag is still over it, so calling this again, or
    // after a drop, sends nothing.
    if (m_over && m_request)
        QWindowSystemInterface::handleDrag(m_over->windowHandle(), nullptr, QPoint(), kOffered,
                                           Qt::NoButton, Qt::NoModifier);
    m_request.reset();
    m_over = nullptr;
}

} // namespace test_support
