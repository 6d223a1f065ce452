/*
 * Reads and writes the records of the settings file, one overload for each kind of setting, so the
 * type of a setting constant picks the record format and what happens on failure. Numbers, flags
 * and colors share one record length and text has another; a setting must be read and written with
 * the same one. Reads go record by record, and a StoreError becomes the fallback where there is
 * one. The group writers hand several records to a single writeRecords call, so that they are
 * stored together.
 */
#include "settings.h"

#include "program_folder.h"
#include "record_file.h"
#include "store_error.h"

#include <cerrno>
#include <sys/stat.h>

namespace store {

namespace {
constexpr int kTextRecordLength = kStringRecordLength;

// The setting's record as `read` reads it; when it cannot be read, the fallback,
// or the error for a setting that has none.
template <typename Value>
Value readOrFallback(Value (*read)(const std::string&, int, int), int record,
                     const std::optional<Value>& fallback) {
    // Only a StoreError leads to the fallback; other exceptions pass through. Both `read` and
    // `fallback` must agree on Value, so a setting's fallback has the very type its reader
    // returns.
    try {
        return read(kSettingsFile, kIntegerRecordLength, record);
    } catch (const StoreError&) {
        if (!fallback)
            throw;
        return *fallback;
    }
}
} // namespace

bool SettingsFileEmpty() {
    struct stat info {};
    // Only a missing file counts as empty. Any other failure, such as a folder that may not be
    // searched, gives false, so settings that cannot be looked at are not reported as never
    // stored.
    if (::stat(storePath(kSettingsFile).c_str(), &info) != 0)
        return errno == ENOENT;
    return S_ISREG(info.st_mode) && info.st_size == 0;
}

std::int16_t ReadSetting(IntSetting setting) {
    return readOrFallback(readInt16Record, setting.record, setting.fallback);
}

Flag ReadSetting(FlagSetting setting) {
    // A flag is stored as a 16-bit number, so its fallback is turned into that form first and the
    // IntSetting overload does the reading. ShowLogo thus yields Flag::On on a failed read, while
    // TrayOnMinimize, which has no fallback, passes the error on.
    IntSetting record{setting.record};
    if (setting.fallback)
        record.fallback = flagRecord(*setting.fallback);
    return Flag(ReadSetting(record));
}

ToolbarSize ReadSetting(ToolbarSizeSetting setting) {
    try {
        const std::int16_t value =
            readInt16Record(kSettingsFile, kIntegerRecordLength, setting.record);
        // A stored 1 gives Small, 0 and 2 give Large, and a 7 comes back as ToolbarSize(7), so a
        // switch over the result must allow for values outside the enum.
        return value == 0 ? ToolbarSize::Large : ToolbarSize(value);
    } catch (const StoreError&) {
        return ToolbarSize::Large;
    }
}

Color ReadSetting(ColorSetting setting) {
    // DefaultForeColor is the one color without a fallback, so its failed read throws.
    return readOrFallback(readUInt32Record, setting.record, setting.fallback);
}

float ReadSetting(FloatSetting setting) {
    // No fallback exists for this kind: the caller has to handle the StoreError, as with text
    // below.
    return readFloatRecord(kSettingsFile, kIntegerRecordLength, setting.record);
}

std::string ReadSetting(TextSetting setting) {
    return readTextRecord(kSettingsFile, kTextRecordLength, setting.record);
}

void WriteSetting(IntSetting setting, std::int16_t value) {
    writeRecord(kSettingsFile, kIntegerRecordLength, setting.record, value);
}

void WriteSetting(FlagSetting setting, Flag value) {
    // Stored through flagRecord, the same form the fallback takes when a flag is read.
    writeRecord(kSettingsFile, kIntegerRecordLength, setting.record, flagRecord(value));
}

void WriteSetting(ColorSetting setting, Color value) {
    writeRecord(kSettingsFile, kIntegerRecordLength, setting.record, value);
}

void WriteSetting(FloatSetting setting, float value) {
    writeRecord(kSettingsFile, kIntegerRecordLength, setting.record, value);
}

void WriteSetting(TextSetting setting, const std::string& value) {
    writeRecord(kSettingsFile, kTextRecordLength, setting.record, value);
}

void WriteCCPlace(std::int16_t top, std::int16_t left) {
    // Both records go in one call, so top and left change together; two WriteSetting calls would
    // write the file twice.
    writeRecords(kSettingsFile, kIntegerRecordLength,
                 {{Setting::CCTop.record, top}, {Setting::CCLeft.record, left}});
}

void WriteCCSize(std::int16_t width, std::int16_t height) {
    writeRecords(kSettingsFile, kIntegerRecordLength,
                 {{Setting::CCWidth.record, width}, {Setting::CCHeight.record, height}});
}

void WriteCCWindow(const CCWindow& w) {
    // The values stay 16-bit, as these five settings are read back with readInt16Record.
    writeRecords(kSettingsFile, kIntegerRecordLength,
                 {{Setting::CCTop.record, w.top},
                  {Setting::CCLeft.record, w.left},
                  {Setting::CCWindowState.record, w.state},
                  {Setting::CCWidth.record, w.width},
                  {Setting::CCHeight.record, w.height}});
}

void WriteListColors(const ColorPair& colors) {
    writeRecords(kSettingsFile, kIntegerRecordLength,
                 {{Setting::ListForeColor.record, colors.fore},
                  {Setting::ListBackColor.record, colors.back}});
}

void WriteDefaultColors(const ColorPair& colors) {
    writeRecords(kSettingsFile, kIntegerRecordLength,
                 {{Setting::DefaultForeColor.record, colors.fore},
                  {Setting::DefaultBackColor.record, colors.back}});
}

void WriteOptions(const Options& o) {
    // The enum is cast because a scoped enum does not convert by itself, and std::int16_t is what
    // its reader expects.
    writeRecords(kSettingsFile, kIntegerRecordLength,
                 {{Setting::AutoSave.record, flagRecord(flagOf(o.autoSave))},
                  {Setting::ShowLogo.record, flagRecord(flagOf(o.showLogo))},
                  {Setting::RedisplayNotes.record, flagRecord(flagOf(o.redisplayNotes))},
                  {Setting::ShowMenus.record, flagRecord(flagOf(o.showMenus))},
                  {Setting::TrayOnMinimize.record, flagRecord(flagOf(o.trayOnMinimize))},
                  {Setting::ToolbarSize.record, std::int16_t(o.toolbarSize)},
                  {Setting::DefaultFontBold.record, flagRecord(flagOf(o.fontBold))},
                  {Setting::DefaultFontItalic.record, flagRecord(flagOf(o.fontItalic))},
                  {Setting::DefaultFontSize.record, o.fontSize},
                  {Setting::ToolbarHints.record, flagRecord(flagOf(o.toolbarHints))}});
    // A call takes one record length, so the font name needs its own. It runs only after the
    // numbers are written: an error above leaves the old name in place.
    writeRecords(kSettingsFile, kTextRecordLength, {{Setting::DefaultFontName.record, o.fontName}});
}

const FirstRunSettingsSet& FirstRunSettings() {
    // Built at the first call and kept until the program ends, so callers may hold the reference.
    // These values are separate from the fallbacks in settings.h: a failed read of CCWidth throws
    // rather than giving 6345, and a new default for ShowLogo has to be considered in both places.
    // The font size 8.25 is exact in a float, so comparing it with a record read back needs no
    // tolerance.
    static const FirstRunSettingsSet settings{
        .controlCenter = {.top = 0, .left = 0, .state = 0, .width = 6345, .height = 4000},
        .listColors = {.back = kSystemWindowBackground, .fore = kSystemWindowText},
        .newNoteColors = {.back = kSystemWindowBackground, .fore = kSystemWindowText},
        .options = {.autoSave = true,
                    .showLogo = true,
                    .redisplayNotes = true,
                    .showMenus = true,
                    .trayOnMinimize = true,
                    .toolbarSize = ToolbarSize::Large,
                    .toolbarHints = true,
                    .fontBold = false,
                    .fontItalic = false,
                    .fontSize = 8.25F,
                    .fontName = "MS Sans Serif"},
    };
    return settings;
}

} // namespace store
