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
    platform::registerLoadedWindow(this);
    platform::unloadOnClose(this);
    setObjectName("SetupFonts");
    setWindowTitle(kFontsCaption);
    setWindowIcon(resources::programIcon());
    setModal(true);
    setFont(platform::dialogFont());

    const FontChoiceControls fontChoice = addFontChoiceFrames(this, 1335);
    CurrentFont = fontChoice.currentFont;
    List1 = fontChoice.names;
    CurrentFontSize = fontChoice.currentFontSize;
    List2 = fontChoice.sizes;

    auto* styleFrame = new QGroupBox(kFontStyleFrame, this);
    platform::setWidgetRectTwips(styleFrame, {60, 2340, 1995, 855});
    FBold = new QCheckBox(kBoldCaption, styleFrame);
    FBold->setObjectName("FBold");
    platform::setWidgetRectTwips(FBold, {240, 360, 735, 255});
    fitToCaption(FBold);
    FItalic = new QCheckBox(kItalicCaption, styleFrame);
    FItalic->setObjectName("FItalic");
    // Its box stands to the right of its caption.
    FItalic->setLayoutDirection(Qt::RightToLeft);
    platform::setWidgetRectTwips(FItalic, {1020, 360, 735, 255});
    fitToCaption(FItalic);

    auto* sampleFrame = new QGroupBox(kFontSampleFrame, this);
    platform::setWidgetRectTwips(sampleFrame, {2160, 2340, 2895, 855});
    Sample = new platform::MultiLineTextBox(sampleFrame);
    Sample->setObjectName("Sample");
    platform::useUnstretchedFont(Sample);
    Sample->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    Sample->setText(kDefaultFontSampleText);
    platform::setWidgetRectTwips(Sample, {180, 240, 2535, 495});

    Command2 = new QPushButton(kOkCaption, this);
    Command2->setObjectName("Command2");
    platform::setWidgetRectTwips(Command2, {720, 3540, 1335, 495});
    Command1 = new QPushButton(kCancelCaption, this);
    Command1->setObjectName("Command1");
    platform::setWidgetRectTwips(Command1, {2940, 3540, 1335, 495});
    Command2->setDefault(true);

    // Enter in the sample presses OK, as it does anywhere else in the dialog.
    Sample->installEventFilter(this);

    followFontChoice(fontChoice, Sample);
    followStyleChoice({.bold = FBold, .italic = FItalic}, Sample);
    connect(Command2, &QPushButton::clicked, this, &DefaultFontDialog::onOkClicked);
    connect(Command1, &QPushButton::clicked, this, &DefaultFontDialog::reject);

    setFixedSize(platform::toPixelsX(5130), platform::toPixelsY(4395));
    platform::centreOnScreen(this);
    fillFontLists(List1, List2);
    takeNoteSampleFont();
}

void DefaultFontDialog::takeNoteSampleFont() {
    const QFont font = m_noteSample->font();
    changeFont(Sample, [&font](QFont& sample) { copyFontChoice(font, sample); });
    if (font.bold())
        FBold->setChecked(true);
    if (font.italic())
        FItalic->setChecked(true);
    CurrentFontSize->setText(fontSizeText(font.pointSizeF()));
    CurrentFont->setText(font.family());
}

void DefaultFontDialog::onOkClicked() {
    const QFont chosen = Sample->font();
    changeFont(m_noteSample, [&chosen](QFont& font) { copyFontChoice(chosen, font); });
    accept();
}

bool DefaultFontDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Sample && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Command2->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
