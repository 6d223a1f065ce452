/*
 * Drives a private print system by running a shell script, one bash process for each command. The
 * first rig, or an earlier direct call, sets the CUPS environment variables and fixes the socket
 * path for the rest of the process. A rig then starts a scheduler on that socket, sends its
 * commands with its own folder as the script's working place, and stops the scheduler when
 * destroyed. Results come back as lines of standard output, and failures as exceptions carrying
 * standard error.
 */
#include "cups_rig.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <memory>
#include <stdexcept>

namespace test_support {

QString usePrivatePrintSystem() {
    // The initializer runs once, and later calls return the same path. If it throws, the next call
    // tries again.
    static const QString socket = [] {
        // Static as well, so that the folder outlives the initializer; it is removed when the
        // process ends.
        static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/dederuv-print-XXXXXX"));
        if (!folder.isValid())
            throw std::runtime_error("cannot make a folder for the private print system");
        // An empty client folder: no client.conf or lpoptions of the machine.
        const QString client = folder.filePath(QStringLiteral("client"));
        QDir().mkpath(client);
        qputenv("CUPS_SERVERROOT", QFile::encodeName(client));
        // LPDEST and PRINTER would otherwise name a default printer ahead of the one a test sets
        // up.
        qunsetenv("LPDEST");
        qunsetenv("PRINTER");
        const QString path = folder.filePath(QStringLiteral("cups.sock"));
        qputenv("CUPS_SERVER", QFile::encodeName(path));
        return path;
    }();
    return socket;
}

CupsRig::CupsRig() : m_folder(QDir::tempPath() + QStringLiteral("/dederuv-rig-XXXXXX")) {
    if (!m_folder.isValid())
        throw std::runtime_error("cannot make a folder for the print system");
    run(QStringLiteral("start"),
        {usePrivatePrintSystem(), QString::number(QCoreApplication::applicationPid())});
    m_started = true;
}

CupsRig::~CupsRig() {
    if (!m_started)
        return;
    try {
        // m_folder is destroyed only after this body, so the script still finds the rig's folder.
        // An exception must not leave a destructor, hence the catch.
        run(QStringLiteral("stop"), {});
    } catch (const std::exception&) {
        // The rig's own watch stops it when this process ends.
    }
}

void CupsRig::addPdfPrinter(const QString& name, bool asDefault) {
    QStringList arguments{name};
    if (asDefault)
        arguments.append(QStringLiteral("default"));
    run(QStringLiteral("add-printer"), arguments);
}

void CupsRig::rejectJobs(const QString& printer) {
    run(QStringLiteral("reject"), {printer});
}

QStringList CupsRig::waitForPdfs(int count, int seconds) {
    // The process gets 30 seconds more than the script's own wait, 90 for the default 60, so that
    // the script can give up first and say why.
    return run(QStringLiteral("wait-pdfs"), {QString::number(count), QString::number(seconds)},
               seconds + 30)
        .split(u'\n', Qt::SkipEmptyParts);
}

std::vector<CupsRig::Job> CupsRig::jobs() const {
    std::vector<Job> jobs;
    for (const QString& line : run(QStringLiteral("jobs"), {}).split(u'\n', Qt::SkipEmptyParts)) {
        // A printer's name has no blanks; a job's name may.
        const qsizetype blank = line.indexOf(u' ');
        // "office My note" gives the printer "office" and the name "My note". Without a blank the
        // index is -1, left(-1) returns the whole line, and the name stays empty.
        jobs.push_back({line.left(blank), blank < 0 ? QString() : line.mid(blank + 1)});
    }
    return jobs;
}

QString CupsRig::run(const QString& command, const QStringList& arguments, int seconds) const {
    QProcess process;
    process.start(QStringLiteral("bash"),
                  QStringList{QStringLiteral(DEDERUV_CUPS_RIG_SCRIPT), command, m_folder.path()} +
                      arguments);
    // This also returns false when bash cannot be started. After a kill the second wait collects
    // the process before its QProcess is destroyed.
    if (!process.waitForFinished(seconds * 1000)) {
        process.kill();
        process.waitForFinished();
        throw std::runtime_error("the print system did not answer " + command.toStdString());
    }
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error("print system, " + command.toStdString() + ": " +
                                 process.readAllStandardError().toStdString());
    return output;
}

} // namespace test_support
