#pragma once

#include "support/window_test.h"

#include <QStringList>

class ControlCenterWindow;
class NoteWindow;

// A store with two categories and a Control Center on screen, as after start-up.
// New notes get blue bold 9.75-point DejaVu Sans on pale yellow, unlike the look
// of a stored note (test_support::StoredNote).
class NotesTest : public WindowTest {
protected:
    void SetUp() override;

    // Appends a note to category c as an earlier run would have left it.
    void addNote(int c, const test_support::StoredNote& note);
    void setAutoSave(bool on);
    // The note windows open now, in load order.
    QList<NoteWindow*> pads() const;
    // Closes a window the way the user does, through the window system.
    static void closeAsUser(QWidget* window);

    static constexpr int kTop = 900;
    static constexpr int kLeft = 1200;
    static constexpr int kWidth = 6345;
    static constexpr int kHeight = 4000;

    ControlCenterWindow* m_cc = nullptr;
};

// Three notes in category 1 (Groceries "milk", Errands "post office", Books
// "Dune") listed, auto-save off, and the program folder followed as the start
// has it followed: the tests of what another computer changes.
class FollowingNotesTest : public NotesTest {
protected:
    void SetUp() override;
    // The titles the Control Center's list shows.
    QStringList listed() const;
};
