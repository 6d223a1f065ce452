/*
 * Builds the common body of a font dialog in steps that its user calls one by one. The constructor
 * makes the name and size frames; addStyleBoxes, addSampleBox and addOkCancel then create the
 * other controls, each at the place it is given. finishFontChoice has to come last, since it
 * connects the controls made by all the others and uses their pointers without a test. From then
 * on choices show in the sample, and OK leads to onOkClicked, Cancel to reject.
 */
#include "font_choice_dialog.h"

#include "notes/font_choice.h"
#include "notes/note_texts.h"
#include "platform/dialog_font.h"
#include "platform/dialog_window.h"
#include "platform/loaded_windows.h"
#include "platform/screen.h"
#include "platform/text_box.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QIcon>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTextDocument>
#include <QTextOption>

FontChoiceDialog::FontChoiceDialog(QWidget* parent, const QString& objectName, const QIcon& icon,
                                   int sizeFrameWidth)
    : QDialog(parent, platform::kDialogWindowFlags) {
    platform::startDialog(this, platform::OnDialogClose::Unload);
    setObjectName(objectName);
    setWindowTitle(kFontsCaption);
    setWindowIcon(icon);
    setModal(true);

    // The pointers are kept as members because finishFontChoice needs them again for the
    // connections.
    const FontChoiceControls fontChoice = addFontChoiceFrames(this, sizeFrameWidth);
    fontNameBox = fontChoice.currentFont;
    fontList = fontChoice.names;
    fontSizeBox = fontChoice.currentFontSize;
    sizeList = fontChoice.sizes;
}

void FontChoiceDialog::addStyleBoxes(QWidget* frame, QPoint boldAt, QPoint italicAt,
                                     ItalicCaption caption) {
    boldBox = new QCheckBox(kBoldCaption, frame);
    boldBox->setObjectName("FBold");
    platform::setWidgetRectTwips(boldBox, {boldAt.x(), boldAt.y(), 735, 255});
    // Must follow the placing: it compares the caption with the width just set and only ever
    // widens. The left edge stays where it was put.
    fitToCaption(boldBox);
    italicBox = new QCheckBox(kItalicCaption, frame);
    italicBox->setObjectName("FItalic");
    if (caption == ItalicCaption::BeforeBox)
        italicBox->setLayoutDirection(Qt::RightToLeft);
    // With the layout direction reversed the tick box sits at the right end, so widening for the
    // caption moves the box and not the caption's side of the control.
    platform::setWidgetRectTwips(italicBox, {italicAt.x(), italicAt.y(), 735, 255});
    fitToCaption(italicBox);
}

void FontChoiceDialog::addSampleBox(QWidget* frame, const QString& text,
                                    const platform::TwipsRect& twips) {
    sampleBox = new platform::MultiLineTextBox(frame);
    sampleBox->setObjectName("Sample");
    platform::useUnstretchedFont(sampleBox);
    // Centring is the document's default and not a format of one paragraph, so it holds for the
    // text set next and for lines typed later.
    sampleBox->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    sampleBox->setText(text);
    platform::setWidgetRectTwips(sampleBox, twips);
}

void FontChoiceDialog::addOkCancel(int top) {
    okButton = new QPushButton(kOkCaption, this);
    okButton->setObjectName("Command2");
    platform::setWidgetRectTwips(okButton, {720, top, 1335, 495});
    cancelButton = new QPushButton(kCancelCaption, this);
    cancelButton->setObjectName("Command1");
    platform::setWidgetRectTwips(cancelButton, {2940, top, 1335, 495});
    okButton->setDefault(true);
}

void FontChoiceDialog::finishFontChoice(int widthTwips, int heightTwips) {
    // Enter in the sample presses OK, as it does anywhere else in the dialog.
    sampleBox->installEventFilter(this);

    followFontChoice({.currentFont = fontNameBox,
                      .names = fontList,
                      .currentFontSize = fontSizeBox,
                      .sizes = sizeList},
                     sampleBox);
    followStyleChoice({.bold = boldBox, .italic = italicBox}, sampleBox);
    connect(okButton, &QPushButton::clicked, this, &FontChoiceDialog::onOkClicked);
    connect(cancelButton, &QPushButton::clicked, this, &FontChoiceDialog::reject);

    setFixedSize(platform::toPixelsX(widthTwips), platform::toPixelsY(heightTwips));
    platform::centreOnScreen(this);
    // Adding entries selects none, so although the lists are already connected, the boxes and the
    // sample keep their values until an entry is chosen.
    fillFontLists(fontList, sizeList);
}

bool FontChoiceDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == sampleBox && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Goes through the button so that Enter takes the same path as a mouse click.
            // Returning true keeps the key from the sample, which would otherwise start a new
            // line.
            okButton->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
