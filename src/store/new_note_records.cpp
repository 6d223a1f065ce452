#include "new_note_records.h"

#include "folder_listing.h"
#include "guarded.h"
#include "settings.h"

namespace store {

namespace {

template <typename T> T readOr(T fallback, auto read) {
    T value = fallback;
    tryStep([&] { value = read(); });
    return value;
}

} // namespace

NoteRecords NewNoteRecords() {
    // Reading a setting would create a missing settings file.
    if (!ReadStoreFileBytes(kSettingsFile))
        return {.top = 0,
                .left = 0,
                .width = kNewNoteSize,
                .height = kNewNoteSize,
                .openFlag = kClosedByUser};
    return {.top = 0,
            .left = 0,
            .width = kNewNoteSize,
            .height = kNewNoteSize,
            .openFlag = kClosedByUser,
            .backColor = readOr(Color(0), [] { return ReadSetting(Setting::DefaultBackColor); }),
            .windowState = 0,
            .fontBold = readOr(Flag::Off, [] { return ReadSetting(Setting::DefaultFontBold); }),
            .fontItalic = readOr(Flag::Off, [] { return ReadSetting(Setting::DefaultFontItalic); }),
            .foreColor = readOr(Color(0), [] { return ReadSetting(Setting::DefaultForeColor); }),
            .fontSize = readOr(0.0F, [] { return ReadSetting(Setting::DefaultFontSize); }),
            .caption = {},
            .fontName = readOr(std::string(), [] { return ReadSetting(Setting::DefaultFontName); }),
            .statusText = {}};
}

} // namespace store
