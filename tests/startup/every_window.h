#pragma once

#include <functional>

class ControlCenter;
class QWidget;

// Opens every window of the program in turn, as a person would reach it from a
// Control Center whose category 1 holds a note 0: the Control Center itself, a
// note window and its font dialog, the new-note, retitling, category, new
// category, new name, preferences, default font, import, export, about and find
// windows. Each is handed to `check` with its name once it shows; one that does
// not open arrives as nullptr. The windows stay open. `settle` lets the queued
// events run, as the test's fixture does.
void forEveryWindow(ControlCenter* cc, void (*settle)(),
                    const std::function<void(const char* name, QWidget* window)>& check);
