#pragma once

#include "platform/title_dialog.h"

class CategoryEntries;
class QPushButton;

// The design's `NewCategory`: the dialog that adds categories.
// The modal dialog that adds categories, opened from the category dialog. Apply
// (and Enter) adds one and asks for the next; Finish adds one when a title is
// typed and closes. It closes by itself once the third category exists, and
// when another computer changed the categories meanwhile.
class NewCategoryDialog : public platform::TitleDialog {
    Q_OBJECT
public:
    explicit NewCategoryDialog(CategoryEntries* setup);

    QPushButton* applyButton;  // Apply
    QPushButton* finishButton; // Finish

private slots:
    void onApplyClicked();
    void onFinishClicked();

private:
    // Adds a category titled as typed: the store, the category dialog's list,
    // the Control Center's tabs and an open new-note dialog's list. Nothing is
    // added when the store refuses it, or when another computer added or removed
    // a category since the dialog read them.
    enum class Added { Yes, NotStored, ChangedElsewhere };
    Added AddCategory(bool forApply);

    CategoryEntries* m_setup;
};
