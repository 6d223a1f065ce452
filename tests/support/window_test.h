#pragma once

#include "support/scripted_message_boxes.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A fresh, empty program folder per test, message boxes answered by script, and
// every window the test left open closed and destroyed at its end.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString path(const QString& name) const { return m_folder.filePath(name); }
    QByteArray readFile(const QString& name) const;
    void writeFile(const QString& name, const QByteArray& bytes) const;
    // Lets queued events (deferred deletes, show and activation events) run.
    static void settle();

    QTemporaryDir m_folder;
    test_support::ScriptedMessageBoxes m_boxes;
};

// Hand-made file images for fixtures, built from the byte layout.
void putBytes(QByteArray& file, int offset, std::initializer_list<int> bytes);
void putInt16(QByteArray& file, int offset, int value);
void putUInt32(QByteArray& file, int offset, quint32 value);
void putFloat(QByteArray& file, int offset, float value);
void putText(QByteArray& file, int offset, const QByteArray& ansi);
int int16At(const QByteArray& file, int offset);
quint32 uint32At(const QByteArray& file, int offset);
QByteArray textAt(const QByteArray& file, int offset);
