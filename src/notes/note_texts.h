#pragma once

// The note windows' own texts.

// The captions of the new-note dialog, by which the New command finds the open
// one, and of a note's font dialog.
inline constexpr const char* kNewNoteCaption = "Writing Jotlet...";
inline constexpr const char* kFontDialogCaption = "Adjusting Font Settings...";

// A note window's dirty mark (its hidden SaveNeeded label): unsaved typing waits
// for the auto-save, or the auto-save has written it.
inline constexpr const char* kUnsavedMark = "SaveMe!";
inline constexpr const char* kSavedMark = "Needed";

// Apply or Done while the chosen category holds as many notes as it can: the
// category's title, then that number. The dialog stays open with the entry.
inline constexpr const char* kNewNoteCategoryFullText =
    "The category \"%1\" already holds %2 notes, as many as a category can hold.\r\n"
    "Choose another category for this note, or make room in this one, then press Apply or "
    "Done again.";

// A note could not be saved: its title, then the reason. Told once, until a save
// of that note succeeds again.
inline constexpr const char* kNoteNotSavedText =
    "Dederuv could not save the note \"%1\": %2.\r\n"
    "The note stays marked as unsaved, and Dederuv will try again.";
// A new note could not be written: its title, then the reason.
inline constexpr const char* kNewNoteNotStoredText =
    "The note \"%1\" could not be stored in Dederuv's folder: %2.";
// Notes that arrived from another computer took the room a new note would have:
// its title, then the category's.
inline constexpr const char* kNoRoomForNewNoteText =
    "The note \"%1\" was not stored: notes that came from another computer fill the "
    "category \"%2\" now. Choose another category for it, or make room in this one.";

// The status bar panel that opens the note's font and colour settings.
inline constexpr const char* kSettingsPanelText = "Settings...";

// A stamp that would make a note longer than it may be.
inline constexpr const char* kTooLargeText = "This jotlet is to large.\r\n"
                                             "Please remove some text and retry.";

inline constexpr const char* kDeleteQuestion =
    "Are you shure you want to delete the selected Dederuv?";
// %1 the title of the note whose files would not move.
inline constexpr const char* kDeleteMoveFailedText =
    "The files of the note \"%1\" could not be moved in Dederuv's folder, so no note was deleted.";
// Selected notes that another computer deleted, moved or retitled since the list
// showed them; %1 their titles, each in quotes, separated by commas.
inline constexpr const char* kNotesLeftText =
    "These notes were changed on another computer meanwhile, so they were not deleted: %1.";

inline constexpr const char* kPrintFailedText =
    "Dederuv tried to print but could not. Please try againg later.";
inline constexpr const char* kPrintFailedTitle = "Error Printing Dederuv";
// The description of a print failure that is the user's own choice, told nothing.
inline constexpr const char* kPrintCancelled = "Cancel was selected.";

// The retitling dialog.
inline constexpr const char* kRetitleCaption = "Renaming Dederuv...";
inline constexpr const char* kRetitlePrompt = "Please enter a new title below.";
// A new title that the store would not take; %1 is the note's present title.
inline constexpr const char* kRetitleFailedText =
    "The new title of the note \"%1\" could not be stored in Dederuv's folder.";
// The note was retitled, moved or deleted on another computer since the dialog
// showed it; %1 is the title it showed.
inline constexpr const char* kRetitleChangedElsewhereText =
    "The note \"%1\" was changed on another computer meanwhile, so its new title was not "
    "stored and the note stays as the other computer left it.";

