#include "autostart.h"

#include "program_command.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace autostart {

namespace {

constexpr const char* kEntryGroup = "[Desktop Entry]";
// An entry is small; a huge file there is nobody's entry, and only its start is read.
constexpr qint64 kLongestEntry = qint64{64} * 1024;

// One argument of an Exec line, quoted as the desktop entry format asks: within
// double quotes a quote, backquote, dollar sign and backslash take a backslash,
// and the backslashes of the whole value are doubled once more as in any string
// value. A percent sign would start a field code, so it is doubled.
QString execArgument(const QString& argument) {
    QString quoted;
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    quoted.replace(u'%', QStringLiteral("%%"));
    return u'"' + quoted + u'"';
}

// The value of `key` in the entry's own group, empty when it has none.
QString valueOf(const QString& text, QLatin1String key) {
    bool inEntry = false;
    for (const QString& raw : text.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'[')) {
            inEntry = line == QLatin1String(kEntryGroup);
            continue;
        }
        if (!inEntry)
            continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0 && line.left(equals).trimmed() == key)
            return line.mid(equals + 1).trimmed();
    }
    return {};
}

} // namespace

QString entryPath() {
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(config).filePath(QStringLiteral("autostart/") + kApplicationId +
                                 QStringLiteral(".desktop"));
}

bool startsAtLogin() {
    QFile entry(entryPath());
    if (!QFileInfo(entry).isFile() || !entry.open(QIODevice::ReadOnly))
        return false;
    const QString text = QString::fromUtf8(entry.read(kLongestEntry));
    return valueOf(text, QLatin1String("Hidden")) != QLatin1String("true") &&
           valueOf(text, QLatin1String("X-GNOME-Autostart-enabled")) != QLatin1String("false");
}

QString entryText(const QString& program) {
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Dederuv\n"
                          "Comment=Your notes on the desktop from the start of the session\n"
                          "Icon=%1\n"
                          "Exec=%2\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(QLatin1String(kApplicationId), execArgument(program));
}

QString setStartsAtLogin(bool on) {
    const QString path = entryPath();
    const QFileInfo info(path);
    if (!on) {
        if (!info.exists() && !info.isSymLink())
            return {};
        if (info.isDir() && !info.isSymLink())
            return path + QStringLiteral(" is a folder, not an autostart entry");
        QFile entry(path);
        return entry.remove() ? QString() : path + QStringLiteral(": ") + entry.errorString();
    }
    const QString program = programCommand();
    // A line break cannot stand in an Exec line.
    if (program.contains(u'\n') || program.contains(u'\r'))
        return QStringLiteral("The program's path holds a line break, which an autostart "
                              "entry cannot name");
    if (!QDir().mkpath(info.absolutePath()))
        return info.absolutePath() + QStringLiteral(" cannot be made");
    QSaveFile entry(path);
    if (!entry.open(QIODevice::WriteOnly))
        return path + QStringLiteral(": ") + entry.errorString();
    entry.write(entryText(program).toUtf8());
    if (!entry.commit())
        return path + QStringLiteral(": ") + entry.errorString();
    return {};
}

} // namespace autostart
