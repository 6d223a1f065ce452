#pragma once

#include <QStringList>

class QWidget;

namespace platform {

// The primary screen's full size in twips.
int screenWidthTwips();
int screenHeightTwips();

// left = (screen width - window width) / 2, top = (screen height - window height) / 2,
// in twips, on the primary screen; the size stays.
void centreOnScreen(QWidget* window);

// The font families the screen can show, sorted.
QStringList screenFonts();

} // namespace platform
