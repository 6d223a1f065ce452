/*
 * Opens the program's windows one after another and hands each to the caller's check under a
 * readable name. A table pairs each name with a function that opens the window, and the loop at
 * the end runs them from top to bottom. Nothing here closes a window, and some rows build on a
 * window an earlier row left open.
 */
#include "every_window.h"

#include "categories/category_dialog.h"
#include "categories/category_rename_dialog.h"
#include "categories/new_category_dialog.h"
#include "commands/command_map.h"
#include "commands/control_center.h"
#include "control_center/about_box.h"
#include "notes/note_font_dialog.h"
#include "notes/note_window.h"
#include "notes/retitle_dialog.h"
#include "platform/loaded_windows.h"
#include "preferences/default_font_dialog.h"
#include "preferences/preferences_dialog.h"
#include "transfer/export_dialog.h"

#include <QPointer>

void forEveryWindow(ControlCenter* cc, void (*settle)(),
                    const std::function<void(const char* name, QWidget* window)>& check) {
    // Running the command waits until the returned function is called. The new window is the first
    // one loaded now but not before, so a command that only raises a loaded window yields null,
    // which check must expect.
    const auto opened = [settle](Command command) {
        return [command, settle]() -> QWidget* {
            const QList<QWidget*> before = platform::loadedWindows();
            runCommand(command);
            settle();
            for (QWidget* window : platform::loadedWindows()) {
                if (!before.contains(window))
                    return window;
            }
            return nullptr;
        };
    };
    const auto shown = [settle](QWidget* window) {
        window->show();
        settle();
        return window;
    };
    QPointer<NoteWindow> note;
    QPointer<CategoryDialog> categories;
    QPointer<::PreferencesDialog> preferences;
    // The rows capture the pointers above by reference: note is still null while the table is
    // built and is read only when its row runs.
    const struct {
        const char* window;
        std::function<QWidget*()> open;
    } windows[] = {
        {"Control Center", [cc] { return cc; }},
        {"note window",
         [&] {
             emit cc->noteOpenRequested({1, 0});
             settle();
             note = platform::loadedWindowsOf<NoteWindow>().value(0);
             return note.data();
         }},
        {"note font", [&] { return shown(new NoteFontDialog(note)); }},
        {"new note", opened(Command::New)},
        {"retitle", [&] { return shown(new RetitleDialog(*cc)); }},
        {"categories",
         [&] {
             categories = static_cast<CategoryDialog*>(opened(Command::Categories)());
             return categories.data();
         }},
        {"new category", [&] { return shown(new NewCategoryDialog(categories)); }},
        {"new name", [&] { return shown(new CategoryRenameDialog(categories)); }},
        {"preferences",
         [&] {
             // The default font row dereferences this pointer, so it has to stay after this one.
             preferences = static_cast<::PreferencesDialog*>(opened(Command::Preferences)());
             return preferences.data();
         }},
        {"default font",
         [&] { return shown(new DefaultFontDialog(preferences->noteSample, preferences)); }},
        {"import", opened(Command::Open)},
        {"export", [&] { return shown(new ExportDialog(*cc)); }},
        {"about", [&] { return shown(new AboutBox); }},
        {"find", opened(Command::Find)},
    };
    for (const auto& w : windows)
        check(w.window, w.open());
}
