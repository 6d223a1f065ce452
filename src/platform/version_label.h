#pragma once

#include "platform/twips.h"

class QLabel;
class QWidget;

namespace platform {

// The line that shows the program's version under its picture in the about box
// and the start-up window (Label1): bold, centred, placed in twips. It reads
// "Version Info" until the window, once placed, gives it the version.
QLabel* addVersionLabel(QWidget* window, const TwipsRect& place);

} // namespace platform
