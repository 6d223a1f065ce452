#pragma once

class QAbstractButton;

namespace platform {

// Check boxes and option buttons laid out one text line high (195 twips) are
// lower than the style's indicator: the box is drawn as high as the control, so
// that its bottom edge shows.
void keepIndicatorWhole(QAbstractButton* button);

} // namespace platform
