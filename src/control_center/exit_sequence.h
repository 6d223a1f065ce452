#pragma once

class ControlCenter;

namespace platform {
class TerminationSignals;
}

// Ends the program: stores the Control Center's place, closes every other loaded
// window from the last loaded down (open notes save themselves as still open) and
// stops the event loop.
void runExitSequence(ControlCenter* controlCenter);

// The system asks the program to end (a termination signal, the desktop session
// ending for good): the exit sequence runs as when the Control Center is closed, so that
// open notes keep their typing and open again at the next start. No message box
// is shown from then on, and a box, modal dialog or menu that is up ends
// unanswered first, so nothing waits: an exit that waited on a box goes on from
// there, and what cannot be stored is passed over. Before the Control Center is
// loaded the program just ends.
void ExitAtSystemRequest();

// Runs ExitAtSystemRequest for every termination signal, for as long as
// `termination` lives. (A session manager's request to save is no request to
// end: the program saves and runs on.)
void exitOnSystemRequests(platform::TerminationSignals* termination);
