#include "control_center/exit_sequence.h"
#include "control_center/help_contents.h"
#include "platform/activation.h"
#include "platform/caret_blink.h"
#include "platform/instance_channel.h"
#include "platform/program_style.h"
#include "platform/single_instance.h"
#include "platform/termination_signals.h"
#include "startup/autostart.h"
#include "startup/command_line.h"
#include "startup/prepare_folder.h"
#include "startup/program_folder_choice.h"
#include "startup/second_start.h"
#include "startup/session.h"
#include "startup/startup_splash.h"
#include "startup/window_system.h"
#include "store/program_folder.h"

#include <QApplication>

#include <vector>

int main(int argc, char* argv[]) {
    const CommandLine commandLine = readCommandLine(argc, argv);
    if (commandLine.exitStatus)
        return *commandLine.exitStatus;
    // Qt takes the launcher's id for its own first window; a start that hands
    // over shows none, and passes it on to the copy that runs.
    const platform::Activation activation = platform::takeActivationFromEnvironment();

    // The platform goes to Qt as -platform rather than through the environment,
    // so that programs started from here (the help's browser) choose their own.
    std::vector<char*> arguments(argv, argv + argc);
    QByteArray platform = platformToRunOn(sessionDisplays()).toLatin1();
    char platformOption[] = "-platform";
    if (!platform.isEmpty() && !commandLine.platformGiven)
        arguments.insert(arguments.begin() + 1, {platformOption, platform.data()});
    int argumentCount = int(arguments.size());
    arguments.push_back(nullptr);

    QApplication app(argumentCount, arguments.data());
    platform::useProgramStyle();
    QApplication::setApplicationName("Dederuv");
    QGuiApplication::setDesktopFileName(autostart::kApplicationId);
    // The note windows and dialogs come and go; the Control Center's close ends the run.
    QApplication::setQuitOnLastWindowClosed(false);

    const QString executableFolder = QCoreApplication::applicationDirPath();
    const QString folder = chooseProgramFolder(executableFolder);
    store::setProgramFolder(folder.toStdString());
    // The help page is part of the program, beside the executable, wherever the notes are.
    setHelpFolder(executableFolder);

    // Logging out, shutting down and kill end the program as its own Exit does,
    // from here on, also while a message box of the start is up.
    platform::TerminationSignals termination;
    exitOnSystemRequests(&termination);

    // The lock and the journals are this computer's own, outside the program
    // folder that other computers may share.
    if (!PrepareLocalFolder(folder))
        return 1;

    // A running copy is brought forward and this start ends. A folder where no
    // lock can be made is run in: what cannot be kept is told next.
    platform::SingleInstanceLock instance;
    platform::InstanceChannel channel(folder);
    const QString localFolder = QString::fromStdString(store::localFolder());
    using Action = platform::InstanceRequest::Action;
    const platform::InstanceRequest request{commandLine.newNote ? Action::NewNote : Action::Show,
                                            activation.startupId, activation.activationToken};
    const StartRole role = takeOrHandOver(instance, channel, localFolder, request);
    if (role != StartRole::Run)
        return role == StartRole::HandedOver ? 0 : 1;
    if (!PrepareProgramFolder())
        return 1;
    // This copy runs: its own first window ends the launcher's feedback.
    platform::useActivation(nullptr, activation);
    bringForwardOnRequest(channel);
    // A request to save keeps the program running; only the session's end ends it.
    takePartInSession(app);

    // Left alone, the program sleeps: its carets stop blinking after a while.
    const platform::CaretBlinkTimeout caretBlink;
    new StartupSplash;
    if (commandLine.newNote)
        answerRequest({Action::NewNote});
    return QApplication::exec();
}
