#pragma once

#include "platform/instance_channel.h"

#include <QString>

namespace platform {
class SingleInstanceLock;
} // namespace platform

// One copy runs on a program folder. A start either becomes that copy, holding
// the folder's lock and listening on its channel, or hands over to the copy that
// runs: that copy shows its Control Center and this start ends, showing nothing.
// When the copy that runs cannot be reached (something else sits at the
// channel's path, or nobody answers there), this start says so on standard
// error and ends all the same: a second copy on one folder is never run.
enum class StartRole { Run, HandedOver, Unreached };

// The lock lies in `localFolder`, this computer's own folder for the program
// folder (never the program folder: a lock file that a sync engine brought from
// another computer must not keep a start here out, nor one here a start there).
// A copy that has only just taken the lock listens a moment later; meanwhile the
// start tries again, and a copy that ends meanwhile leaves the run to this start.
// A folder where no lock can be made at all is run in. A copy that takes the lock
// but cannot listen (something other than its socket at the channel's path)
// says so on standard error and runs on, unreachable.
StartRole takeOrHandOver(platform::SingleInstanceLock& lock, platform::InstanceChannel& channel,
                         const QString& localFolder, const platform::InstanceRequest& request = {});

// The running copy's side: each request from a later start is done once the
// start-up has finished: the Control Center comes forward, or the new-note
// dialog opens (as the tray menu's New opens it, while the category has room),
// raised with the later start's id or token.
void bringForwardOnRequest(platform::InstanceChannel& channel);

// What a request asks, done now, or once the start-up has finished.
void answerRequest(const platform::InstanceRequest& request);
