/*
 * Checks the layout of the settings file CC.pos from both sides: bytes laid out by hand are read
 * through the typed settings, and values written through the grouped writers are compared as
 * bytes. Numbers, flags and colours sit in ten-byte records, while the default font name is record
 * 20 of a hundred bytes, at byte 1900, far beyond them. The tests also fix what absent or zero
 * records mean and which records each writer must leave alone.
 */
#include "store_fixture.h"

#include "store/settings.h"
#include "store/store_error.h"

using namespace store;

using SettingsTest = StoreTest;

TEST_F(SettingsTest, EmptyFileReadsZerosExceptToolbarSize) {
    writeFile("CC.pos", {});
    for (IntSetting s : {Setting::CCTop, Setting::CCLeft, Setting::CCWindowState, Setting::CCWidth,
                         Setting::CCHeight})
        EXPECT_EQ(ReadSetting(s), 0) << "record " << s.record;
    // Flags are compared in their stored form, where 0 is off and -1 is on.
    for (FlagSetting s : {Setting::AutoSave, Setting::ShowLogo, Setting::RedisplayNotes,
                          Setting::ShowMenus, Setting::TrayOnMinimize, Setting::DefaultFontBold,
                          Setting::DefaultFontItalic, Setting::ToolbarHints})
        EXPECT_EQ(store::flagRecord(ReadSetting(s)), 0) << "record " << s.record;
    for (ColorSetting s : {Setting::ListForeColor, Setting::ListBackColor,
                           Setting::DefaultForeColor, Setting::DefaultBackColor})
        EXPECT_EQ(ReadSetting(s), 0u) << "record " << s.record;
    EXPECT_EQ(ReadSetting(Setting::DefaultFontSize), 0.0f);
    // The exception: a size of zero reads as 2, so a file without this record still gives a usable
    // toolbar.
    EXPECT_EQ(std::int16_t(ReadSetting(Setting::ToolbarSize)), 2);
    EXPECT_EQ(ReadSetting(Setting::DefaultFontName), "");
}

TEST_F(SettingsTest, ReadingWithoutASettingsFileLeavesAnEmptyOne) {
    EXPECT_EQ(store::flagRecord(ReadSetting(Setting::ShowLogo)), 0);
    ASSERT_TRUE(exists("CC.pos"));
    // Reading creates the file but stores no defaults in it.
    EXPECT_TRUE(readFile("CC.pos").empty());
}

// The settings of an earlier installation, laid out byte by byte.
TEST_F(SettingsTest, ReadsAFileWrittenByTheEarlierVersion) {
    // 190 bytes cover the nineteen ten-byte records. Those not filled in below stay zero and have
    // to read as off.
    Bytes file(190, 0);
    put(file, 0, {0xE8, 0x03});               // CCTop 1000
    put(file, 10, {0xD0, 0x07});              // CCLeft 2000
    put(file, 20, {0x02, 0x00});              // CCWindowState 2
    put(file, 30, {0xFF, 0x00, 0x00, 0x00});  // ListForeColor red
    put(file, 40, {0x05, 0x00, 0x00, 0x80});  // ListBackColor window background
    // Colours are stored with red in the lowest byte, then green and blue, so FF 00 00 00 is the
    // number 0x000000FF.
    put(file, 50, {0x08, 0x00, 0x00, 0x80});  // DefaultForeColor window text
    put(file, 60, {0x00, 0xFF, 0xFF, 0x00});  // DefaultBackColor cyan
    put(file, 70, {0xFF, 0xFF});              // AutoSave on
    put(file, 110, {0xC9, 0x18});             // CCWidth 6345
    put(file, 120, {0xA0, 0x0F});             // CCHeight 4000
    put(file, 140, {0x01, 0x00});             // ToolbarSize 1
    put(file, 150, {0xFF, 0xFF});             // DefaultFontBold
    put(file, 170, {0x00, 0x00, 0x04, 0x41}); // DefaultFontSize 8.25
    put(file, 180, {0xFF, 0xFF});             // ToolbarHints
    // This lies at (20 - 1) * 100, past the 190 bytes, so the file grows to hold it.
    putText(file, 1900, "MS Sans Serif");
    writeFile("CC.pos", file);

    EXPECT_EQ(ReadSetting(Setting::CCTop), 1000);
    EXPECT_EQ(ReadSetting(Setting::CCLeft), 2000);
    EXPECT_EQ(ReadSetting(Setting::CCWindowState), 2);
    EXPECT_EQ(ReadSetting(Setting::ListForeColor), 0x000000FFu);
    EXPECT_EQ(ReadSetting(Setting::ListBackColor), kSystemWindowBackground);
    EXPECT_EQ(ReadSetting(Setting::DefaultForeColor), kSystemWindowText);
    EXPECT_EQ(ReadSetting(Setting::DefaultBackColor), 0x00FFFF00u);
    EXPECT_EQ(store::flagRecord(ReadSetting(Setting::AutoSave)), -1);
    EXPECT_EQ(store::flagRecord(ReadSetting(Setting::ShowLogo)), 0);
    EXPECT_EQ(ReadSetting(Setting::CCWidth), 6345);
    EXPECT_EQ(ReadSetting(Setting::CCHeight), 4000);
    EXPECT_EQ(std::int16_t(ReadSetting(Setting::ToolbarSize)), 1);
    EXPECT_EQ(store::flagRecord(ReadSetting(Setting::DefaultFontBold)), -1);
    EXPECT_EQ(store::flagRecord(ReadSetting(Setting::DefaultFontItalic)), 0);
    EXPECT_FLOAT_EQ(ReadSetting(Setting::DefaultFontSize), 8.25f);
    EXPECT_EQ(store::flagRecord(ReadSetting(Setting::ToolbarHints)), -1);
    EXPECT_EQ(ReadSetting(Setting::DefaultFontName), "MS Sans Serif");
}

