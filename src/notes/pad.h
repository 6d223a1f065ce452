#pragma once

#include "store/flag.h"
#include "store/note_id.h"

#include <QWidget>

#include <cstdint>
#include <optional>

class QLabel;

namespace platform {
class MultiLineTextBox;
class StatusBar;
} // namespace platform

namespace store {
class StoreError;
}

// A note's own window: its caption is the note's title, its text box holds the
// note's text in the note's font and colours. It writes the whole note back
// whenever it becomes active, stops being active, or closes.
class Pad : public QWidget {
    Q_OBJECT
public:
    explicit Pad(QWidget* parent = nullptr);

    platform::MultiLineTextBox* STextBox;
    platform::StatusBar* InfoBar;
    // The dirty mark: "SaveMe!" while typing waits for the auto-save.
    QLabel* SaveNeeded;
    QLabel* CatNumber;
    QLabel* PadNumber;

    // The note the window shows: its category and note number change together.
    void setNoteIdentity(store::NoteId id);
    store::NoteId noteId() const;
    // Closes the window as the program does, storing the given open flag.
    void closeWithOpenFlag(store::Flag openFlag);

    QString fontName() const;
    float fontSize() const;
    bool fontBold() const;
    bool fontItalic() const;
    void setFontName(const QString& name);
    void setFontSize(float points);
    void setFontBold(bool bold);
    void setFontItalic(bool italic);

    // Saves the note (SaveNoteWindow), as activation, deactivation and closing do.
    // A failure leaves the window marked unsaved with the auto-save timer running,
    // so that the save is tried again, and tells the user: once, until a save of
    // this note succeeds again. Returns whether the note was saved.
    bool saveNote(store::Flag openFlag);
    // What became of a save of this note made elsewhere (the auto-save tick).
    void saveSucceeded();
    void saveFailed(const store::StoreError& error);

    // Sets the text as read from the note's text file. A file of the earlier
    // version may break lines with a lone CR or LF, which the box shows as CR LF;
    // while the text stays as it was read, saves write the file's own bytes back.
    void setTextFromFile(const QString& text);
    // The text a save stores: the file's own while unchanged, else the box's
    // document text (MultiLineTextBox::documentText).
    QString textToStore() const;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onTextChanged();
    void onInfoBarPanelClicked(int panel);

private:
    void onActivate();
    void onDeactivate();
    void layoutTextBox();

    bool m_closed = false;
    std::optional<store::Flag> m_closingOpenFlag;
    bool m_saveFailureTold = false;
    std::optional<QString> m_fileText;
};
