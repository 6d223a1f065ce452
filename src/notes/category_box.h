#pragma once

class QComboBox;
class QWidget;

// The category box of the new-note dialog and the import wizard: an editable
// box of the category titles. Picking an entry selects that category's tab in
// the Control Center; typed text cannot choose a category, so the box goes back
// to the current one.
QComboBox* makeCategoryBox(QWidget* parent);

// Lists the titles of categories 1 to the category count, the empty ones left
// out, and shows the Control Center's current category. Throws store::StoreError.
void fillCategoryBox(QComboBox* box);
