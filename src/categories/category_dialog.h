#pragma once

#include "categories/category_entries.h"
#include "commands/control_center.h"

#include <QDialog>
#include <QPointer>

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace platform {
class MultiLineTextBox;
}

// The design's `CategorySetup`: the category dialog.
// The category dialog: the titles of every category, the note count of the
// selected one, and Rename, Remove, Add and Done. It is modeless, so note
// windows and the new-note dialog stay open beside it and follow its changes.
// Entry k of its list is category k + 1, the Control Center's tab k + 1.
class CategoryDialog : public QDialog, public CategoryEntries {
    Q_OBJECT
public:
    explicit CategoryDialog(ControlCenter& controlCenter, QWidget* parent = nullptr);

    QListWidget* categoryList;
    platform::MultiLineTextBox* titleBox;
    platform::MultiLineTextBox* noteCountBox;
    QPushButton* renameButton; // Rename
    QPushButton* removeButton; // Remove
    QPushButton* addButton;    // Add
    QPushButton* doneButton;   // Done

    // The selected entry, -1 when none is.
    int selectedEntry() const override;
    // Selects entry i as a click on it does: its title, its note count, and
    // its tab selected in the Control Center.
    void selectEntry(int entry);
    void ShowCategoryInfo(int entry);
    // Removes the selected category when it is empty and not the only one, and
    // another computer has not changed it or the categories since the dialog
    // read them.
    void RemoveCategory();
    // The Control Center whose tabs the dialog and its own dialogs change;
    // nullptr once it is gone.
    ControlCenter* controlCenterShown() const override { return m_controlCenter; }

    QWidget* entriesWindow() override { return this; }
    QListWidget* entryList() const override { return categoryList; }
    void showSelectedTitle(const QString& title) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onEntrySelected(int entry);
    void onEntryClicked(QListWidgetItem* item);
    void onCategoryTitleChanged();
    void onRenameClicked();
    void onRemoveClicked();
    void onAddClicked();
    void onDoneClicked();

private:
    void fillList();
    // The store holds another title or notes for the entry's category, or
    // another number of categories, than the dialog shows: another computer
    // changed them since they were read. What cannot be read now is left to
    // the removal itself.
    bool changedSinceRead(int entry) const;

    QPointer<ControlCenter> m_controlCenter;
    // The selected entry when the mouse was last pressed on the list.
    int m_rowBeforePress = -1;
};
