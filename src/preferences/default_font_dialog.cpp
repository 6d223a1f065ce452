#include "default_font_dialog.h"

#include "notes/font_choice.h"
#include "notes/note_texts.h"
#include "platform/dialog_font.h"
#include "platform/dialog_window.h"
#include "platform/loaded_windows.h"
#include "platform/screen.h"
#include "platform/text_box.h"
#include "platform/twips.h"
#include "preferences/preferences_texts.h"
#include "resources/pictures.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTextDocument>
#include <QTextOption>

DefaultFontDialog::DefaultFontDialog(platform::MultiLineTextBox* noteSample, QWidget* parent)
    : QDialog(parent, platform::kDialogWindowFlags), m_noteSample(noteSample) {
    platform::startDialog(this, platform::OnDialogClose::Unload);
    setObjectName("SetupFonts");
    setWindowTitle(kFontsCaption);
    setWindowIcon(resources::programIcon());
    setModal(true);

    const FontChoiceControls fontChoice = addFontChoiceFrames(this, 1335);
    fontNameBox = fontChoice.currentFont;
    fontList = fontChoice.names;
    fontSizeBox = fontChoice.currentFontSize;
    sizeList = fontChoice.sizes;

    auto* styleFrame = new QGroupBox(kFontStyleFrame, this);
    platform::setWidgetRectTwips(styleFrame, {60, 2340, 1995, 855});
    boldBox = new QCheckBox(kBoldCaption, styleFrame);
    boldBox->setObjectName("FBold");
    platform::setWidgetRectTwips(boldBox, {240, 360, 735, 255});
    fitToCaption(boldBox);
    italicBox = new QCheckBox(kItalicCaption, styleFrame);
    italicBox->setObjectName("FItalic");
    // Its box stands to the right of its caption.
    italicBox->setLayoutDirection(Qt::RightToLeft);
    platform::setWidgetRectTwips(italicBox, {1020, 360, 735, 255});
    fitToCaption(italicBox);

    auto* sampleFrame = new QGroupBox(kFontSampleFrame, this);
    platform::setWidgetRectTwips(sampleFrame, {2160, 2340, 2895, 855});
    sampleBox = new platform::MultiLineTextBox(sampleFrame);
    sampleBox->setObjectName("Sample");
    platform::useUnstretchedFont(sampleBox);
    sampleBox->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    sampleBox->setText(kDefaultFontSampleText);
    platform::setWidgetRectTwips(sampleBox, {180, 240, 2535, 495});

    okButton = new QPushButton(kOkCaption, this);
    okButton->setObjectName("Command2");
    platform::setWidgetRectTwips(okButton, {720, 3540, 1335, 495});
    cancelButton = new QPushButton(kCancelCaption, this);
    cancelButton->setObjectName("Command1");
    platform::setWidgetRectTwips(cancelButton, {2940, 3540, 1335, 495});
    okButton->setDefault(true);

    // Enter in the sample presses OK, as it does anywhere else in the dialog.
    sampleBox->installEventFilter(this);

    followFontChoice(fontChoice, sampleBox);
    followStyleChoice({.bold = boldBox, .italic = italicBox}, sampleBox);
    connect(okButton, &QPushButton::clicked, this, &DefaultFontDialog::onOkClicked);
    connect(cancelButton, &QPushButton::clicked, this, &DefaultFontDialog::reject);

    setFixedSize(platform::toPixelsX(5130), platform::toPixelsY(4395));
    platform::centreOnScreen(this);
    fillFontLists(fontList, sizeList);
    takeNoteSampleFont();
}

void DefaultFontDialog::takeNoteSampleFont() {
    const QFont font = m_noteSample->font();
    changeFont(sampleBox, [&font](QFont& sample) { copyFontChoice(font, sample); });
    if (font.bold())
        boldBox->setChecked(true);
    if (font.italic())
        italicBox->setChecked(true);
    fontSizeBox->setText(fontSizeText(font.pointSizeF()));
    fontNameBox->setText(font.family());
}

void DefaultFontDialog::onOkClicked() {
    const QFont chosen = sampleBox->font();
    changeFont(m_noteSample, [&chosen](QFont& font) { copyFontChoice(chosen, font); });
    accept();
}

bool DefaultFontDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == sampleBox && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            okButton->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
