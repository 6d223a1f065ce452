/*
 * Ties the login-start command to the autostart functions, keeping no on/off state here: tick and
 * action both ask startsAtLogin.
 */
#include "start_at_login.h"

#include "commands/command_map.h"
#include "commands/program_texts.h"
#include "platform/message_box.h"
#include "startup/autostart.h"

void registerStartAtLogin() {
    registerCheck(Command::StartAtLogin, &autostart::startsAtLogin);
    registerCommand(Command::StartAtLogin, [] {
        // Read at the moment of choosing: if the start is on now, `on` is false.
        const bool on = !autostart::startsAtLogin();
        const QString problem = autostart::setStartsAtLogin(on);
        // Empty means done; otherwise the text ends the message below.
        if (problem.isEmpty())
            return;
        platform::messageBox((on ? QStringLiteral("Dederuv cannot start at login: ")
                                 : QStringLiteral("Dederuv cannot stop starting at login: ")) +
                                 problem,
                             kProgramTitle, platform::Buttons::Ok, platform::Icon::Exclamation);
    });
}
