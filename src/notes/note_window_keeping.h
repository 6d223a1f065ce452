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
    void store(const store::NoteKeeping& keeping) const;

    QWidget* m_window;
    QPlainTextEdit* m_textBox;
    std::function<store::NoteId()> m_note;
    bool m_shownOnce = false;
};
