#include "exit_sequence.h"

#include "control_center/cc.h"
#include "platform/loaded_windows.h"
#include "store/guarded.h"

#include <QCoreApplication>
#include <QPointer>

void runExitSequence(CC* controlCenter) {
    store::tryStep([controlCenter] { controlCenter->StoreControlCenterPlace(); });

    const QString tag = platform::windowTag(controlCenter);
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : platform::loadedWindows())
        windows.append(window);
    for (auto i = windows.size() - 1; i >= 1; --i) {
        // A window closed by an earlier one's closing is gone already.
        if (windows[i] && platform::windowTag(windows[i]) != tag)
            windows[i]->close();
    }
    QCoreApplication::exit(0);
}
