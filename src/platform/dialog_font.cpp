#include "dialog_font.h"

#include "twips.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform {

namespace {

constexpr const char* kLaidOutFamily = "MS Sans Serif";
constexpr double kPointSize = 8.25;
constexpr int kLineTwips = 195;
constexpr double kLetterTwips = 90.0;
constexpr const char* kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Tried in turn when the font the desktop gives for the laid-out name has a
// taller line than the labels: common sans fonts whose line fits.
constexpr const char* kFallbackFamilies[] = {"DejaVu Sans", "Liberation Sans", "Noto Sans",
                                             "FreeSans", "Arial"};

// Below this the text would be hard to read; a font that still does not fit is
// used as it is there.
constexpr double kSmallestPointSize = 6.0;
constexpr int kNarrowestStretch = 50;

bool lineFits(const QFont& font) {
    return QFontMetrics(font).height() <= toPixelsY(kLineTwips);
}

double letterWidth(const QFont& font) {
    return QFontMetricsF(font).horizontalAdvance(kLetters) / double(QString(kLetters).size());
}

double widestLetters() {
    return kLetterTwips / twipsPerPixelX();
}

bool lettersFit(const QFont& font) {
    return letterWidth(font) <= widestLetters();
}

QFont atLaidOutSize(const QString& family) {
    QFont font(family);
    font.setPointSizeF(kPointSize);
    return font;
}

QFont fontWithFittingLine() {
    const QFont laidOut = atLaidOutSize(kLaidOutFamily);
    if (lineFits(laidOut))
        return laidOut;
    const QStringList installed = QFontDatabase::families();
    for (const char* family : kFallbackFamilies) {
        if (!installed.contains(QLatin1String(family)))
            continue;
        const QFont font = atLaidOutSize(family);
        if (lineFits(font))
            return font;
    }
    QFont smaller = laidOut;
    while (!lineFits(smaller) && smaller.pointSizeF() > kSmallestPointSize)
        smaller.setPointSizeF(smaller.pointSizeF() - 0.25);
    return smaller;
}

// The widest stretch below 100 at which the letters fit, or the narrowest
// allowed when none does.
int fittingStretch(const QFont& font, double unstretchedWidth) {
    const auto fitsAt = [&font](int stretch) {
        QFont stretched = font;
        stretched.setStretch(stretch);
        return lettersFit(stretched);
    };
    // Letters narrow with the stretch: start where they would just fit and step
    // from there. Each stretch tried is a font loaded and kept for the run, so
    // this tries a few rather than every one from 99 down.
    const int widest = QFont::Unstretched - 1;
    int stretch =
        std::clamp(int(std::floor(double(QFont::Unstretched) * widestLetters() / unstretchedWidth)),
                   kNarrowestStretch, widest);
    if (fitsAt(stretch)) {
        while (stretch < widest && fitsAt(stretch + 1))
            ++stretch;
    } else {
        while (stretch > kNarrowestStretch && !fitsAt(--stretch)) {
        }
    }
    return stretch;
}

QFont chooseDialogFont() {
    QFont font = fontWithFittingLine();
    const double width = letterWidth(font);
    if (width > widestLetters())
        font.setStretch(fittingStretch(font, width));
    return font;
}

} // namespace

QFont dialogFont() {
    // Measured once: the screen and its fonts stay for the run.
    static const QFont chosen = chooseDialogFont();
    return chosen;
}

QFont boldDialogFont() {
    QFont font = dialogFont();
    font.setBold(true);
    return font;
}

void useUnstretchedFont(QWidget* control) {
    QFont font = control->font();
    // Set rather than left unset, so the dialog's stretch is not inherited.
    font.setStretch(QFont::AnyStretch);
    control->setFont(font);
}

} // namespace platform
