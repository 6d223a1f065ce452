#include "platform/single_instance.h"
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

    // Only a running copy ends this one; a folder where no lock can be made (read
    // only, say) still lets the program start and show what it can read.
    platform::SingleInstanceLock instance;
    if (!instance.tryLock(folder, "Dederuv.lock") && instance.heldByAnother())
        return 0;

    new Startup;
    return QApplication::exec();
}
