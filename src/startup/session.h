#pragma once

#include <QStringList>

class QObject;
class QSessionManager;

// The program as a client of the desktop's session manager.
//
// Asked to save (a checkpoint, or the first step of a logout, which the user may
// still cancel), it saves every open note and the Control Center's place as a
// change of focus does, the notes still marked open, and goes on running. It
// tells the session manager how to start it again, so that a session restored
// at the next login brings it back with its notes. Only when the session really
// ends does it end, as at any request of the system: through the exit sequence,
// saving what can be saved. For as long as `owner` lives.
void takePartInSession(QObject& owner);

// What a save for the session does: every open note written as still open, and
// the Control Center's place. No message waits for an answer meanwhile; a note
// that cannot be saved stays marked unsaved, and the auto-save tries it again.
void saveForSession();

// The command that brings this copy back in a restored session: the program's
// own path, and Qt's session option with the session's id and key, by which the
// session manager knows the copy it restarted.
QStringList restartCommand(const QSessionManager& session);
