/*
 * Puts up what the note tests run in: a written store, a Control Center with its commands
 * registered, and helpers that change the one or look at the other. The store is written first, so
 * its settings are there when the window is built. Later changes to stored notes go through
 * changeStore(), while pads() and listed() read the live windows and not the files.
 */
#include "notes_fixture.h"

#include "control_center/control_center_commands.h"
#include "control_center/control_center_window.h"
#include "notes/follow_store.h"
#include "notes/note_commands.h"
#include "notes/note_window.h"
#include "platform/loaded_windows.h"
#include "platform/tab_strip.h"
#include "platform/toolbar.h"
#include "platform/twips.h"
#include "store/settings.h"
#include "support/control_center_controls.h"

#include <QListWidget>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

using namespace test_support;

namespace Setting = store::Setting;
using test_support::StoredNote;
using test_support::StoreImage;

void NotesTest::SetUp() {
    WindowTest::SetUp();
    // Truth values are stored as -1 and 0. Colours keep red in the lowest byte: 0x00C0FFFF is red
    // FF, green FF, blue C0.
    writeStore(StoreImage()
                   .set(Setting::CCTop, kTop)
                   .set(Setting::CCLeft, kLeft)
                   .set(Setting::CCWidth, kWidth)
                   .set(Setting::CCHeight, kHeight)
                   .set(Setting::DefaultForeColor, 0x00FF0000) // blue
                   .set(Setting::DefaultBackColor, 0x00C0FFFF) // pale yellow
                   .set(Setting::AutoSave, -1)
                   .set(Setting::DefaultFontBold, -1)
                   .set(Setting::DefaultFontItalic, 0)
                   .set(Setting::DefaultFontSize, 9.75f)
                   .set(Setting::DefaultFontName, "DejaVu Sans")
                   .addCategory("Home"));

    m_cc = new ControlCenterWindow;
    registerControlCenterCommands(*m_cc);
    registerNoteCommands(*m_cc);
    connectControlCenter(*m_cc);
    categoryTabs(m_cc)->addTab(2, "Home");
    largeToolbar(m_cc)->show();
    platform::setWindowRectTwips(m_cc, {kLeft, kTop, kWidth, kHeight});
    m_cc->show();
    categoryTabs(m_cc)->selectTab(1);
    settle();
}

void NotesTest::addNote(int c, const StoredNote& note) {
    changeStore([&](StoreImage& store) { store.addNote(c, note); });
}

void NotesTest::setAutoSave(bool on) {
    changeStore([on](StoreImage& store) { store.set(Setting::AutoSave, on ? -1 : 0); });
}

QList<NoteWindow*> NotesTest::pads() const {
    return platform::loadedWindowsOf<NoteWindow>();
}

void NotesTest::closeAsUser(QWidget* window) {
    // Synchronous delivery has the close handled before this call returns. The window must have
    // been shown, as windowHandle() is null until a native window exists.
    QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(
        window->windowHandle());
    settle();
}

void FollowingNotesTest::SetUp() {
    NotesTest::SetUp();
    setAutoSave(false);
    changeStore([](StoreImage& store) {
        store.addNote(1, {.title = "Groceries", .text = "milk"});
        store.addNote(1, {.title = "Errands", .text = "post office"});
        store.addNote(1, {.title = "Books", .text = "Dune"});
    });
    // The base SetUp selected this tab before the notes were added, so it is selected again to
    // list them. Following starts last, after the fixture's own writes.
    categoryTabs(m_cc)->selectTab(1);
    StartFollowingStore(*m_cc);
}

QStringList FollowingNotesTest::listed() const {
    QStringList titles;
    for (int i = 0; i < noteList(m_cc)->count(); ++i)
        titles << noteList(m_cc)->item(i)->text();
    return titles;
}
