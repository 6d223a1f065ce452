#pragma once

class QComboBox;

// The category box of the first open new-note dialog, which follows every change
// of the categories; nullptr when no such dialog is open.
QComboBox* newNoteCategoryList();
