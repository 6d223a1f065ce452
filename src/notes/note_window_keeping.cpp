#include "note_window_keeping.h"

#include "notes/note_texts.h"
#include "store/note_salvage.h"
#include "store/store_error.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>

#include <memory>

namespace {

platform::WindowKeeping asWindowKeeping(const store::NoteKeeping& keeping) {
    return {.onTop = keeping.onTop, .onAllWorkspaces = keeping.onAllWorkspaces};
}

} // namespace

NoteWindowKeeping::NoteWindowKeeping(QWidget* window, QPlainTextEdit* textBox,
                                     std::function<store::NoteId()> note)
    : QObject(window), m_window(window), m_textBox(textBox), m_note(std::move(note)),
      m_watch(new platform::WindowKeepingWatch(window)) {
    window->installEventFilter(this);
    textBox->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(textBox, &QWidget::customContextMenuRequested, this,
            &NoteWindowKeeping::onTextBoxMenuRequested);
    connect(m_watch, &platform::WindowKeepingWatch::keepingChanged, this,
            &NoteWindowKeeping::onKeepingChanged);
}

bool NoteWindowKeeping::eventFilter(QObject* watched, QEvent* event) {
    // The show event comes before the window is mapped: the window manager then
    // takes the note's choice as the window's first state.
    if (watched == m_window && event->type() == QEvent::Show && !m_shownOnce) {
        m_shownOnce = true;
        m_storedSeen = store::ReadNoteKeeping(m_note());
        request(m_storedSeen);
    }
    return false;
}

void NoteWindowKeeping::followStoredChoice() {
    if (!m_shownOnce)
        return;
    const store::NoteKeeping stored = store::ReadNoteKeeping(m_note());
    if (stored == m_storedSeen)
        return;
    m_storedSeen = stored;
    if (m_window->isVisible())
        request(stored);
}

void NoteWindowKeeping::onKeepingChanged(platform::WindowKeeping keeping) {
    // A window that is closing is withdrawn, and the window manager clears its
    // state then: that is no choice of the user's.
    if (!m_window->isVisible())
        return;
    store({.onTop = keeping.onTop, .onAllWorkspaces = keeping.onAllWorkspaces});
}

store::NoteKeeping NoteWindowKeeping::shownKeeping() const {
    if (const auto shown = platform::windowKeeping(m_window))
        return {.onTop = shown->onTop, .onAllWorkspaces = shown->onAllWorkspaces};
    return store::ReadNoteKeeping(m_note());
}

void NoteWindowKeeping::keep(const store::NoteKeeping& keeping) {
    store(keeping);
    request(keeping);
}

void NoteWindowKeeping::request(const store::NoteKeeping& keeping) {
    m_watch->expect(asWindowKeeping(keeping));
    // A window that opens kept neither way needs nothing of the window manager.
    if (m_window->isVisible() || keeping != store::NoteKeeping{})
        platform::requestWindowKeeping(m_window, asWindowKeeping(keeping));
}

void NoteWindowKeeping::store(const store::NoteKeeping& keeping) {
    const store::NoteId note = m_note();
    // A note deleted meanwhile (here or on another computer) leaves no choice
    // behind for the next note at its number.
    if (!store::NoteFilesExist(note))
        return;
    m_storedSeen = keeping;
    if (store::ReadNoteKeeping(note) == keeping)
        return;
    try {
        store::WriteNoteKeeping(note, keeping);
    } catch (const store::StoreError&) {
        // The window stays kept as asked; the next change tries the file again.
    }
}

void NoteWindowKeeping::onTextBoxMenuRequested(const QPoint& position) {
    // The text box's own editing items stay as they are, these come after them.
    const std::unique_ptr<QMenu> menu(m_textBox->createStandardContextMenu(position));
    const store::NoteKeeping shown = shownKeeping();
    menu->addSeparator();
    QAction* onTop = menu->addAction(kKeepOnTopCaption);
    onTop->setObjectName("mnuKeepOnTop");
    onTop->setCheckable(true);
    onTop->setChecked(shown.onTop);
    QAction* everywhere = menu->addAction(kKeepOnAllWorkspacesCaption);
    everywhere->setObjectName("mnuKeepOnAllWorkspaces");
    everywhere->setCheckable(true);
    everywhere->setChecked(shown.onAllWorkspaces);
    // Where the desktop alone decides, a choice would have no effect.
    onTop->setEnabled(platform::canKeepWindows());
    everywhere->setEnabled(platform::canKeepWindows());
    const QPointer<QObject> alive(this);
    QAction* chosen = menu->exec(m_textBox->viewport()->mapToGlobal(position));
    if (!alive || !chosen || (chosen != onTop && chosen != everywhere))
        return;
    keep({.onTop = onTop->isChecked(), .onAllWorkspaces = everywhere->isChecked()});
}
