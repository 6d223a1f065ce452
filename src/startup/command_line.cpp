/*
 * Turns the arguments into a CommandLine before any display is reached. A short-lived core
 * application supplies the arguments and the executable's folder, the parser is told of this
 * program's options and Qt's, and a single parse decides between an error, help, the version and
 * an ordinary start. The text called for is printed here, but the process is not ended: that is
 * left to the caller, through exitStatus.
 */
#include "command_line.h"

#include "commands/program_texts.h"
#include "platform/version.h"
#include "startup/program_folder_choice.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

constexpr int kUsageErrorStatus = 2;

// The options QGuiApplication and QApplication take for themselves; the parser
// must know them so that a session restart (-session) or a chosen style is not
// taken for a mistake. They stay out of --help.
constexpr const char* kQtOptionsWithValue[] = {"platform",
                                               "platformpluginpath",
                                               "platformtheme",
                                               "plugin",
                                               "qwindowgeometry",
                                               "qwindowicon",
                                               "qwindowtitle",
                                               "session",
                                               "display",
                                               "geometry",
                                               "title",
                                               "icon",
                                               "name",
                                               "style",
                                               "stylesheet",
                                               "qmljsdebugger"};
// These take no value. Listed above instead, "-reverse --new" would lose --new, taken as the value
// of -reverse.
constexpr const char* kQtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

void addQtOptions(QCommandLineParser& parser) {
    for (const char* name : kQtOptionsWithValue) {
        // The value name is what makes the parser take the next word too, so "-style fusion" is
        // one option and not an option and a stray word.
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : kQtFlags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

QString description() {
    // Only asks which folder would serve and makes none, so --help leaves nothing behind. It needs
    // the application object, which knows the executable's folder.
    const QString folder =
        QDir::toNativeSeparators(programFolderFor(QCoreApplication::applicationDirPath()));
    return QStringLiteral("Dederuv keeps short notes, each in a window of its own on the desktop,\n"
                          "where it stays from one start to the next.\n\n"
                          "Its notes and settings are kept in\n  %1\n"
                          "the folder of the program when that can be written and is not under\n"
                          "/usr, otherwise the user's data folder ($XDG_DATA_HOME/dederuv,\n"
                          "~/.local/share/dederuv).")
        .arg(folder);
}

// Adds no line end, so each text brings its own. The bytes are in the locale's encoding, as a
// terminal expects.
void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

} // namespace

CommandLine readCommandLine(int argc, char* argv[]) {
    // A core application only: it reads the arguments and the executable's folder
    // without reaching for a display. It is gone before the real one is made.
    const QCoreApplication reader(argc, argv);
    QCoreApplication::setApplicationName(kProgramTitle);
    QCoreApplication::setApplicationVersion(platform::versionText());

    QCommandLineParser parser;
    // Qt's own options are single-dash words: -platform, not -p -l -a ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(description());
    // Not addHelpOption(): its --help-all would promise Qt's options, which a core
    // application does not list.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays this help."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption newNote(QStringLiteral("new"),
                                     QStringLiteral("Opens the window for writing a new note, in "
                                                    "the Dederuv that runs or in this one."));
    parser.addOption(newNote);
    // Has to come before parse(): a core application leaves options such as -platform among its
    // arguments, and an unregistered one would end the start with status 2.
    addQtOptions(parser);

    CommandLine result;
    // parse() only reports a failure, where process() would print and exit by itself. An error
    // wins over --help, and --help over --version.
    if (!parser.parse(QCoreApplication::arguments())) {
        const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        // Both values go in with one arg() call, so a "%1" typed by the user and repeated in the
        // error text is not replaced in turn.
        print(stderr, QStringLiteral("%1: %2\nTry '%1 --help' for the options.\n")
                          .arg(program, parser.errorText()));
        result.exitStatus = kUsageErrorStatus;
    } else if (parser.isSet(help)) {
        print(stdout, parser.helpText());
        result.exitStatus = 0;
    } else if (parser.isSet(version)) {
        print(stdout, QStringLiteral("%1 %2\n").arg(kProgramTitle, platform::versionText()));
        result.exitStatus = 0;
    }
    // Filled in whatever the outcome above. The name must match one in kQtOptionsWithValue, or
    // isSet() is false for good.
    result.platformGiven = parser.isSet(QStringLiteral("platform"));
    result.newNote = parser.isSet(newNote);
    return result;
}
