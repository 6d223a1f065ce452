#pragma once

#include "platform/title_dialog.h"

class CategoryEntries;
class QPushButton;

// The design's `NewName`: the dialog that renames a category.
// The modal dialog that gives the category selected in the category dialog a
// new title; its number, notes and files stay as they are. A title another
// computer gave the category since the category dialog read it stays: the user
// is told and the dialog closes.
class CategoryRenameDialog : public platform::TitleDialog {
    Q_OBJECT
public:
    explicit CategoryRenameDialog(CategoryEntries* setup);

    QPushButton* finishButton; // Finish

private slots:
    void onFinishClicked();

private:
    void RenameCategory();

    CategoryEntries* m_setup;
};
