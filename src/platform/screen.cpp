/*
 * Measures the primary screen in twips, centres windows on it and lists font families by their
 * plain names. The sizes and the centring both rest on screenRect(), which is empty when there is
 * no screen.
 */
#include "screen.h"

#include "twips.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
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
    // The screen's own origin is added because the primary screen need not start at 0, 0 on the
    // virtual desktop. A window wider than the screen sticks out equally on both sides.
    const int left = toTwipsX(screen.x()) + (screenWidthTwips() - width) / 2;
    const int top = toTwipsY(screen.y()) + (screenHeightTwips() - height) / 2;
    setWindowRectTwips(window, {left, top, width, height});
}

QStringList knownFontNames(const QStringList& families) {
    // A family that more than one foundry makes is named "Name [Foundry]".
    static const QRegularExpression foundryTag(QStringLiteral(R"(^(.+?) \[[^\[\]]*\]$)"));
    QStringList names;
    QSet<QString> seen;
    for (const QString& family : families) {
        const QRegularExpressionMatch tagged = foundryTag.match(family);
        const QString name = tagged.hasMatch() ? tagged.captured(1) : family;
        if (!seen.contains(name)) {
            seen.insert(name);
            names.append(name);
        }
    }
    // Only the sorting ignores case: names that differ in case alone are both kept.
    names.sort(Qt::CaseInsensitive);
    return names;
}

QStringList screenFonts() {
    return knownFontNames(QFontDatabase::families());
}

} // namespace platform
