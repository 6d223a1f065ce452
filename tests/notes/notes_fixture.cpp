#include "notes_fixture.h"

#include "control_center/cc.h"
#include "control_center/cc_commands.h"
#include "notes/note_commands.h"
#include "notes/pad.h"
#include "platform/loaded_windows.h"
#include "platform/tab_strip.h"
#include "platform/toolbar.h"
#include "platform/twips.h"

#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

void NotesTest::SetUp() {
    WindowTest::SetUp();
    QByteArray settings(2000, '\0');
    putInt16(settings, 0, 900);
    putInt16(settings, 10, 1200);
    putUInt32(settings, 30, 0x80000008);
    putUInt32(settings, 40, 0x80000005);
    putUInt32(settings, 50, 0x00FF0000); // new notes: blue text
    putUInt32(settings, 60, 0x00C0FFFF); // on pale yellow
    putInt16(settings, 70, -1);          // AutoSave
    putInt16(settings, 110, 6345);
    putInt16(settings, 120, 4000);
    putInt16(settings, 150, -1); // bold
    putFloat(settings, 170, 9.75f);
    putText(settings, 1900, "DejaVu Sans");
    writeFile("CC.pos", settings);
    QByteArray titles;
    putText(titles, 0, "Category 1");
    putText(titles, 50, "Home");
    writeFile("Category.Ino", titles);
    putInt16(m_counts, 30, 2);
    writeFile("Category.itm", m_counts);

    registerControlCenterCommands();
    registerNoteCommands();
    m_cc = new CC;
    connectControlCenter(m_cc);
    m_cc->Category->addTab(2, "Home");
    m_cc->TBLarge->show();
    platform::setWindowRectTwips(m_cc, 1200, 900, 6345, 4000);
    m_cc->show();
    m_cc->Category->selectTab(1);
    settle();
}

void NotesTest::writeNote(int c, int n, const QByteArray& title, const QByteArray& body,
                          int state) {
    const QString titleFile = QString("Category.%1").arg(c);
    QByteArray noteTitles = readFile(titleFile);
    putText(noteTitles, n * 100, title);
    writeFile(titleFile, noteTitles);
    QByteArray file(1400, '\0');
    putInt16(file, 0, 1500);  // top
    putInt16(file, 10, 3000); // left
    putInt16(file, 20, 4500); // width
    putInt16(file, 30, 3000); // height
    putInt16(file, 40, 0);
    putUInt32(file, 50, 0x0080FFFF);
    putInt16(file, 60, state);
    putInt16(file, 80, -1); // italic
    putUInt32(file, 90, 0x00000080);
    putFloat(file, 100, 12.0f);
    putText(file, 1100, title);
    putText(file, 1200, "DejaVu Serif");
    putText(file, 1300, "Created on 3/7/97");
    writeFile(QString("%1.%2").arg(c).arg(n), file);
    writeFile(QString("Pad%1.%2").arg(c).arg(n), body + "\r\n");
    putInt16(m_counts, (c - 1) * 10, std::max(int16At(m_counts, (c - 1) * 10), n + 1));
    writeFile("Category.itm", m_counts);
}

void NotesTest::setAutoSave(bool on) {
    QByteArray settings = readFile("CC.pos");
    putInt16(settings, 70, on ? -1 : 0);
    writeFile("CC.pos", settings);
}

QList<Pad*> NotesTest::pads() const {
    return platform::loadedWindowsOf<Pad>();
}

void NotesTest::closeAsUser(QWidget* window) {
    QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(
        window->windowHandle());
    settle();
}
