/*
 * Makes a bold, centred placeholder label as a child of the window, which therefore owns it and
 * anchors its place.
 */
#include "version_label.h"

#include "platform/dialog_font.h"

#include <QLabel>

namespace platform {

QLabel* addVersionLabel(QWidget* window, const TwipsRect& place) {
    auto* label = new QLabel("Version Info", window);
    label->setObjectName("Label1");
    label->setAlignment(Qt::AlignCenter);
    label->setFont(boldDialogFont());
    setWidgetRectTwips(label, place);
    return label;
}

} // namespace platform
