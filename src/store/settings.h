#pragma once

#include "color.h"

#include <cstdint>
#include <optional>
#include <string>

namespace store {

// The records of the settings file CC.pos. A setting with a fallback never fails
// to read: when the file or record cannot be read it yields the fallback.
struct IntSetting {
    int record;
    std::optional<std::int16_t> fallback = std::nullopt;
    bool zeroReadsAsFallback = false;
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
inline constexpr IntSetting AutoSave{8, -1};
inline constexpr IntSetting ShowLogo{9, -1};
inline constexpr IntSetting RedisplayNotes{10, -1};
inline constexpr IntSetting ShowMenus{11, -1};
inline constexpr IntSetting CCWidth{12};
inline constexpr IntSetting CCHeight{13};
inline constexpr IntSetting TrayOnMinimize{14};
// 1 small toolbar icons, 2 large; a stored 0 (an empty file) means large.
inline constexpr IntSetting ToolbarSize{15, 2, true};
inline constexpr IntSetting DefaultFontBold{16};
inline constexpr IntSetting DefaultFontItalic{17};
inline constexpr FloatSetting DefaultFontSize{18};
inline constexpr IntSetting ToolbarHints{19};
inline constexpr TextSetting DefaultFontName{20};
} // namespace Setting

inline constexpr const char* kSettingsFile = "CC.pos";

// CC.pos is missing or holds no byte: no setting was ever stored.
bool SettingsFileEmpty();

std::int16_t ReadSetting(IntSetting setting);
Color ReadSetting(ColorSetting setting);
float ReadSetting(FloatSetting setting);
std::string ReadSetting(TextSetting setting);

void WriteSetting(IntSetting setting, std::int16_t value);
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
    std::int16_t autoSave = 0;
    std::int16_t showLogo = 0;
    std::int16_t redisplayNotes = 0;
    std::int16_t showMenus = 0;
    std::int16_t trayOnMinimize = 0;
    std::int16_t toolbarSize = 0;
    std::int16_t toolbarHints = 0;
    std::int16_t fontBold = 0;
    std::int16_t fontItalic = 0;
    float fontSize = 0;
    std::string fontName;
};
void WriteOptions(const Options& options);

} // namespace store
