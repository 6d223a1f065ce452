#include "window_test.h"

#include "control_center/key_scheme.h"
#include "platform/clock.h"
#include "platform/loaded_windows.h"
#include "store/program_folder.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QWidget>

#include <cstring>

void WindowTest::SetUp() {
    ASSERT_TRUE(m_folder.isValid());
    store::setProgramFolder(m_folder.path().toStdString());
    CtrlPressed = 0;
}

void WindowTest::TearDown() {
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : platform::loadedWindows())
        windows.append(window);
    for (auto i = windows.size() - 1; i >= 0; --i) {
        if (windows[i])
            windows[i]->close();
    }
    for (const auto& window : windows)
        delete window.data();
    settle();
    platform::resetClock();
}

void WindowTest::settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QByteArray WindowTest::readFile(const QString& name) const {
    QFile file(path(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void WindowTest::writeFile(const QString& name, const QByteArray& bytes) const {
    QFile file(path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

void putBytes(QByteArray& file, int offset, std::initializer_list<int> bytes) {
    if (file.size() < offset + qsizetype(bytes.size()))
        file.resize(offset + qsizetype(bytes.size()), '\0');
    int i = offset;
    for (const int b : bytes)
        file[i++] = char(b);
}

void putInt16(QByteArray& file, int offset, int value) {
    putBytes(file, offset, {value & 0xFF, (value >> 8) & 0xFF});
}

void putUInt32(QByteArray& file, int offset, quint32 value) {
    putBytes(file, offset,
             {int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF),
              int((value >> 24) & 0xFF)});
}

void putFloat(QByteArray& file, int offset, float value) {
    quint32 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    putUInt32(file, offset, bits);
}

void putText(QByteArray& file, int offset, const QByteArray& ansi) {
    putInt16(file, offset, int(ansi.size()));
    if (file.size() < offset + 2 + ansi.size())
        file.resize(offset + 2 + ansi.size(), '\0');
    std::memcpy(file.data() + offset + 2, ansi.constData(), std::size_t(ansi.size()));
}

int int16At(const QByteArray& file, int offset) {
    if (file.size() < offset + 2)
        return 0;
    return qint16(quint16(quint8(file[offset])) | quint16(quint8(file[offset + 1]) << 8));
}

quint32 uint32At(const QByteArray& file, int offset) {
    if (file.size() < offset + 4)
        return 0;
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | quint8(file[offset + i]);
    return value;
}

QByteArray textAt(const QByteArray& file, int offset) {
    const int length = int16At(file, offset);
    return file.mid(offset + 2, length);
}
