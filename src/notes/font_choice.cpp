/*
 * Holds the parts that font dialogs share: the offered sizes, the paired name and size frames, and
 * the connections that carry a choice into a sample widget. addFontChoiceFrames builds the
 * controls and hands them back as plain pointers, which fillFontLists and followFontChoice then
 * work on. Changes to the sample go through changeFont, which alters a copy of its present font,
 * so name, size, bold and italic can be chosen in any order without undoing one another.
 */
#include "font_choice.h"

#include "notes/note_texts.h"
#include "platform/accessible_name.h"
#include "platform/screen.h"
#include "platform/text_box.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QFont>
#include <QGroupBox>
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

// Entries are appended, so a second call on the same lists would show each of them twice.
void fillFontLists(QListWidget* names, QListWidget* sizes) {
    names->addItems(platform::screenFonts());
    sizes->addItems(fontSizeEntries());
}

void copyFontChoice(const QFont& from, QFont& to) {
    to.setFamily(from.family());
    // A font set in pixels reports a point size of -1, which is no size to set; the target then
    // keeps its own.
    if (from.pointSizeF() > 0)
        to.setPointSizeF(from.pointSizeF());
    to.setBold(from.bold());
    to.setItalic(from.italic());
}

void fitToCaption(QWidget* control, bool keepCentre) {
    const int wanted = control->sizeHint().width();
    if (wanted <= control->width())
        return;
    // Read before the resize, which holds the left edge and so shifts the centre. A control at x
    // 100 and 50 wide has its centre at 124; grown to 80 it moves to 124 - 40 = 84. The lower
    // bound of 0 keeps the caption's start inside the parent.
    const int centre = control->geometry().center().x();
    control->resize(wanted, control->height());
    if (keepCentre)
        control->move(std::max(0, centre - wanted / 2), control->y());
}

namespace {

// One frame of the two: the chosen entry in a box that only shows it, above the
// list it is chosen from, both named for the screen reader by the frame.
struct ChoiceFrame {
    platform::SingleLineTextBox* current;
    QListWidget* list;
};
// The box and the list are children of the frame, so their rectangles count from the frame's
// corner and not from the dialog's.
ChoiceFrame addChoiceFrame(QWidget* dialog, const char* caption,
                           const platform::TwipsRect& frameRect, const char* currentName,
                           const platform::TwipsRect& currentRect, const char* listName,
                           const platform::TwipsRect& listRect) {
    auto* frame = new QGroupBox(caption, dialog);
    platform::setWidgetRectTwips(frame, frameRect);
    auto* current = new platform::SingleLineTextBox(frame);
    current->setObjectName(currentName);
    platform::nameControl(current, caption);
    current->setEnabled(false);
    platform::setWidgetRectTwips(current, currentRect);
    auto* list = new QListWidget(frame);
    list->setObjectName(listName);
    platform::nameControl(list, caption);
    platform::setWidgetRectTwips(list, listRect);
    return {current, list};
}

} // namespace

// The name frame ends at 60 + 3555 = 3615 twips and the size frame starts at 3720, so a different
// sizeFrameWidth only moves the right edge.
FontChoiceControls addFontChoiceFrames(QWidget* dialog, int sizeFrameWidth) {
    const ChoiceFrame name =
        addChoiceFrame(dialog, kFontNameFrame, {60, 0, 3555, 2295}, "CurrentFont",
                       {120, 360, 3315, 285}, "List1", {120, 840, 3315, 1230});
    const ChoiceFrame size =
        addChoiceFrame(dialog, kFontSizeFrame, {3720, 0, sizeFrameWidth, 2295}, "CurrentFontSize",
                       {180, 360, 975, 285}, "List2", {180, 900, 975, 1230});
    return {.currentFont = name.current,
            .names = name.list,
            .currentFontSize = size.current,
            .sizes = size.list};
}

namespace {

// What a choice in a list does, for a click as for the keyboard (arrows,
// Home/End, a typed letter), which selects the entry without clicking it.
template <typename Take> void takeChoices(QListWidget* list, QWidget* sample, Take take) {
    QObject::connect(list, &QListWidget::itemClicked, sample, take);
    // A click on the entry already selected changes no selection, hence the click signal above; a
    // click on another entry runs take twice, so take must be harmless to repeat. An emptied
    // selection yields a null item and changes nothing.
    QObject::connect(list, &QListWidget::itemSelectionChanged, sample, [list, take] {
        if (QListWidgetItem* selected = list->selectedItems().value(0))
            take(selected);
    });
}

} // namespace

// The toggled signal also comes when code changes a box's state, so the sample follows that as
// well as the user's clicks.
void followStyleChoice(const StyleBoxes& boxes, QWidget* sample) {
    QObject::connect(boxes.bold, &QCheckBox::toggled, sample, [sample](bool ticked) {
        changeFont(sample, [ticked](QFont& font) { font.setBold(ticked); });
    });
    QObject::connect(boxes.italic, &QCheckBox::toggled, sample, [sample](bool ticked) {
        changeFont(sample, [ticked](QFont& font) { font.setItalic(ticked); });
    });
}

void followFontChoice(const FontChoiceControls& controls, QWidget* sample) {
    takeChoices(controls.names, sample,
                [box = controls.currentFont, sample](QListWidgetItem* item) {
                    changeFont(sample, [item](QFont& font) { font.setFamily(item->text()); });
                    box->setText(item->text());
                });
    takeChoices(
        controls.sizes, sample, [box = controls.currentFontSize, sample](QListWidgetItem* item) {
            // The box shows the entry as listed while the sample gets whole points: for 8.25 the
            // box reads 8.25 and the sample is set to 8.
            box->setText(item->text());
            changeFont(sample,
                       [item](QFont& font) { font.setPointSize(sampleFontSize(item->text())); });
        });
}