// The font name would start at byte 1900 of a 190-byte file. Reading there gives length 0 and so
// an empty name, not an error, and the font size at 170 is unaffected.
TEST_F(SettingsTest, FileOfOnlyTheIntegerRecordsHasNoFontName) {
    Bytes file(190, 0);
    put(file, 170, {0x00, 0x00, 0x04, 0x41});
    writeFile("CC.pos", file);
    EXPECT_EQ(ReadSetting(Setting::DefaultFontName), "");
    EXPECT_FLOAT_EQ(ReadSetting(Setting::DefaultFontSize), 8.25f);
}

TEST_F(SettingsTest, ToolbarSizeReadsStoredValueButZeroMeansLarge) {
    // Pairs of stored and expected value. Only 0 is replaced; 3 comes back as it is, so the reader
    // does not limit the range.
    const std::pair<std::uint8_t, std::int16_t> cases[] = {{1, 1}, {0, 2}, {2, 2}, {3, 3}};
    for (const auto& [stored, read] : cases) {
        Bytes file(150, 0);
        put(file, 140, {stored, 0});
        writeFile("CC.pos", file);
        EXPECT_EQ(std::int16_t(ReadSetting(Setting::ToolbarSize)), read)
            << "stored " << int(stored);
    }
}

TEST_F(SettingsTest, WriteOptionsLaysOutItsRecordsInBothOpenings) {
    // Starting from an empty file, every byte the options do not write must come out as zero.
    writeFile("CC.pos", {});
    WriteOptions({.autoSave = true,
                  .showLogo = true,
                  .redisplayNotes = false,
                  .showMenus = true,
                  .trayOnMinimize = true,
                  .toolbarSize = store::ToolbarSize::Large,
                  .toolbarHints = true,
                  .fontBold = false,
                  .fontItalic = true,
                  .fontSize = 8.25f,
                  .fontName = "MS Sans Serif"});
    // Read only after the writer has finished, since its ten-byte and hundred-byte records go to
    // the same file.
    const Bytes file = readFile("CC.pos");

    EXPECT_EQ(slice(file, 70, 2), (Bytes{0xFF, 0xFF}));  // 8 autoSave
    EXPECT_EQ(slice(file, 80, 2), (Bytes{0xFF, 0xFF}));  // 9 showLogo
    EXPECT_EQ(slice(file, 90, 2), (Bytes{0x00, 0x00}));  // 10 redisplayNotes
    EXPECT_EQ(slice(file, 100, 2), (Bytes{0xFF, 0xFF})); // 11 showMenus
    EXPECT_EQ(slice(file, 130, 2), (Bytes{0xFF, 0xFF})); // 14 trayOnMinimize
    EXPECT_EQ(slice(file, 140, 2), (Bytes{0x02, 0x00})); // 15 toolbarSize
    EXPECT_EQ(slice(file, 150, 2), (Bytes{0x00, 0x00})); // 16 fontBold
    EXPECT_EQ(slice(file, 160, 2), (Bytes{0xFF, 0xFF})); // 17 fontItalic
    EXPECT_EQ(slice(file, 170, 4), (Bytes{0x00, 0x00, 0x04, 0x41}));
    EXPECT_EQ(slice(file, 180, 2), (Bytes{0xFF, 0xFF})); // 19 toolbarHints
    // The length 13 counts the characters of the name, spaces included.
    EXPECT_EQ(slice(file, 1900, 15),
              (Bytes{13, 0, 'M', 'S', ' ', 'S', 'a', 'n', 's', ' ', 'S', 'e', 'r', 'i', 'f'}));
    // Records the options leave alone.
    EXPECT_EQ(slice(file, 0, 70), Bytes(70, 0));
    // Records 12 and 13, the window's width and height, lie between option records and are easily
    // overwritten by mistake.
    EXPECT_EQ(slice(file, 110, 20), Bytes(20, 0));
}

