#pragma once

#include "color.h"
#include "flag.h"

#include <cstdint>
#include <optional>
#include <string>

namespace store {

// The records of the settings file CC.pos. A setting with a fallback never fails
// to read: when the file or record cannot be read it yields the fallback.
struct IntSetting {
    int record;
    std::optional<std::int16_t> fallback = std::nullopt;
};
struct FlagSetting {
    int record;
    std::optional<Flag> fallback = std::nullopt;
};
// The toolbar icons' size as the settings store it. A stored value other than
// these two is carried as it is, and shows neither as chosen.
enum class ToolbarSize : std::int16_t { Small = 1, Large = 2 };
struct ToolbarSizeSetting {
    int record;
};
struct ColorSetting {
    int record;
    std::optional<Color> fallback = std::nullopt;
};
struct FloatSetting {
    int record;
};
struct TextSetting {
    int record;
};

namespace Setting {
inline constexpr IntSetting CCTop{1, 0};
inline constexpr IntSetting CCLeft{2, 0};
inline constexpr IntSetting CCWindowState{3, 0};
inline constexpr ColorSetting ListForeColor{4, kSystemWindowText};
inline constexpr ColorSetting ListBackColor{5, kSystemWindowBackground};
inline constexpr ColorSetting DefaultForeColor{6};
inline constexpr ColorSetting DefaultBackColor{7, kSystemWindowBackground};
inline constexpr FlagSetting AutoSave{8, Flag::On};
inline constexpr FlagSetting ShowLogo{9, Flag::On};
inline constexpr FlagSetting RedisplayNotes{10, Flag::On};
inline constexpr FlagSetting ShowMenus{11, Flag::On};
inline constexpr IntSetting CCWidth{12};
inline constexpr IntSetting CCHeight{13};
inline constexpr FlagSetting TrayOnMinimize{14};
// A stored 0 (an empty file) or a failed read means large.
inline constexpr ToolbarSizeSetting ToolbarSize{15};
inline constexpr FlagSetting DefaultFontBold{16};
inline constexpr FlagSetting DefaultFontItalic{17};
inline constexpr FloatSetting DefaultFontSize{18};
inline constexpr FlagSetting ToolbarHints{19};
inline constexpr TextSetting DefaultFontName{20};
} // namespace Setting

inline constexpr const char* kSettingsFile = "CC.pos";

// CC.pos is missing or holds no byte: no setting was ever stored.
bool SettingsFileEmpty();

std::int16_t ReadSetting(IntSetting setting);
Flag ReadSetting(FlagSetting setting);
ToolbarSize ReadSetting(ToolbarSizeSetting setting);
Color ReadSetting(ColorSetting setting);
float ReadSetting(FloatSetting setting);
std::string ReadSetting(TextSetting setting);

void WriteSetting(IntSetting setting, std::int16_t value);
void WriteSetting(FlagSetting setting, Flag value);
void WriteSetting(ColorSetting setting, Color value);
void WriteSetting(FloatSetting setting, float value);
void WriteSetting(TextSetting setting, const std::string& value);

void WriteCCPlace(std::int16_t top, std::int16_t left);
void WriteCCSize(std::int16_t width, std::int16_t height);
// The normal Control Center's place, state and size, as WriteCCPlace, then
// WriteSetting(CCWindowState), then WriteCCSize store them, in one new version of
// the file: one flush to the disk instead of three, and never a place without
// its size.
struct CCWindow {
    std::int16_t top = 0;
    std::int16_t left = 0;
    std::int16_t state = 0;
    std::int16_t width = 0;
    std::int16_t height = 0;
};
void WriteCCWindow(const CCWindow& window);
void WriteListColors(const ColorPair& colors);
void WriteDefaultColors(const ColorPair& colors);
// The options and the default font, as the preferences store them in one go.
struct Options {
    bool autoSave = false;
    bool showLogo = false;
    bool redisplayNotes = false;
    bool showMenus = false;
    bool trayOnMinimize = false;
    ToolbarSize toolbarSize = ToolbarSize::Large;
    bool toolbarHints = false;
    bool fontBold = false;
    bool fontItalic = false;
    float fontSize = 0;
    std::string fontName;
};
void WriteOptions(const Options& options);

// The settings a first start stores, named once: the first start writes them,
// and a conflict copy's merge takes a record that still holds one for a setting
// nobody changed.
struct FirstRunSettingsSet {
    // A normal window, which a stored 0 is.
    CCWindow controlCenter;
    ColorPair listColors;
    ColorPair newNoteColors;
    Options options;
};
const FirstRunSettingsSet& FirstRunSettings();

} // namespace store
