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

    platform::SingleInstanceLock instance;
    if (!instance.tryLock(folder, "Dederuv.lock"))
        return 0;

    new Startup;
    return QApplication::exec();
}
