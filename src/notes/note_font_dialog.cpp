#include "note_font_dialog.h"

#include "commands/program_texts.h"
#include "notes/font_choice.h"
#include "notes/note_texts.h"
#include "notes/note_window.h"
#include "platform/accessible_name.h"
#include "platform/colors.h"
#include "platform/dialog_font.h"
#include "platform/dialog_window.h"
#include "platform/loaded_windows.h"
#include "platform/picture_box.h"
#include "platform/screen.h"
#include "platform/text_box.h"
#include "platform/twips.h"
#include "resources/pictures.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextDocument>
#include <QTextOption>

#include <array>
#include <cstdint>

namespace {

// Both rows hold these, left to right: white, cyan, yellow, magenta, blue, red,
// light grey, grey, olive, dark red, black.
constexpr std::array<std::uint32_t, 11> kColors = {0x00FFFFFF, 0x00FFFF00, 0x0000FFFF, 0x00FF00FF,
                                                   0x00FF0000, 0x000000FF, 0x00C0C0C0, 0x00808080,
                                                   0x00008080, 0x00000040, 0x00000000};
constexpr std::array<int, 11> kColorLefts = {240,  660,  1080, 1500, 1920, 2340,
                                             2760, 3180, 3600, 4020, 4440};
constexpr int kColorBoxSize = 315;

} // namespace

NoteFontDialog::NoteFontDialog(QWidget* parent) : QDialog(parent, platform::kDialogWindowFlags) {
    platform::registerLoadedWindow(this);
    platform::unloadOnClose(this);
    setObjectName("FontsBox");
    setWindowTitle(kFontsCaption);
    setWindowIcon(resources::noteIcon());
    setModal(true);
    setFont(platform::dialogFont());

    const FontChoiceControls fontChoice = addFontChoiceFrames(this, 1365);
    CurrentFont = fontChoice.currentFont;
    List1 = fontChoice.names;
    CurrentFontSize = fontChoice.currentFontSize;
    List2 = fontChoice.sizes;

    auto* textColors = new QGroupBox(kNoteTextColorsFrame, this);
    platform::setWidgetRectTwips(textColors, {60, 2340, 5025, 675});
    Picture1 = colorRow(textColors, &NoteFontDialog::onTextColorClicked);
    auto* padColors = new QGroupBox(kNotePadColorsFrame, this);
    platform::setWidgetRectTwips(padColors, {60, 3060, 5025, 675});
    Picture2 = colorRow(padColors, &NoteFontDialog::onPadColorClicked);

    FBold = new QCheckBox(kBoldCaption, this);
    FBold->setObjectName("FBold");
    platform::setWidgetRectTwips(FBold, {240, 3960, 735, 255});
    fitToCaption(FBold);
    FItalic = new QCheckBox(kItalicCaption, this);
    FItalic->setObjectName("FItalic");
    platform::setWidgetRectTwips(FItalic, {1080, 3960, 735, 255});
    fitToCaption(FItalic);

    Sample = new platform::MultiLineTextBox(this);
    Sample->setObjectName("Sample");
    platform::useUnstretchedFont(Sample);
    Sample->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    Sample->setText(kNoteFontSampleText);
    // No label: a screen reader names the box by the sample it shows.
    platform::nameControl(Sample, kNoteFontSampleText);
    platform::setWidgetRectTwips(Sample, {2160, 3840, 2895, 615});

    Command2 = new QPushButton(kOkCaption, this);
    Command2->setObjectName("Command2");
    platform::setWidgetRectTwips(Command2, {720, 4740, 1335, 495});
    Command1 = new QPushButton(kCancelCaption, this);
    Command1->setObjectName("Command1");
    platform::setWidgetRectTwips(Command1, {2940, 4740, 1335, 495});
    Command2->setDefault(true);

    CaptionHolder = new QLabel(kLostTitle, this);
    CaptionHolder->setObjectName("CaptionHolder");
    CaptionHolder->hide();

    // Enter in the sample presses OK, as it does anywhere else in the dialog.
    Sample->installEventFilter(this);

    followFontChoice(fontChoice, Sample);
    followStyleChoice({.bold = FBold, .italic = FItalic}, Sample);
    connect(Command2, &QPushButton::clicked, this, &NoteFontDialog::onOkClicked);
    connect(Command1, &QPushButton::clicked, this, &NoteFontDialog::reject);

    setFixedSize(platform::toPixelsX(5145), platform::toPixelsY(5400));
    platform::centreOnScreen(this);
    fillFontLists(List1, List2);
}

QList<platform::PictureBox*>
NoteFontDialog::colorRow(QWidget* frame, void (NoteFontDialog::*onClick)(platform::PictureBox*)) {
    QList<platform::PictureBox*> row;
    for (std::size_t i = 0; i < kColors.size(); ++i) {
        auto* box = new platform::PictureBox(frame);
        box->setColor(kColors[i]);
        platform::setWidgetRectTwips(box, {kColorLefts[i], 270, kColorBoxSize, kColorBoxSize});
        connect(box, &platform::PictureBox::clicked, this,
                [this, onClick, box] { (this->*onClick)(box); });
        row.append(box);
    }
    return row;
}

void NoteFontDialog::takeNoteWindow(NoteWindow* window) {
    m_window = window;
    CaptionHolder->setText(window->windowTitle());
    window->setWindowTitle(kFontDialogCaption);
    changeFont(Sample, [window](QFont& font) { copyFontChoice(window->STextBox->font(), font); });
    platform::setForeColor(Sample, platform::foreColor(window->STextBox));
    platform::setBackColor(Sample, platform::backColor(window->STextBox));
    if (window->fontBold())
        FBold->setChecked(true);
    if (window->fontItalic())
        FItalic->setChecked(true);
    CurrentFont->setText(window->fontName());
    CurrentFontSize->setText(fontSizeText(window->fontSize()));
}

void NoteFontDialog::onTextColorClicked(platform::PictureBox* box) {
    platform::setForeColor(Sample, box->color());
}

void NoteFontDialog::onPadColorClicked(platform::PictureBox* box) {
    platform::setBackColor(Sample, box->color());
}

void NoteFontDialog::onOkClicked() {
    if (NoteWindow* window = m_window) {
        const QFont chosen = Sample->font();
        window->setFontName(chosen.family());
        window->setFontSize(float(chosen.pointSizeF()));
        window->setFontBold(chosen.bold());
        window->setFontItalic(chosen.italic());
        platform::setForeColor(window->STextBox, platform::foreColor(Sample));
        platform::setBackColor(window->STextBox, platform::backColor(Sample));
        giveTitleBack();
    }
    accept();
}

void NoteFontDialog::giveTitleBack() {
    if (m_window)
        m_window->setWindowTitle(CaptionHolder->text());
}

void NoteFontDialog::done(int result) {
    giveTitleBack();
    QDialog::done(result);
}

bool NoteFontDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Sample && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Command2->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void RunFontsBox(NoteWindow* window) {
    // Loaded afresh each time: the lists are filled again, the boxes start clear.
    auto* dialog = new NoteFontDialog(window);
    dialog->takeNoteWindow(window);
    dialog->exec();
}
