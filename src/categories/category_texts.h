#pragma once

// The category dialogs' own texts.

inline constexpr const char* kCategorySetupCaption = "Cateory Setup";
inline constexpr const char* kCurrentCategoriesFrame = "Current Categories";
inline constexpr const char* kCategoryControlFrame = "Category Control";
// The Rename button is labelled Add while nothing is selected and no title shows.
inline constexpr const char* kRenameButtonCaption = "R&ename";
inline constexpr const char* kAddButtonCaption = "&Add";

// %1 the category's note count, %2 the most a category holds.
inline constexpr const char* kNoteCountStatus = "There are %1 out of %2.";
inline constexpr const char* kNoCategorySelected = "No Category selected.";
inline constexpr const char* kSelectACategory = "A Category must be selected to read information.";

inline constexpr const char* kCannotRemoveTitle = "Can not remove this category";
inline constexpr const char* kLastCategoryText =
    "Unable to remove category because there must be at least 1 category.";
inline constexpr const char* kConfirmRemovalTitle = "Are you sure?";
// A carriage return alone between the two sentences.
inline constexpr const char* kConfirmRemovalText =
    "Are you sure you want to remove this category?\r"
    "Clicking ok will remove this category permanently.";
inline constexpr const char* kOneNoteText =
    "Unable to remove category because there is 1 Jotlet in this category.";
// %1 the number of notes.
inline constexpr const char* kNotesText =
    "Unable to remove category because there are %1 Dederuv in this category.";
// %1 the category's title.
inline constexpr const char* kRemovalFailedText =
    "The files of the categories after \"%1\" could not be renumbered in Dederuv's folder, "
    "so the category was not removed.";

// A note of the category came from another computer after it was counted: the
// category's title.
inline constexpr const char* kRemovalNotEmptyText =
    "The category \"%1\" was not removed: another computer has written a note into it. "
    "Its notes are listed in the category.";

inline constexpr const char* kNewCategoryCaption = "Creating a new category...";
inline constexpr const char* kNewCategoryPrompt = "Enter a name for this new category.";
inline constexpr const char* kNewNameCaption = "Renaming Category...";
inline constexpr const char* kNewNamePrompt = "Enter the new name for this category";
// %1 the title typed.
inline constexpr const char* kCategoryNotStoredText =
    "The category \"%1\" could not be stored in Dederuv's folder.";
// Another computer changed the categories in the shared folder since the
// dialog read them. %1 the category's title as the dialog shows it.
inline constexpr const char* kCategoryChangedElsewhereText =
    "The category \"%1\" was changed on another computer meanwhile, so it stays as the other "
    "computer left it.";
// %1 the title typed for the new category.
inline constexpr const char* kCategoriesChangedElsewhereText =
    "The categories were changed on another computer meanwhile, so the category \"%1\" was not "
    "added.";
