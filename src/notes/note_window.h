#pragma once

#include "store/flag.h"
#include "store/note_files.h"
#include "store/note_id.h"
#include "store/note_versions.h"
#include "store/other_version.h"
#include "store/seen_files.h"

#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class NoteWindowKeeping;
class QLabel;

namespace platform {
class MultiLineTextBox;
class StatusBar;
} // namespace platform

namespace store {
class StoreError;
}

// The design's `Pad`: one note's window.
// A note's own window: its caption is the note's title, its text box holds the
// note's text in the note's font and colours. It writes the whole note back
// whenever it becomes active, stops being active, or closes.
class NoteWindow : public QWidget {
    Q_OBJECT
public:
    explicit NoteWindow(QWidget* parent = nullptr);

    // How long a file that arrived shorter while the window holds typing must
    // stay as it is before the typing is saved with it (waitsForArrival).
    static constexpr int kArrivalSettleMs = 2000;

    platform::MultiLineTextBox* textBox;
    platform::StatusBar* statusBar;
    // The hidden labels show the window's state, which its members hold: the
    // dirty mark ("SaveMe!" while typing waits for the auto-save), the note's
    // category and its number. Nothing reads them back.
    QLabel* unsavedLabel;
    QLabel* categoryLabel;
    QLabel* noteNumberLabel;

    // The note the window shows: its category and note number change together.
    void setNoteIdentity(store::NoteId id);
    store::NoteId noteId() const { return m_id; }
    // Typing (or a font change) waits for the auto-save.
    bool isUnsaved() const { return m_unsaved; }
    // The dirty mark set or cleared; the auto-save clears it before it writes.
    void setUnsaved(bool unsaved);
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
    // Sets the parts given, in one change of the text box's font: every change
    // of it lays the text out again.
    struct FontParts {
        std::optional<QString> name;
        std::optional<float> points;
        std::optional<bool> bold;
        std::optional<bool> italic;
    };
    void setFontParts(const FontParts& parts);

    // What the note's files held when this window last read or wrote them, with
    // what the window showed then: a save first looks whether the files changed
    // elsewhere since (another computer's edit brought by a sync engine) and
    // never writes over such a change (writeNote).
    void rememberStoredFiles(const store::NoteFileBytes& files);
    // Writes the note: with the window's own caption and font, or those of
    // `look` (the auto-save's). When the files changed elsewhere since they were
    // read, the two are merged record by record: what either side changed alone
    // is kept and shown here; when both changed the text, this window's text is
    // written and the other becomes a note of its own (KeepOtherVersion). Throws
    // StoreError.
    void writeNote(store::Flag openFlag, const std::optional<store::StoredNoteLook>& look = {});
    // The folder changed: shows what was changed elsewhere in the note's files
    // (merging with this window's own changes as a save does) and the title the
    // note is listed under. Nothing is written when this window has no change
    // of its own.
    void followStoredNote();
    // Once the folder has settled: the caption the note is listed under now.
    void followListedTitle();
    // Shows the note's stored records in the window: those of `which` (all of
    // them when a note opens; the ones another computer changed when it follows
    // them). The place and size keep the window on a screen; a record that could
    // not be read is left as the window has it. The caption is the opener's: a
    // note opens under the title it is listed under.
    void showStoredRecords(const store::StoredNoteRecords& stored,
                           const store::NoteRecordSet& which);
    // A save that finds its note's files changed looks at the whole folder
    // first: the follower of the folder hands its look over when it starts, and
    // until then there is none.
    static void setFolderLook(std::function<void()> look);
    // The note was deleted elsewhere: the window closes without writing. Typing
    // it held that was never saved becomes a note of its own first.
    void noteDeletedElsewhere();
    // Text typed since the note was last read or written.
    bool holdsUnsavedTyping() const;
    bool knowsStoredFiles() const { return m_known.has_value(); }
    const std::optional<store::NoteFileBytes>& storedFiles() const { return m_known; }

    // Saves the note (writeNote), as activation, deactivation and closing do.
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
    // The "Settings..." panel: runs the font dialog for this window and returns
    // when it has closed.
    void RunFontsBox();

    // What a save of the window writes: its records, with the given open flag
    // (kShowAgain or kClosedByUser), and its text (textToStore). A window that
    // is minimised or maximised keeps the note's stored normal place and size.
    // The caption, font and status text are the ones `look` gives; the rest is
    // the window's own place, state, colours and text.
    struct Content {
        store::NoteRecords records;
        QString text;
    };
    Content contentToStore(store::Flag openFlag, const store::StoredNoteLook& look);
    // The window's own caption and font, with the status text the store holds.
    store::StoredNoteLook lookToStore() const;
    // The same, with the status text the note's attribute file holds in
    // `attributes`: for a caller that has just read them.
    store::StoredNoteLook lookToStore(const std::optional<std::string>& attributes) const;
    store::StoredNoteLook lookWithStatus(std::string statusText) const;

    void onActivate();
    void onDeactivate();
    void layoutTextBox();
    // Marks the window unsaved and starts the auto-save, which tries the save
    // (again) at its next tick.
    void markForAutoSave();

    store::NoteFileBytes composeShown(store::Flag openFlag,
                                      const std::optional<store::StoredNoteLook>& look);
    void mergeAndWrite(store::Flag openFlag, const std::optional<store::StoredNoteLook>& look,
                       const store::NoteFileBytes& onDisk);
    void showMerged(const store::NoteFileBytes& merged, const store::NoteRecordSet& taken,
                    bool textTaken);
    // While the window holds typing, a note file that arrives shorter than it
    // was is waited on until it stays as it is for kArrivalSettleMs: an engine
    // that replaces a file blindly writes it empty first and whole a moment
    // later, and typing saved over the first step would go under the second.
    // Whole, it merges as any change from elsewhere does (both texts kept).
    // Returns whether the save waits.
    bool waitsForArrival(const store::NoteFileBytes& onDisk);
    // The typing as a note of its own ("<title> (typed here)"), the user told;
    // nothing when it could not be kept, which the window says.
    std::optional<store::KeptVersion> keepTypingAsOwnNote();

    store::NoteId m_id;
    bool m_unsaved = false;
    bool m_closed = false;
    // The window's note is gone: nothing of it is written any more.
    bool m_forgotten = false;
    // While a text from elsewhere is shown, it is no typing.
    bool m_showingStoredText = false;
    bool m_following = false;
    std::optional<store::NoteFileBytes> m_known;
    // The note's files as this window last read them, to tell a change made
    // elsewhere without reading files that did not change.
    store::SeenNoteFiles m_seenFiles;
    store::NoteFileBytes m_shownThen;
    std::optional<store::Flag> m_closingOpenFlag;
    bool m_saveFailureTold = false;
    // What arrived shorter while the window held typing, and the wait on it.
    std::optional<store::NoteFileBytes> m_heldArrival;
    QTimer m_arrivalSettle;
    std::optional<QString> m_fileText;
    NoteWindowKeeping* m_keeping = nullptr;
};

inline store::NoteRecordSet allNoteRecords() {
    return store::NoteRecordSet().set();
}
