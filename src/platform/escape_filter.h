#pragma once

#include <QList>

#include <functional>

class QDialog;
class QWidget;

namespace platform {

// What Escape does in a dialog: from one of `controls` it runs `fromControls`;
// from anywhere else in the dialog it runs `elsewhere`, or nothing when that is
// empty. Either way the key goes no further, so Qt's own Escape (reject from any
// control) never runs.
struct EscapeKey {
    QList<QWidget*> controls;
    std::function<void()> fromControls;
    std::function<void()> elsewhere;
};

// The filter is the dialog's child and lives as long as it does.
void filterEscape(QDialog* dialog, EscapeKey escape);

} // namespace platform
