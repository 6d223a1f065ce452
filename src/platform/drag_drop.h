#pragma once

#include <QMap>
#include <QPixmap>

#include <functional>
#include <memory>

class QMimeData;
class QWidget;

namespace platform {

// A drag started from a control: what it carries and the picture the pointer
// shows for each answer the place under it gives (a copy or a move accepted, or
// IgnoreAction: refused). The places answer through Qt's drag events.
struct DragRequest {
    QWidget* source = nullptr;
    std::shared_ptr<QMimeData> data;
    QMap<Qt::DropAction, QPixmap> pictures;
};

// Runs the drag with Qt's drag and drop until the button is released and returns
// the action of the drop, IgnoreAction when nothing took it. Copy and move are
// offered.
Qt::DropAction startDrag(const DragRequest& request);

// One handler runs every drag of the process; an empty one means Qt's own, with
// the pointer and the screen. Tests install one that records the drag and moves
// it themselves. Returns the handler it replaces.
using DragHandler = std::function<Qt::DropAction(const DragRequest&)>;
DragHandler setDragHandler(DragHandler handler);

} // namespace platform
