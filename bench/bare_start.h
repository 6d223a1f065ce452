#pragma once

// What bare Qt does to show the user what the program's start shows: the floors
// the start-up benchmarks are held against.

#include "store/note_id.h"

#include <QWidget>

#include <memory>
#include <vector>

class QPlainTextEdit;

// A top-level window holding a QPlainTextEdit and a status bar, the text read from
// note's own file in the current program folder, in the note's font,
// colours, place and size. Made, not shown.
class BareNoteWindow : public QWidget {
public:
    explicit BareNoteWindow(store::NoteId id);

    QPlainTextEdit* box;
};

// The start as the user sees it: a splash window with the splash picture drawn
// from its SVG and two lines of text, shown and painted; a main window with a menu
// bar of four menus holding the program's menu items, a toolbar of the ten toolbar
// pictures drawn from their SVGs, a tab strip of the categories and a list of the
// first category's note titles; then a window for each note of a store written
// by bench::writeNoteStore with that many categories and notes, each shown; last
// the main window shown and the splash window closed. The event pass that paints
// it all is the caller's.
class BareStart {
public:
    BareStart(int categories, int notesPerCategory);
    ~BareStart();
    BareStart(const BareStart&) = delete;
    BareStart& operator=(const BareStart&) = delete;

    const std::vector<std::unique_ptr<BareNoteWindow>>& noteWindows() const { return m_notes; }
    QWidget* mainWindow() const { return m_main.get(); }

private:
    std::unique_ptr<QWidget> m_main;
    std::vector<std::unique_ptr<BareNoteWindow>> m_notes;
};

// The paths of the program's pictures, as compiled into it; registers them on
// first use.
QString picturePath(const char* file);
