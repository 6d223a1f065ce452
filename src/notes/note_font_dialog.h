#pragma once

#include "notes/font_choice_dialog.h"

#include <QList>
#include <QPointer>

#include <functional>

class QLabel;

namespace platform {
class MultiLineTextBox;
class PictureBox;
} // namespace platform

// The note window the font dialog works for, as the dialog sees it: the window
// whose caption it borrows, the text box whose font and colours it starts from
// and gives the chosen colours, the font parts the window holds, and the hook by
// which the window takes the chosen font. The dialog needs no more of the
// window, so it does not depend on the window's class.
struct FontedWindow {
    QWidget* window = nullptr;
    platform::MultiLineTextBox* textBox = nullptr;
    QString fontName;
    float fontSize = 0;
    bool bold = false;
    bool italic = false;
    std::function<void(const QFont& chosen)> takeFont;
};

// The design's `FontsBox`: a note window's font and colour dialog.
// A note's own font and colours: a font name, a size, bold and italic, and one
// of eleven colours each for the text and the background, tried on a sample.
// While it is open the note window it works for is captioned "Adjusting Font
// Settings..." and the window's title waits in captionHolder. The dialog keeps
// the window itself rather than looking for that caption, which a note may
// carry as its real title. OK gives the window the sample's font and colours;
// nothing here writes the store, the window's own saves do.
class NoteFontDialog : public FontChoiceDialog {
    Q_OBJECT
public:
    explicit NoteFontDialog(QWidget* parent = nullptr);

    // The text colours and the background colours, left to right.
    QList<platform::PictureBox*> textColorSwatches;
    QList<platform::PictureBox*> backColorSwatches;
    QLabel* captionHolder;

    // Takes the window's title and its font and colours, and gives the window
    // the caption by which the dialog finds it.
    void takeNoteWindow(const FontedWindow& note);

    // However the dialog closes, the window it worked for gets its title back.
    void done(int result) override;

private slots:
    void onTextColorClicked(platform::PictureBox* box);
    void onPadColorClicked(platform::PictureBox* box);
    void onOkClicked() override;

private:
    QList<platform::PictureBox*> colorRow(QWidget* frame,
                                          void (NoteFontDialog::*onClick)(platform::PictureBox*));
    // The window it works for, while it is there, gets its title back.
    void giveTitleBack();

    QPointer<QWidget> m_window;
    // The window's own text box: used only while m_window is there.
    platform::MultiLineTextBox* m_textBox = nullptr;
    std::function<void(const QFont&)> m_takeFont;
};
