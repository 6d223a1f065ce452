#include "note_commands.h"

#include "control_center/cc.h"
#include "control_center/command_map.h"
#include "control_center/program_texts.h"
#include "notes/auto_save.h"
#include "notes/delete_notes.h"
#include "notes/new_jotlet.h"
#include "notes/new_title.h"
#include "notes/open_note.h"
#include "notes/print_notes.h"
#include "notes/stamp_notes.h"
#include "platform/loaded_windows.h"

void ShowNewNoteDialog() {
    platform::raiseOrShow<NewJotlet>(kNewNoteCaption);
}

void ShowRetitleDialog() {
    NewTitle dialog;
    dialog.exec();
}

void registerNoteCommands() {
    registerCommand(Command::New, ShowNewNoteDialog);
    registerCommand(Command::ViewCurrent, ViewSelectedNotes);
    registerCommand(Command::ViewSelected, ViewSelectedNotes);
    registerCommand(Command::TimeStamp, StampTime);
    registerCommand(Command::DateStamp, StampDate);
    registerCommand(Command::Print, PrintSelectedNotes);
    registerCommand(Command::Delete, DeleteSelectedNotes);
    registerCommand(Command::Rename, ShowRetitleDialog);
}

void connectControlCenter(CC* controlCenter) {
    QObject::connect(controlCenter, &CC::noteOpenRequested, controlCenter,
                     [](int category, int note) {
                         OpenNote({category, note});
                     });
    QObject::connect(controlCenter, &CC::autoSaveDue, controlCenter,
                     [controlCenter] { RunAutoSaveTick(controlCenter); });
}
