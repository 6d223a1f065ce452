#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace platform {

// Gives a control that shows no caption of its own the name a screen reader reads
// for it: the text a person reads it by (the label beside it, the frame around it),
// without the & that marks a hot key. A combo box's text part gets the same name.
void nameControl(QWidget* control, const QString& caption);

// The same after the label that stands for the control, which becomes the
// label's buddy: screen readers on Linux also tell a control by the label that
// names it, a combo box even reads its text as its name.
void nameAfterLabel(QWidget* control, QLabel* label);

// A caption one line high at a place in twips in `parent`, standing for `control`
// as nameAfterLabel makes it.
QLabel* addLabelFor(QWidget* control, const QString& caption, QWidget* parent, int left, int top,
                    int width);

// The caption as it reads: "&&" is a plain "&", a lone "&" marks the next letter
// as the hot key and is not read. Trailing line breaks are dropped too.
QString readableCaption(const QString& caption);

} // namespace platform
