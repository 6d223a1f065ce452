#pragma once

#include "platform/twips.h"

#include <QString>
#include <QWidget>

#include <utility>

namespace platform {

// A control made in `parent` with the given constructor arguments (a caption, a
// title), named for tests and accessibility and placed in twips: what every
// dialog does for each of its controls.
template <typename Control, typename... Args>
Control* placed(QWidget* parent, const QString& objectName, const TwipsRect& place,
                Args&&... args) {
    auto* control = new Control(std::forward<Args>(args)..., parent);
    control->setObjectName(objectName);
    setWidgetRectTwips(control, place);
    return control;
}

} // namespace platform
