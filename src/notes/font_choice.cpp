#include "font_choice.h"

#include "platform/screen.h"

#include <QFont>
#include <QListWidget>

#include <algorithm>
#include <cmath>

QStringList fontSizeEntries() {
    return {"8", "8.25", "9", "9.5", "10", "10.5", "11", "12", "14", "16", "18", "20"};
}

int sampleFontSize(const QString& entry) {
    // The default rounding mode rounds halves to the even neighbour.
    return static_cast<int>(std::nearbyint(entry.toDouble()));
}

QString fontSizeText(double points) {
    // Seven digits are all a stored size (a 4-byte float) carries.
    return QString::number(points, 'g', 7);
}

void fillFontLists(QListWidget* names, QListWidget* sizes) {
    names->addItems(platform::screenFonts());
    sizes->addItems(fontSizeEntries());
}

void copyFontChoice(const QFont& from, QFont& to) {
    to.setFamily(from.family());
    if (from.pointSizeF() > 0)
        to.setPointSizeF(from.pointSizeF());
    to.setBold(from.bold());
    to.setItalic(from.italic());
}

QFont dialogFont() {
    QFont font("MS Sans Serif");
    font.setPointSizeF(8.25);
    return font;
}

void fitToCaption(QWidget* control, bool keepCentre) {
    const int wanted = control->sizeHint().width();
    if (wanted <= control->width())
        return;
    const int centre = control->geometry().center().x();
    control->resize(wanted, control->height());
    if (keepCentre)
        control->move(std::max(0, centre - wanted / 2), control->y());
}
