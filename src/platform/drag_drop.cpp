#include "drag_drop.h"

#include <QDrag>
#include <QMimeData>
#include <QWidget>

#include <utility>

namespace platform {

namespace {

DragHandler& handler() {
    static DragHandler current;
    return current;
}

// A copy Qt may own and delete: the request keeps its own.
QMimeData* copyOf(const QMimeData& data) {
    auto* copy = new QMimeData;
    for (const QString& format : data.formats())
        copy->setData(format, data.data(format));
    return copy;
}

Qt::DropAction qtDrag(const DragRequest& request) {
    auto* drag = new QDrag(request.source);
    drag->setMimeData(copyOf(*request.data));
    // The pointer alone carries the picture; Qt's own picture beside it would
    // show a second one.
    QPixmap nothing(1, 1);
    nothing.fill(Qt::transparent);
    drag->setPixmap(nothing);
    for (auto at = request.pictures.cbegin(); at != request.pictures.cend(); ++at)
        drag->setDragCursor(at.value(), at.key());
    return drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
}

} // namespace

Qt::DropAction startDrag(const DragRequest& request) {
    if (handler())
        return handler()(request);
    return qtDrag(request);
}

DragHandler setDragHandler(DragHandler replacement) {
    return std::exchange(handler(), std::move(replacement));
}

} // namespace platform
