#pragma once

class ControlCenter;
class QListWidget;
class QString;
class QWidget;

// What the dialogs that add and rename categories see of the category dialog
// that opens them: its window, its list of titles (entry k is category k + 1),
// its selected entry and title box, and the Control Center whose tabs follow.
// The category dialog hands itself to them as this, so that they need nothing
// else of it and it alone knows them.
class CategoryEntries {
public:
    CategoryEntries(const CategoryEntries&) = delete;
    CategoryEntries& operator=(const CategoryEntries&) = delete;

    virtual QWidget* entriesWindow() = 0;
    virtual QListWidget* entryList() const = 0;
    // The selected entry, -1 when none is.
    virtual int selectedEntry() const = 0;
    // The selected category's title box shows a title given to it.
    virtual void showSelectedTitle(const QString& title) = 0;
    // nullptr once the Control Center is gone.
    virtual ControlCenter* controlCenterShown() const = 0;

protected:
    CategoryEntries() = default;
    ~CategoryEntries() = default;
};
