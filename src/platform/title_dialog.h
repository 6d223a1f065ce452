#pragma once

#include "platform/text_box.h"
#include "platform/twips.h"

#include <QDialog>
#include <QIcon>
#include <QList>

#include <optional>

class QLabel;
class QPushButton;

namespace platform {

// One button of a title dialog. Without a place it is laid out in a centred row
// under the title box; the dialog's Enter presses the default button wherever the
// focus is.
struct TitleDialogButton {
    QString text;
    QString objectName;
    std::optional<TwipsRect> place;
    bool isDefault = false;
};

// What a title dialog shows: its caption, the prompt over the box, the box's
// name and limits, and its buttons. The prompt and the box are placed in twips
// when both places are given, and laid out with the buttons otherwise.
struct TitleDialogLook {
    QString caption;
    QIcon icon;
    QString prompt;
    std::optional<TwipsRect> promptPlace; // only left and top count: it takes its own size
    QString boxName;
    std::optional<TwipsRect> boxPlace;
    int maxLength = 0;
    SingleLineTextBox::LengthMeasure lengthMeasure;
    QList<TitleDialogButton> buttons;
    int widthTwips = 0;
    int heightTwips = 0;
};

// The modal dialog that asks for one title: a bold prompt, a one-line box and a
// few buttons, centred on the screen. What its buttons do is the using dialog's
// own; Escape closes it from the title box only, and closing keeps the dialog
// object for its owner to read.
class TitleDialog : public QDialog {
    Q_OBJECT
public:
    TitleDialog(QWidget* parent, const TitleDialogLook& look);

    QLabel* promptLabel;
    SingleLineTextBox* titleBox;

protected:
    // The look's buttons, in its order.
    QList<QPushButton*> m_buttons;
};

} // namespace platform
