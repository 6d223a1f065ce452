#include "control_center_access.h"

#include "commands/control_center.h"
#include "platform/loaded_windows.h"

ControlCenter* controlCenter() {
    for (QWidget* window : platform::loadedWindows()) {
        if (auto* cc = qobject_cast<ControlCenter*>(window))
            return cc;
    }
    return nullptr;
}
