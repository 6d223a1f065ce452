#pragma once

#include "platform/window_keeping.h"
#include "store/note_id.h"
#include "store/note_keeping.h"

#include <QObject>

#include <functional>

class QPlainTextEdit;
class QPoint;
class QWidget;

// How a note's window is kept: above the other windows, on every workspace. The
// note's stored choice goes to the window manager before the window first shows;
// a change the window manager makes (its own window menu) is stored at once; and
// the text box's pop-up menu ends with a check item for each.
class NoteWindowKeeping : public QObject {
    Q_OBJECT
public:
    NoteWindowKeeping(QWidget* window, QPlainTextEdit* textBox,
                      std::function<store::NoteId()> note);

    // The folder changed: a choice another computer made for the note (its file
    // brought by a sync engine) is asked of the window manager.
    void followStoredChoice();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onTextBoxMenuRequested(const QPoint& position);
    void onKeepingChanged(platform::WindowKeeping keeping);

private:
    // What the window shows: the window manager's state where there is one to
    // read, else the note's choice.
    store::NoteKeeping shownKeeping() const;
    void keep(const store::NoteKeeping& keeping);
    void store(const store::NoteKeeping& keeping);
    // Asks the window manager, which then tells the change back (onKeepingChanged).
    void request(const store::NoteKeeping& keeping);

    QWidget* m_window;
    QPlainTextEdit* m_textBox;
    std::function<store::NoteId()> m_note;
    platform::WindowKeepingWatch* m_watch;
    bool m_shownOnce = false;
    // The note's choice as this window last read or wrote it.
    store::NoteKeeping m_storedSeen;
};
