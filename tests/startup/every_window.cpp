#include "every_window.h"

#include "categories/category_setup.h"
#include "categories/new_category.h"
#include "categories/new_name.h"
#include "commands/command_map.h"
#include "commands/control_center.h"
#include "control_center/about.h"
#include "notes/fonts_box.h"
#include "notes/new_title.h"
#include "notes/pad.h"
#include "platform/loaded_windows.h"
#include "preferences/setup.h"
#include "preferences/setup_fonts.h"
#include "transfer/file_save.h"

#include <QPointer>

void forEveryWindow(ControlCenter* cc, void (*settle)(),
                    const std::function<void(const char* name, QWidget* window)>& check) {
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
    QPointer<Pad> note;
    QPointer<CategorySetup> categories;
    QPointer<::Setup> preferences;
    const struct {
        const char* window;
        std::function<QWidget*()> open;
    } windows[] = {
        {"Control Center", [cc] { return cc; }},
        {"note window",
         [&] {
             emit cc->noteOpenRequested({1, 0});
             settle();
             note = platform::loadedWindowsOf<Pad>().value(0);
             return note.data();
         }},
        {"note font", [&] { return shown(new FontsBox(note)); }},
        {"new note", opened(Command::New)},
        {"retitle", [&] { return shown(new NewTitle(*cc)); }},
        {"categories",
         [&] {
             categories = static_cast<CategorySetup*>(opened(Command::Categories)());
             return categories.data();
         }},
        {"new category", [&] { return shown(new NewCategory(categories)); }},
        {"new name", [&] { return shown(new NewName(categories)); }},
        {"preferences",
         [&] {
             preferences = static_cast<::Setup*>(opened(Command::Preferences)());
             return preferences.data();
         }},
        {"default font", [&] { return shown(new SetupFonts(preferences->Text2, preferences)); }},
        {"import", opened(Command::Open)},
        {"export", [&] { return shown(new FileSave(*cc)); }},
        {"about", [&] { return shown(new About); }},
    };
    for (const auto& w : windows)
        check(w.window, w.open());
}
