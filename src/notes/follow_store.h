#pragma once

class ControlCenter;

// While the program runs, another writer may change the program folder: a sync
// engine bringing another computer's edits. From the start on, a watcher of the
// folder (no polling) has every change followed: open note windows show what
// changed in their notes, follow a note renumbered by a delete elsewhere and
// close when their note was deleted there; the Control Center shows the
// categories and notes as they now are.
void StartFollowingStore(ControlCenter& controlCenter);
// Follows what changed now, without waiting for the watcher: a save that finds
// its note's files changed looks at the whole folder first.
void FollowStoreChanges();
