#pragma once

#include "notes/font_choice_dialog.h"

#include <QList>
#include <QPointer>

class QLabel;
class NoteWindow;

namespace platform {
class PictureBox;
}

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
    void takeNoteWindow(NoteWindow* window);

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

    QPointer<NoteWindow> m_window;
};

// The note window's "Settings..." panel: runs the dialog for that window and
// returns when it has closed.
void RunFontsBox(NoteWindow* window);
