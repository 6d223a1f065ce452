/*
 * Builds a fixed-size dialog from a look: the prompt, the box and the buttons are created first,
 * then either placed at the look's twips or handed to a layout. The size is set before the dialog
 * is centred, and the box gets the focus last. No button is connected here; a derived class
 * reaches them through m_buttons.
 */
#include "title_dialog.h"

#include "platform/accessible_name.h"
#include "platform/dialog_font.h"
#include "platform/dialog_window.h"
#include "platform/escape_filter.h"
#include "platform/screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace platform {

namespace {

// The dialog gives only its own size; its controls are laid out inside it.
void layOut(QDialog* dialog, QLabel* prompt, SingleLineTextBox* box,
            const QList<QPushButton*>& buttons) {
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(prompt);
    layout->addWidget(box);
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* button : buttons)
        row->addWidget(button);
    row->addStretch();
    layout->addLayout(row);
}

} // namespace

TitleDialog::TitleDialog(QWidget* parent, const TitleDialogLook& look)
    : QDialog(parent, kDialogWindowFlags) {
    startDialog(this, OnDialogClose::Keep);
    setWindowTitle(look.caption);
    setWindowIcon(look.icon);

    promptLabel = new QLabel(look.prompt, this);
    promptLabel->setObjectName("Label1");
    promptLabel->setFont(boldDialogFont());
    // Sized after the bold font is set, since a placed prompt is only moved and keeps this size.
    promptLabel->adjustSize();

    titleBox = new SingleLineTextBox(this);
    titleBox->setLengthMeasure(look.lengthMeasure);
    titleBox->setObjectName(look.boxName);
    nameAfterLabel(titleBox, promptLabel);
    for (const TitleDialogButton& wanted : look.buttons) {
        auto* button = new QPushButton(wanted.text, this);
        button->setObjectName(wanted.objectName);
        // An auto-default button would take over Enter while it has the focus.
        button->setAutoDefault(false);
        if (wanted.place)
            setWidgetRectTwips(button, *wanted.place);
        m_buttons.append(button);
    }
    for (qsizetype i = 0; i < look.buttons.size(); ++i)
        m_buttons[i]->setDefault(look.buttons[i].isDefault);

    // With only one of the two places given, both are ignored and the layout is used.
    if (look.promptPlace && look.boxPlace) {
        promptLabel->move(toPixelsX(look.promptPlace->left), toPixelsY(look.promptPlace->top));
        setWidgetRectTwips(titleBox, *look.boxPlace);
    } else {
        layOut(this, promptLabel, titleBox, m_buttons);
    }
    // At 96 dpi a pixel is 15 twips, so a width of 4500 gives 300 pixels.
    setFixedSize(toPixelsX(look.widthTwips), toPixelsY(look.heightTwips));

    filterEscape(this, {.controls = {titleBox}, .fromControls = [this] { reject(); }});
    titleBox->setMaxLength(look.maxLength);
    centreOnScreen(this);
    titleBox->raise();
    titleBox->setFocus();
}

} // namespace platform
