#include "screen.h"

#include "twips.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace platform {

namespace {
QRect screenRect() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry() : QRect();
}
} // namespace

int screenWidthTwips() {
    return toTwipsX(screenRect().width());
}

int screenHeightTwips() {
    return toTwipsY(screenRect().height());
}

void centreOnScreen(QWidget* window) {
    const QRect screen = screenRect();
    const int width = windowWidthTwips(window);
    const int height = windowHeightTwips(window);
    const int left = toTwipsX(screen.x()) + (screenWidthTwips() - width) / 2;
    const int top = toTwipsY(screen.y()) + (screenHeightTwips() - height) / 2;
    setWindowRectTwips(window, left, top, width, height);
}

QStringList screenFonts() {
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    return families;
}

} // namespace platform