// The font dialogs: a note's own and the default font chooser of the preferences.
inline constexpr const char* kFontsCaption = "Fonts...";
inline constexpr const char* kFontNameFrame = "Font Name:";
inline constexpr const char* kFontSizeFrame = "Font Size:";
inline constexpr const char* kBoldCaption = "Bold";
inline constexpr const char* kItalicCaption = "Italic";
inline constexpr const char* kOkCaption = "&OK";
inline constexpr const char* kCancelCaption = "&Cancel";
// A note's own font dialog.
inline constexpr const char* kNoteTextColorsFrame = "Font Colors:";
inline constexpr const char* kNotePadColorsFrame = "Jotlet Pad Colors:";
inline constexpr const char* kNoteFontSampleText = "Sample Text\r\n";
// What the dialog's hidden label shows until it takes the note's title.
inline constexpr const char* kLostTitle = "Lost Title???";
// A note changed here and elsewhere: the other version was kept. %1 the note's
// title, %2 the kept note's title, %3 its category's title.
inline constexpr const char* kOtherVersionKeptText =
    "The note \"%1\" was also changed on another computer. Both versions are kept: the "
    "other one is now the note \"%2\" in the category \"%3\".";
// A sync engine's conflict copy of a note held a text no note held: %1 the
// title of the note it became, %2 its category's title.
inline constexpr const char* kConflictCopyKeptText =
    "Another computer's version of a note, which the sync engine had set aside, is now the "
    "note \"%1\" in the category \"%2\".";
// %1 the note's title, %2 the folder of kept versions. Told once per run.
inline constexpr const char* kOtherVersionKeptInFolderText =
    "The note \"%1\" was also changed on another computer, and no category has room for the "
    "other version. Dederuv keeps it, and any such version after it, as a text file in "
    "this folder:\r\n%2";
// What the title of a note kept from a window's typing, whose note another
// computer deleted, says of it.
inline constexpr const char* kFromUnsavedTyping = "typed here";
// A sync engine's conflict copies of the settings, category titles or note
// attribute files were merged into them; told in one box, a paragraph each.
// %1 the groups where both computers changed a preference, joined by ", ".
inline constexpr const char* kSettingsMergedText =
    "Preferences were changed on two computers at once. Each one that only one computer "
    "changed is taken; where both changed the same ones (%1), the values in the program "
    "folder are kept.";
inline constexpr const char* kListColorsGroup = "the list colors";
inline constexpr const char* kNewNoteLookGroup = "the font and colors of new notes";
inline constexpr const char* kOptionsGroup = "the options";
inline constexpr const char* kGroupSeparator = ", ";
// %1 the category's title, which now holds both computers' titles.
inline constexpr const char* kCategoryBothTitlesText =
    "A category was retitled on two computers at once. Its title now holds both titles, "
    "\"%1\": retitle it to the one you want.";
// %1 the title kept, %2 the other computer's, which did not fit beside it.
inline constexpr const char* kCategoryTitleNotTakenText =
    "The category \"%1\" was retitled on two computers at once. It keeps this title; the "
    "other computer titled it \"%2\".";
// %1 the note's title.
inline constexpr const char* kNoteLookMergedText =
    "The note \"%1\" had its font or colors changed on two computers at once. What only one "
    "computer changed is taken; where both changed the same, the program folder's is kept.";
// A note typed into on one computer while another deleted a note before it
// (which moves the later ones down): its title.
inline constexpr const char* kTypingPutBackText =
    "The note \"%1\" was typed into on one computer while another computer deleted a note "
    "before it. What was typed is back in the note.";
// A note written on one computer into a category that another computer removed
// meanwhile: its title, then the category it is in now.
inline constexpr const char* kNotePlacedElsewhereText =
    "The note \"%1\" was written on one computer into a category that another computer "
    "removed meanwhile. It is now in the category \"%2\".";

// The find window: its caption, by which Find brings the open one forward, the
// prompt over the words and the name of the list of notes found.
inline constexpr const char* kFindCaption = "Finding Jotlets...";
inline constexpr const char* kFindPrompt = "&Words to find:";
inline constexpr const char* kFoundNotesName = "Jotlets found";

// The note text box's pop-up menu: how the note's window is kept, each a check
// item of its own.
inline constexpr const char* kKeepOnTopCaption = "Always on Top";
inline constexpr const char* kKeepOnAllWorkspacesCaption = "On All Workspaces";
