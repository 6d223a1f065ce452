#pragma once

#include "store/color.h"
#include "store/note_id.h"

#include <QList>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <optional>

// What the windows of the other folders may ask of the Control Center, and what
// it tells them. Its controls are its own: a note list, tabs, toolbars and menus
// that nobody else touches. Categories are counted from 1, the notes of the list
// from 0, by the store's numbers: a note whose title cannot be listed has no row,
// so a row of the list is not a note number, and nothing here speaks of rows.
class ControlCenter : public QMainWindow {
    Q_OBJECT
public:
    using QMainWindow::QMainWindow;

    // The category whose tab is selected; 1 when none is.
    virtual int CurrentCategory() const = 0;
    // Selects the category's tab, which lists its notes.
    virtual void selectCategory(int category) = 0;

    // The note list: the current category's notes. A note of another category
    // is never listed there.
    struct ListedNote {
        store::NoteId id;
        QString title;
        bool operator==(const ListedNote&) const = default;
    };
    virtual int listedNoteCount() const = 0;
    // Every title, in the list's order.
    virtual QStringList listedTitles() const = 0;
    // The title of one note, when the list holds it.
    virtual std::optional<QString> listedTitle(store::NoteId note) const = 0;
    // The selected notes, ascending: what a command works through, taken before
    // its windows move the selection.
    virtual QList<store::NoteId> selectedNotes() const = 0;
    // The same, with each note's title as the list shows it.
    virtual QList<ListedNote> selectedListedNotes() const = 0;
    virtual void deselectNote(store::NoteId note) = 0;
    // The note alone selected, as a note window brought to the front shows it:
    // its category's tab first, when another is selected.
    virtual void selectOnly(store::NoteId note) = 0;
    // A note of the current category added at the end of the list.
    virtual void addListedNote(store::NoteId note, const QString& title) = 0;
    virtual void retitleListedNote(store::NoteId note, const QString& title) = 0;
    // The note gone from the list; the notes after it move down one number, as
    // the store renumbers them.
    virtual void removeListedNote(store::NoteId note) = 0;

    // The tabs: one per category. Each change is announced by categoriesChanged.
    virtual void addCategoryTab(int category, const QString& title) = 0;
    virtual void renameCategoryTab(int category, const QString& title) = 0;
    virtual void removeCategoryTab(int category) = 0;

    // The tabs and the note list shown again as the store has them now, after
    // another computer changed the folder: tabs added, renamed or removed, the
    // current category's titles. The selection stays on the titles it was on.
    virtual void showStoredNotes() = 0;

    // A note has changes to save: the auto-save ticks until they are saved.
    virtual void requestAutoSave() = 0;
    // A tick of the auto-save took the requests so far: it ticks no more until
    // the next one.
    virtual void autoSaveTaken() = 0;
    // The window's place stored; a failure is told once, and again only after
    // the place could be stored.
    virtual void storePlaceOrTell() = 0;

    // The stored settings applied to the window: the list's colours, the menu
    // bar's menus, the toolbar size and its tool tips. Each reads the store.
    virtual void ApplyListColors() = 0;
    virtual void ApplyMenus() = 0;
    virtual void ApplyToolbar() = 0;
    // The tray option as just chosen: on, a window minimised in the taskbar goes
    // into the tray where there is one; off, the window comes out of the tray.
    virtual void applyTrayOption(bool trayOnMinimize) = 0;
    // The colours the list shows, 0x00BBGGRR or system colours.
    virtual store::ColorPair listColors() const = 0;
    // Toolbars, tabs and list arranged in the window.
    virtual void LayoutControlCenter() = 0;

    // The window shown in the normal state, also from the tray, whose icon stays
    // there: the preferences show the window while they are applied.
    virtual void ShowNormal() = 0;
    // A later start of the program asks for it: the window comes out of the tray
    // or the taskbar where it was, in front of the others, with the focus.
    virtual void ShowInFront() = 0;
    // The exit sequence has begun.
    virtual bool exiting() const = 0;

signals:
    // Another tab was selected (or the same one again): the list now shows its notes.
    void currentCategoryChanged(int category);
    // A tab was added, renamed or removed.
    void categoryAdded(int category, const QString& title);
    void categoryRenamed(int category, const QString& title);
    void categoryRemoved(int category);
    // A title of the list was double-clicked: that note is to open.
    void noteOpenRequested(store::NoteId note);
    // The auto-save timer ticked.
    void autoSaveDue();
};
