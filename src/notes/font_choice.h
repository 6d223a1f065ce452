#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QFont;
class QListWidget;

namespace platform {
class SingleLineTextBox;
}

// What the two font dialogs (a note's own and the default font chooser) share:
// the sizes they offer and how a chosen size reaches the sample.

// The sizes of the size list, in their order, as the list shows them.
QStringList fontSizeEntries();

// The whole number of points a size list entry gives the sample: the nearest
// whole number, halves going to the even neighbour (8.25 gives 8, 9.5 gives 10,
// 10.5 gives 10).
int sampleFontSize(const QString& entry);

// A font size as the size box shows it: 8.25 reads 8.25, 10 reads 10.
QString fontSizeText(double points);

// Fills the lists as the dialogs load: every font the screen offers, sorted,
// and the sizes. Neither list has a selected entry.
void fillFontLists(QListWidget* names, QListWidget* sizes);

// The "Font Name:" and "Font Size:" frames both font dialogs open with: the
// chosen name and size above their lists. Only the size frame's width differs.
struct FontChoiceControls {
    platform::SingleLineTextBox* currentFont;
    QListWidget* names;
    platform::SingleLineTextBox* currentFontSize;
    QListWidget* sizes;
};
FontChoiceControls addFontChoiceFrames(QWidget* dialog, int sizeFrameWidth);
// A name or a size chosen in its list, with the mouse or the keyboard, goes into
// the box above the list and into the sample's font.
void followFontChoice(const FontChoiceControls& controls, QWidget* sample);
// Ticking or clearing Bold or Italic does the same to the sample's font.
struct StyleBoxes {
    QCheckBox* bold;
    QCheckBox* italic;
};
void followStyleChoice(const StyleBoxes& boxes, QWidget* sample);

// Gives `to` the name, size, bold and italic of `from`, keeping the rest of it.
void copyFontChoice(const QFont& from, QFont& to);

// A check box, option button or label laid out for the earlier version's
// narrower font grows to show its whole caption; a centred one keeps its centre.
void fitToCaption(QWidget* control, bool keepCentre = false);

// Changes one thing of a widget's font: change(font) on a copy, then set.
template <typename Change> void changeFont(QWidget* widget, Change change) {
    QFont font = widget->font();
    change(font);
    widget->setFont(font);
}
