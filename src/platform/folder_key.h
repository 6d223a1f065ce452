#pragma once

#include <QString>

namespace platform {

// A short name that stands for a program folder in places outside it (the
// socket a later start knocks on, the folder of this computer's own files): the
// same folder reached by another path (a link, "..", a trailing slash) gives the
// same key, two folders two keys. 32 hex digits, so that a socket path stays
// within its length whatever the folder.
QString programFolderKey(const QString& programFolder);

} // namespace platform
