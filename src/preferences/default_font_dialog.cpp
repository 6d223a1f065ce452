/*
 * Carries a font between the default font chooser and the preferences' note sample. The
 * constructor lays out the boxes and then copies the note sample's font into them; onOkClicked
 * copies the font of the chooser's own sample back. The preferences dialog reads its note sample
 * when it applies, so a choice made here is stored from there.
 */
#include "default_font_dialog.h"

#include "notes/font_choice.h"
#include "notes/note_texts.h"
#include "platform/text_box.h"
#include "platform/twips.h"
#include "preferences/preferences_texts.h"
#include "resources/pictures.h"

#include <QCheckBox>
#include <QGroupBox>

DefaultFontDialog::DefaultFontDialog(platform::MultiLineTextBox* noteSample, QWidget* parent)
    : FontChoiceDialog(parent, "SetupFonts", resources::programIcon(), 1335),
      m_noteSample(noteSample) {
    auto* styleFrame = new QGroupBox(kFontStyleFrame, this);
    platform::setWidgetRectTwips(styleFrame, {60, 2340, 1995, 855});
    // Italic's box stands to the right of its caption.
    addStyleBoxes(styleFrame, {240, 360}, {1020, 360}, ItalicCaption::BeforeBox);

    auto* sampleFrame = new QGroupBox(kFontSampleFrame, this);
    platform::setWidgetRectTwips(sampleFrame, {2160, 2340, 2895, 855});
    addSampleBox(sampleFrame, kDefaultFontSampleText, {180, 240, 2535, 495});
    addOkCancel(3540);

    finishFontChoice(5130, 4395);
    // Comes last because it fills the sample, style, size and name boxes, which have to exist by
    // now.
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