TEST_F(SettingsTest, GroupedWritersPutEachArgumentInItsRecord) {
    WriteCCPlace(1200, 3400);
    WriteCCSize(6345, 4000);
    // The structure names the background first, but the file has the foreground first, at 30, and
    // the background at 40. Different colours are used so that a swap would show.
    WriteListColors({.back = 0x00112233, .fore = 0x00445566});
    // Here too the foreground comes first in the file, at 50, with the background at 60.
    WriteDefaultColors({.back = kSystemWindowBackground, .fore = kSystemWindowText});
    WriteSetting(Setting::CCWindowState, 1);
    const Bytes file = readFile("CC.pos");

    // 1200 is 0x04B0, stored low byte first.
    EXPECT_EQ(slice(file, 0, 2), (Bytes{0xB0, 0x04}));              // CCTop 1200
    EXPECT_EQ(slice(file, 10, 2), (Bytes{0x48, 0x0D}));             // CCLeft 3400
    EXPECT_EQ(slice(file, 20, 2), (Bytes{0x01, 0x00}));             // CCWindowState
    EXPECT_EQ(slice(file, 30, 4), (Bytes{0x66, 0x55, 0x44, 0x00})); // list fore: 2nd argument
    EXPECT_EQ(slice(file, 40, 4), (Bytes{0x33, 0x22, 0x11, 0x00})); // list back: 1st argument
    EXPECT_EQ(slice(file, 50, 4), (Bytes{0x08, 0x00, 0x00, 0x80}));
    EXPECT_EQ(slice(file, 60, 4), (Bytes{0x05, 0x00, 0x00, 0x80}));
    EXPECT_EQ(slice(file, 110, 2), (Bytes{0xC9, 0x18})); // CCWidth 6345
    EXPECT_EQ(slice(file, 120, 2), (Bytes{0xA0, 0x0F})); // CCHeight 4000
}

TEST_F(SettingsTest, ControlCenterWindowWritesPlaceStateAndSizeAndNothingElse) {
    // Every byte starts as 0xEE, so a write outside the five records shows up when the whole file
    // is compared.
    writeFile("CC.pos", Bytes(2000, 0xEE));
    WriteCCWindow({.top = 1200, .left = 3400, .state = 0, .width = 6345, .height = 4000});
    const Bytes file = readFile("CC.pos");
    ASSERT_EQ(file.size(), 2000u);
    Bytes expected(2000, 0xEE);
    // Describes one written ten-byte record: the value in its first two bytes and zeros in the
    // other eight. The writer therefore replaces the old filler as well.
    const auto record = [&](std::size_t offset, std::uint8_t low, std::uint8_t high) {
        std::fill_n(expected.begin() + long(offset), 10, 0);
        expected[offset] = low;
        expected[offset + 1] = high;
    };
    record(0, 0xB0, 0x04);   // CCTop 1200
    record(10, 0x48, 0x0D);  // CCLeft 3400
    // A state of 0 still has to be written, or the old 0xEE bytes would remain.
    record(20, 0x00, 0x00);  // CCWindowState 0
    record(110, 0xC9, 0x18); // CCWidth 6345
    record(120, 0xA0, 0x0F); // CCHeight 4000
    EXPECT_EQ(file, expected);
}

TEST_F(SettingsTest, FontNameOf98CharactersFitsAnd99DoNot) {
    // A hundred-byte record less its two-byte length leaves 98 characters.
    const std::string longest(98, 'F');
    WriteOptions(
        {.toolbarSize = store::ToolbarSize::Large, .fontSize = 10.0f, .fontName = longest});
    EXPECT_EQ(ReadSetting(Setting::DefaultFontName), longest);
    EXPECT_THROW(WriteOptions({.toolbarSize = store::ToolbarSize::Large,
                               .fontSize = 10.0f,
                               .fontName = longest + "F"}),
                 StoreError);
    // The refused name must not have damaged the one saved before it.
    EXPECT_EQ(ReadSetting(Setting::DefaultFontName), longest);
}
