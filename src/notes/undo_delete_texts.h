#pragma once

// What Undo Delete tells and asks.

// The choice of a category for a kept note whose own has no room: the caption,
// then the prompt with the note's title and its category's.
inline constexpr const char* kChooseCategoryCaption = "Bringing Back Jotlet...";
inline constexpr const char* kChooseCategoryText =
    "The category \"%2\" has no room for the note \"%1\" now. Bring it back into:";
// Notes that stay kept, %1 their titles, each in quotes, separated by commas.
inline constexpr const char* kStayKeptText =
    "These notes stay kept in the folder Deleted Jotlets beside Dederuv's notes: %1.\r\n"
    "No category had room for them, or none was chosen. Make room, then choose Undo "
    "Delete again.";
// Notes whose kept files a sync engine has not brought in full yet.
inline constexpr const char* kNotArrivedText =
    "These notes stay kept, since their files have not all arrived from the computer that "
    "deleted them: %1. Choose Undo Delete again later.";
// %1 the note's title, %2 the reason.
inline constexpr const char* kRestoreFailedText =
    "The note \"%1\" could not be brought back into Dederuv's folder: %2. It stays kept.";
