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

// The font families the screen can show, sorted, each once under the name a
// person knows it by: without the foundry tag that sets apart the makers of one
// family ("C059 [UKWN]" and "C059 [urw]" are "C059").
QStringList screenFonts();
// The same for any list of families as the font database names them.
QStringList knownFontNames(const QStringList& families);

} // namespace platform
