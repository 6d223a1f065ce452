#pragma once

#include "notes/font_choice_dialog.h"

namespace platform {
class MultiLineTextBox;
}

// The design's `SetupFonts`: the preferences' default font dialog.
// The default font chooser: a font name, a size, bold and italic for new notes,
// tried on a sample. It opens with the font of the preferences' note sample and
// its OK gives that sample the chosen font; nothing here writes the store.
class DefaultFontDialog : public FontChoiceDialog {
    Q_OBJECT
public:
    // noteSample: the preferences' note sample (Text2), whose font the chooser starts from
    // and gives the choice to.
    explicit DefaultFontDialog(platform::MultiLineTextBox* noteSample, QWidget* parent = nullptr);

private slots:
    void onOkClicked() override;

private:
    void takeNoteSampleFont();

    platform::MultiLineTextBox* m_noteSample;
};
