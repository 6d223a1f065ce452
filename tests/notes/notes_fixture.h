#pragma once

#include "support/window_test.h"

class CC;
class Pad;

// A store with two categories and a Control Center on screen, as after start-up.
class NotesTest : public WindowTest {
protected:
    void SetUp() override;

    // Writes note n of category c as an earlier run would have left it.
    void writeNote(int c, int n, const QByteArray& title, const QByteArray& text = "text",
                   int state = 0);
    void setAutoSave(bool on);
    QByteArray attributes(int c, int n) const { return readFile(QString("%1.%2").arg(c).arg(n)); }
    QByteArray text(int c, int n) const { return readFile(QString("Pad%1.%2").arg(c).arg(n)); }
    // The note windows open now, in load order.
    QList<Pad*> pads() const;
    // Closes a window the way the user does, through the window system.
    static void closeAsUser(QWidget* window);

    CC* m_cc = nullptr;
    QByteArray m_counts = QByteArray(40, '\0');
};
