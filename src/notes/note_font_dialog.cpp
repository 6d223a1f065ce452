/*
 * Lets the user try a font and colours on a sample before a note window gets them. The sample box
 * is the working copy: takeNoteWindow fills it from the note, the swatches and the base class's
 * controls change it, and onOkClicked copies it back to the window. Meanwhile a hidden label holds
 * the window's title, which done() restores. Until takeNoteWindow has been called, OK merely
 * closes the dialog.
 */
#include "note_font_dialog.h"

#include "commands/program_texts.h"
#include "notes/font_choice.h"
#include "notes/note_texts.h"
#include "platform/accessible_name.h"
#include "platform/colors.h"
#include "platform/picture_box.h"
#include "platform/text_box.h"
#include "platform/twips.h"
#include "resources/pictures.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

#include <array>
#include <cstdint>

namespace {

// Both rows hold these, left to right: white, cyan, yellow, magenta, blue, red,
// light grey, grey, olive, dark red, black.
constexpr std::array<std::uint32_t, 11> kColors = {0x00FFFFFF, 0x00FFFF00, 0x0000FFFF, 0x00FF00FF,
                                                   0x00FF0000, 0x000000FF, 0x00C0C0C0, 0x00808080,
                                                   0x00008080, 0x00000040, 0x00000000};
// One left edge for each entry of kColors, as colorRow uses the same index for both. They are 420
// apart, leaving 105 between boxes 315 wide.
constexpr std::array<int, 11> kColorLefts = {240,  660,  1080, 1500, 1920, 2340,
                                             2760, 3180, 3600, 4020, 4440};
constexpr int kColorBoxSize = 315;

} // namespace

NoteFontDialog::NoteFontDialog(QWidget* parent)
    : FontChoiceDialog(parent, "FontsBox", resources::noteIcon(), 1365) {
    auto* textColors = new QGroupBox(kNoteTextColorsFrame, this);
    platform::setWidgetRectTwips(textColors, {60, 2340, 5025, 675});
    textColorSwatches = colorRow(textColors, &NoteFontDialog::onTextColorClicked);
    auto* padColors = new QGroupBox(kNotePadColorsFrame, this);
    platform::setWidgetRectTwips(padColors, {60, 3060, 5025, 675});
    backColorSwatches = colorRow(padColors, &NoteFontDialog::onPadColorClicked);

    addStyleBoxes(this, {240, 3960}, {1080, 3960});
    addSampleBox(this, kNoteFontSampleText, {2160, 3840, 2895, 615});
    // No label: a screen reader names the box by the sample it shows.
    platform::nameControl(sampleBox, kNoteFontSampleText);
    addOkCancel(4740);

    captionHolder = new QLabel(kLostTitle, this);
    captionHolder->setObjectName("CaptionHolder");
    captionHolder->hide();

    finishFontChoice(5145, 5400);
}

QList<platform::PictureBox*>
NoteFontDialog::colorRow(QWidget* frame, void (NoteFontDialog::*onClick)(platform::PictureBox*)) {
    QList<platform::PictureBox*> row;
    for (std::size_t i = 0; i < kColors.size(); ++i) {
        auto* box = new platform::PictureBox(frame);
        // The values hold blue in the high byte and red in the low one: 0x000000FF is red and
        // 0x00FF0000 blue.
        box->setColor(kColors[i]);
        platform::setWidgetRectTwips(box, {kColorLefts[i], 270, kColorBoxSize, kColorBoxSize});
        connect(box, &platform::PictureBox::clicked, this,
                [this, onClick, box] { (this->*onClick)(box); });
        row.append(box);
    }
    return row;
}

void NoteFontDialog::takeNoteWindow(const FontedWindow& note) {
    m_window = note.window;
    m_textBox = note.textBox;
    m_takeFont = note.takeFont;
    // The title must be saved before the next line overwrites it.
    captionHolder->setText(note.window->windowTitle());
    note.window->setWindowTitle(kFontDialogCaption);
    platform::MultiLineTextBox* textBox = note.textBox;
    changeFont(sampleBox, [textBox](QFont& font) { copyFontChoice(textBox->font(), font); });
    platform::setForeColor(sampleBox, platform::foreColor(textBox));
    platform::setBackColor(sampleBox, platform::backColor(textBox));
    if (note.bold)
        boldBox->setChecked(true);
    if (note.italic)
        italicBox->setChecked(true);
    fontNameBox->setText(note.fontName);
    fontSizeBox->setText(fontSizeText(note.fontSize));
}

void NoteFontDialog::onTextColorClicked(platform::PictureBox* box) {
    platform::setForeColor(sampleBox, box->color());
}

void NoteFontDialog::onPadColorClicked(platform::PictureBox* box) {
    platform::setBackColor(sampleBox, box->color());
}

// The window may be destroyed while the dialog is open; m_window is then null, and m_textBox, a
// plain pointer, must not be touched.
void NoteFontDialog::onOkClicked() {
    if (m_window) {
        // Calling an empty std::function throws, so a FontedWindow has to come with takeFont set.
        m_takeFont(sampleBox->font());
        platform::setForeColor(m_textBox, platform::foreColor(sampleBox));
        platform::setBackColor(m_textBox, platform::backColor(sampleBox));
        giveTitleBack();
    }
    accept();
}

void NoteFontDialog::giveTitleBack() {
    if (m_window)
        m_window->setWindowTitle(captionHolder->text());
}

// Both accept() and reject() end here, so OK and Cancel alike restore the title. After OK this is
// the second time, which only sets the same text again.
void NoteFontDialog::done(int result) {
    giveTitleBack();
    QDialog::done(result);
}
