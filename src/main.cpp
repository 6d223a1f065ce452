#include "control_center/exit_sequence.h"
#include "platform/single_instance.h"
#include "platform/termination_signals.h"
#include "startup/prepare_folder.h"
#include "startup/startup.h"
#include "store/program_folder.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Dederuv");
    // The note windows and dialogs come and go; the Control Center's close ends the run.
    QApplication::setQuitOnLastWindowClosed(false);

    const QString folder = QCoreApplication::applicationDirPath();
    store::setProgramFolder(folder.toStdString());

    // A running copy ends this one silently. A folder where no lock can be made
    // (read only, say) is one where no note can be kept either: that is told next.
    platform::SingleInstanceLock instance;
    if (!instance.tryLock(folder, "Dederuv.lock") && instance.heldByAnother())
        return 0;
    if (!PrepareProgramFolder())
        return 1;

    // Logging out, shutting down and kill end the program as its own Exit does.
    platform::TerminationSignals termination;
    exitOnSystemRequests(&termination);

    new Startup;
    return QApplication::exec();
}
