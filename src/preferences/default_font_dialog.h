#pragma once

#include <QDialog>

class QCheckBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace platform {
class MultiLineTextBox;
class SingleLineTextBox;
} // namespace platform

// The design's `SetupFonts`: the preferences' default font dialog.
// The default font chooser: a font name, a size, bold and italic for new notes,
// tried on a sample. It opens with the font of the preferences' note sample and
// its OK gives that sample the chosen font; nothing here writes the store.
class DefaultFontDialog : public QDialog {
    Q_OBJECT
public:
    // noteSample: the preferences' note sample (Text2), whose font the chooser starts from
    // and gives the choice to.
    explicit DefaultFontDialog(platform::MultiLineTextBox* noteSample, QWidget* parent = nullptr);

    platform::SingleLineTextBox* fontNameBox;
    QListWidget* fontList;
    platform::SingleLineTextBox* fontSizeBox;
    QListWidget* sizeList;
    QCheckBox* boldBox;
    QCheckBox* italicBox;
    platform::MultiLineTextBox* sampleBox;
    QPushButton* okButton;     // OK
    QPushButton* cancelButton; // Cancel

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onOkClicked();

private:
    void takeNoteSampleFont();

    platform::MultiLineTextBox* m_noteSample;
};
