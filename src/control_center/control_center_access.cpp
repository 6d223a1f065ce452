/*
 * Finds the Control Center among the loaded windows by type, taking the first match.
 */
#include "control_center_access.h"

#include "control_center/cc.h"
#include "platform/loaded_windows.h"

CC* controlCenter() {
    for (QWidget* window : platform::loadedWindows()) {
        if (auto* cc = qobject_cast<CC*>(window))
            return cc;
    }
    return nullptr;
}
