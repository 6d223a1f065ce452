/*
 * Ties the note commands to the functions that carry them out, and the Control Center's signals to
 * opening and auto-saving notes. The two set-up functions only register and connect; the work runs
 * later, when a command or signal arrives.
 */
#include "note_commands.h"

#include "commands/command_map.h"
#include "commands/control_center.h"
#include "notes/auto_save.h"
#include "notes/delete_notes.h"
#include "notes/find_window.h"
#include "notes/new_note_dialog.h"
#include "notes/note_texts.h"
#include "notes/note_window.h"
#include "notes/open_note.h"
#include "notes/print_notes.h"
#include "notes/retitle_dialog.h"
#include "notes/searched_notes.h"
#include "notes/stamp_notes.h"
#include "platform/loaded_windows.h"

#include <QApplication>

void ShowNewNoteDialog(ControlCenter& controlCenter) {
    // The caption is the same one the dialog's constructor sets as its window title.
    platform::raiseOrShow<NewNoteDialog>(kNewNoteCaption, controlCenter);
}

void ShowRetitleDialog(ControlCenter& controlCenter) {
    RetitleDialog dialog(controlCenter);
    dialog.exec();
}

namespace {

// F3 comes from the text box of the note window that has the focus.
void SelectNextMatchInFocusedNote() {
    // Null while no widget of the program has the focus; then, or when the focus is in another
    // kind of window, nothing happens.
    QWidget* focus = QApplication::focusWidget();
    if (auto* window = focus ? qobject_cast<NoteWindow*>(focus->window()) : nullptr)
        SelectNextMatch(*window);
}

} // namespace

void registerNoteCommands(ControlCenter& cc) {
    registerCommand(Command::New, onWindow(cc, ShowNewNoteDialog));
    registerCommand(Command::ViewCurrent, onWindow(cc, ViewSelectedNotes));
    registerCommand(Command::ViewSelected, onWindow(cc, ViewSelectedNotes));
    registerCommand(Command::TimeStamp, onWindow(cc, StampTime));
    registerCommand(Command::DateStamp, onWindow(cc, StampDate));
    registerCommand(Command::Print, onWindow(cc, PrintSelectedNotes));
    registerCommand(Command::Delete, onWindow(cc, DeleteSelectedNotes));
    registerCommand(Command::Rename, onWindow(cc, ShowRetitleDialog));
    registerCommand(Command::Find, ShowFindWindow);
    registerCommand(Command::FindNext, SelectNextMatchInFocusedNote);
}

void connectControlCenter(ControlCenter& cc) {
    QObject::connect(&cc, &ControlCenter::noteOpenRequested, &cc, &OpenNote);
    // Passing cc as the context object ends the connection when it is destroyed, so the captured
    // reference is not used after that.
    QObject::connect(&cc, &ControlCenter::autoSaveDue, &cc, [&cc] { RunAutoSaveTick(cc); });
}
