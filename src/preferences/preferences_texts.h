/*
 * Holds the captions, sample texts and messages of the preferences windows as compile-time
 * constants, so that a text used in several places is written once.
 */
#pragma once

// The preferences dialog's and the default font chooser's own texts.

inline constexpr const char* kSetupCaption = "Dederuv Preferences";
// This and the next text each name both a tab and the frame of the page it shows.
inline constexpr const char* kGeneralOptions = "General Options";
inline constexpr const char* kFontsAndStyles = "Fonts and Styles";

inline constexpr const char* kShowMenusCaption = "Display Menu System";
inline constexpr const char* kAutoSaveCaption = "Use Auto Saving Protection";
inline constexpr const char* kRedisplayNotesCaption = "Redisplay jotlets on Startup";
inline constexpr const char* kShowLogoCaption = "Display Logo on Startup";
inline constexpr const char* kTrayOnMinimizeCaption = "Use Tray Icon on Control Center Minimize";
inline constexpr const char* kToolbarHintsCaption = "Show Hints in Toolbar";
inline constexpr const char* kLargeIconsCaption = "Large Icons on Toolbar";
inline constexpr const char* kSmallIconsCaption = "Small Icons on Toolbar";
inline constexpr const char* kCategoriesButtonCaption = "Categories...";
// The ampersand makes the next letter the button's mnemonic: Alt+A here, Alt+D for Done.
inline constexpr const char* kApplyCaption = "&Apply";
inline constexpr const char* kDoneCaption = "&Done";

inline constexpr const char* kListSampleTitle = "Control Center Title Box";
inline constexpr const char* kNoteSampleTitle = "Default Jotlet Pad";
// Used in both columns of the fonts page, under the list's title and under the note's.
inline constexpr const char* kBackgroundColorCaption = "Background Color";
inline constexpr const char* kFontColorCaption = "Font Color";
inline constexpr const char* kFontButtonCaption = "Font Size and Style";
inline constexpr const char* kListSampleText = "Sample Title Box Text";
inline constexpr const char* kNoteSampleText = "Sample Jotlet Pad Text";
inline constexpr const char* kColorsFrame = "Colors:";

// The default font chooser.
inline constexpr const char* kFontStyleFrame = "Font Style:";
inline constexpr const char* kFontSampleFrame = "Font Sample:";
inline constexpr const char* kDefaultFontSampleText = "Sample\r\n";

// Shown when writing the settings throws a StoreError. Its second half holds because
// ApplyPreferences puts nothing into force after a failed write.
inline constexpr const char* kPreferencesNotStored =
    "The preferences could not be stored in Dederuv's folder, so they were not applied.";
