#pragma once

class ControlCenter;
class QComboBox;
class QWidget;

// The category box of the new-note dialog and the import wizard: an editable
// box of the category titles that follows the Control Center's tab. Picking an
// entry selects that category's tab; typed text cannot choose a category, so the
// box goes back to the current one.
QComboBox* makeCategoryBox(ControlCenter& controlCenter, QWidget* parent);

// Lists the titles of categories 1 to the category count, the empty ones left
// out, and shows the Control Center's current category. Throws store::StoreError.
void fillCategoryBox(QComboBox* box, const ControlCenter& controlCenter);

// The box takes every category added, retitled or removed in the Control Center.
void followCategoryChanges(QComboBox* box, const ControlCenter& controlCenter);
