#pragma once

#include "platform/twips.h"

#include <QDialog>
#include <QPoint>
#include <QString>

class QCheckBox;
class QIcon;
class QListWidget;
class QPushButton;

namespace platform {
class MultiLineTextBox;
class SingleLineTextBox;
} // namespace platform

// What the two font dialogs (a note's own and the default font chooser) are
// built from: the name and size frames, Bold and Italic, the sample and OK and
// Cancel. Each dialog places them and adds its own; a choice reaches the sample,
// Enter in the sample presses OK, and OK does what the dialog itself says.
class FontChoiceDialog : public QDialog {
    Q_OBJECT
public:
    platform::SingleLineTextBox* fontNameBox;
    QListWidget* fontList;
    platform::SingleLineTextBox* fontSizeBox;
    QListWidget* sizeList;
    QCheckBox* boldBox = nullptr;
    QCheckBox* italicBox = nullptr;
    platform::MultiLineTextBox* sampleBox = nullptr;
    QPushButton* okButton = nullptr;     // OK
    QPushButton* cancelButton = nullptr; // Cancel

protected:
    // A modal loaded window in the dialog font, unloaded when it closes, that
    // opens with the name and size frames; only the size frame's width differs.
    FontChoiceDialog(QWidget* parent, const QString& objectName, const QIcon& icon,
                     int sizeFrameWidth);

    // Where Italic's caption stands beside its box.
    enum class ItalicCaption { AfterBox, BeforeBox };
    // Bold and Italic at these places (in twips) of `frame`.
    void addStyleBoxes(QWidget* frame, QPoint boldAt, QPoint italicAt,
                       ItalicCaption caption = ItalicCaption::AfterBox);
    // The centred sample showing `text`, at `twips` in `frame`.
    void addSampleBox(QWidget* frame, const QString& text, const platform::TwipsRect& twips);
    // OK (the default button) and Cancel side by side, at this height in twips.
    void addOkCancel(int top);
    // Wires the choices to the sample and the buttons to the dialog, gives the
    // dialog its fixed size in twips, centres it and fills the lists; called
    // once every control is there.
    void finishFontChoice(int widthTwips, int heightTwips);

    bool eventFilter(QObject* watched, QEvent* event) override;

protected slots:
    virtual void onOkClicked() = 0;
};
