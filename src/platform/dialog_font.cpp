#include "dialog_font.h"

namespace platform {

QFont dialogFont() {
    QFont font("MS Sans Serif");
    font.setPointSizeF(8.25);
    return font;
}

QFont boldDialogFont() {
    QFont font = dialogFont();
    font.setBold(true);
    return font;
}

} // namespace platform
