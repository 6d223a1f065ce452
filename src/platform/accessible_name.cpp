/*
 * Derives a spoken name from a caption and gives it to controls. The functions build on each
 * other: addLabelFor creates a label, nameAfterLabel ties it to the control, and nameControl sets
 * the name readableCaption returns.
 */
#include "accessible_name.h"

#include "twips.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace platform {

QString readableCaption(const QString& caption) {
    QString read;
    read.reserve(caption.size());
    // "S&ave" reads "Save" and "A && B" reads "A & B". A & at the very end is dropped, and the
    // break keeps the index inside the string.
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // The mark itself is never read; what follows it is, a second & too.
        if (caption[i] == u'&' && ++i == caption.size())
            break;
        read += caption[i];
    }
    return read.trimmed();
}

void nameControl(QWidget* control, const QString& caption) {
    const QString name = readableCaption(caption);
    control->setAccessibleName(name);
    // Only an editable combo box has a line edit, so it must be editable before it is named.
    if (auto* box = qobject_cast<QComboBox*>(control); box && box->lineEdit())
        box->lineEdit()->setAccessibleName(name);
}

void nameAfterLabel(QWidget* control, QLabel* label) {
    label->setBuddy(control);
    nameControl(control, label->text());
}

QLabel* addLabelFor(QWidget* control, const QString& caption, QWidget* parent, int left, int top,
                    int width) {
    auto* text = new QLabel(caption, parent);
    setWidgetRectTwips(text, {left, top, width, 225});
    nameAfterLabel(control, text);
    return text;
}

} // namespace platform
