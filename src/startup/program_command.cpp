/*
 * Searches the given PATH for the executable's own file name and compares the two files with links
 * resolved, to choose between the bare name and the absolute path.
 */
#include "program_command.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

QString programCommand() {
    return programCommandFor(QCoreApplication::applicationFilePath(), qEnvironmentVariable("PATH"));
}

QString programCommandFor(const QString& executable, const QString& path) {
    const QFileInfo program(executable);
    const QString name = program.fileName();
    const QString found =
        QStandardPaths::findExecutable(name, path.split(u':', Qt::SkipEmptyParts));
    // A missing file has an empty canonical path, which must not count as a match.
    if (!found.isEmpty() && !program.canonicalFilePath().isEmpty() &&
        QFileInfo(found).canonicalFilePath() == program.canonicalFilePath())
        return name;
    return program.absoluteFilePath();
}
