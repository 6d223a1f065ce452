/*
 * Checks that fixed-length records land at the right bytes of a file, and that text converts
 * correctly between Unicode and Windows-1252. Record numbers count from 1, so record n of length L
 * starts at (n - 1) * L, and one file can be addressed with different record lengths. Numbers are
 * little-endian; a text is a two-byte length followed by one byte a character. The file tests lay
 * out raw bytes or call the writers, then compare bytes or read the values back; the conversion
 * tests touch no file.
 */
#include "store_fixture.h"

#include "store/ansi_text.h"
#include "store/record_file.h"
#include "store/store_error.h"

using namespace store;

using RecordFileTest = StoreTest;

// Two record lengths share this file: with ten bytes, record 4 starts at 3 * 10 = 30; with a
// hundred, record 3 starts at 2 * 100 = 200.
TEST_F(RecordFileTest, ReadsEachValueTypeAtItsRecordOffset) {
    Bytes file(300, 0xEE);                       // filler the readers must never look at
    put(file, 0, {0xFF, 0xFF});                  // record 1: -1 (a true flag)
    put(file, 10, {0x3D, 0x18});                 // record 2: 6205
    put(file, 20, {0x05, 0x00, 0x00, 0x80});     // record 3: system colour 5
    // Little-endian 0x41040000 as an IEEE float: exponent 130 - 127 = 3 and fraction 1.03125, so 8
    // * 1.03125 = 8.25.
    put(file, 30, {0x00, 0x00, 0x04, 0x41});     // record 4: 8.25
    put(file, 200, {0x03, 0x00, 'a', 'b', 'c'}); // 100-byte record 3
    writeFile("t", file);

    EXPECT_EQ(readInt16Record("t", 10, 1), -1);
    EXPECT_EQ(readInt16Record("t", 10, 2), 6205);
    EXPECT_EQ(readUInt32Record("t", 10, 3), 0x80000005u);
    EXPECT_FLOAT_EQ(readFloatRecord("t", 10, 4), 8.25f);
    EXPECT_EQ(readTextRecord("t", 100, 3), "abc");
}

TEST_F(RecordFileTest, WritesLittleEndianValuesAtTheirRecordAndLeavesOthers) {
    Bytes before(40, 0x11);
    writeFile("t", before);

    // Record 3 is given before record 2: a group need not be in ascending order.
    writeRecords("t", 10, {{3, std::int16_t(-2)}, {2, std::uint32_t(0x80000008)}});
    // Byte 100 lies past the 40 bytes there are, so this write also has to lengthen the file.
    writeRecord("t", 100, 2, std::string("Hi"));

    const Bytes after = readFile("t");
    EXPECT_EQ(slice(after, 0, 10), Bytes(10, 0x11));
    EXPECT_EQ(slice(after, 10, 4), (Bytes{0x08, 0x00, 0x00, 0x80}));
    EXPECT_EQ(slice(after, 20, 2), (Bytes{0xFE, 0xFF}));
    EXPECT_EQ(slice(after, 30, 10), Bytes(10, 0x11));
    EXPECT_EQ(slice(after, 100, 4), (Bytes{0x02, 0x00, 'H', 'i'}));
}

TEST_F(RecordFileTest, MissingFileIsCreatedEmptyAndReadsZeros) {
    EXPECT_EQ(readInt16Record("new", 10, 3), 0);
    ASSERT_TRUE(exists("new"));
    // A read creates the file but puts nothing in it; the zeros come from reading past its end.
    EXPECT_TRUE(readFile("new").empty());
    EXPECT_EQ(readUInt32Record("new", 10, 1), 0u);
    EXPECT_EQ(readFloatRecord("new", 10, 1), 0.0f);
    EXPECT_EQ(readTextRecord("new", 100, 1), "");
}

TEST_F(RecordFileTest, ValueCutOffByTheEndOfTheFileReadsZeroBytes) {
    // Eleven bytes: record 2 starts at byte 10, where only its low byte 0x7F exists. The absent
    // high byte counts as zero.
    writeFile("t", {0x34, 0x12, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x7F});
    EXPECT_EQ(readInt16Record("t", 10, 2), 0x007F);
}

TEST_F(RecordFileTest, TextLengthAboveTheRecordsRoomFailsToRead) {
    Bytes file(100, 'x');
    // Two of the 50 bytes hold the length, which leaves room for 48 characters. A stored 48 is the
    // largest length accepted and 49 the first refused.
    put(file, 0, {48, 0});
    put(file, 50, {49, 0});
    writeFile("t", file);
    EXPECT_EQ(readTextRecord("t", 50, 1), std::string(48, 'x'));
    EXPECT_THROW(readTextRecord("t", 50, 2), StoreError);
}

TEST_F(RecordFileTest, TextLongerThanTheRecordsRoomIsNotWritten) {
    EXPECT_NO_THROW(writeRecord("t", 100, 1, std::string(98, 'a')));
    EXPECT_THROW(writeRecord("t", 100, 2, std::string(99, 'a')), StoreError);
    // Record 1 fills 2 + 98 = 100 bytes. The size is still 100 because the text that is too long
    // is refused before any of record 2 reaches the file.
    EXPECT_EQ(readFile("t").size(), 100u);
    EXPECT_EQ(readTextRecord("t", 100, 1), std::string(98, 'a'));
}

TEST_F(RecordFileTest, GroupStopsAtTheFailingRecordKeepingEarlierOnes) {
    EXPECT_THROW(
        writeRecords(
            "t", 100,
            {{1, std::string("first")}, {2, std::string(99, 'z')}, {3, std::string("never")}}),
        StoreError);
    EXPECT_EQ(readTextRecord("t", 100, 1), "first");
    // The file ends before record 3 starts at byte 200, or holds zeros there; either way the
    // length reads as 0.
    EXPECT_EQ(readTextRecord("t", 100, 3), "");
}

TEST(AnsiText, ConvertsBetweenUtf8AndWindows1252) {
    struct Case {
        std::string utf8;
        std::string ansi;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"caf\xC3\xA9", "caf\xE9"},                 // é is 0xE9
        {"\xE2\x82\xAC 5", "\x80 5"},               // € is 0x80
        {"\xE2\x80\x9Cq\xE2\x80\x9D", "\x93q\x94"}, // curly quotes
        {"\xC5\xB8", "\x9F"},                       // Ÿ
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toAnsi(c.utf8), c.ansi) << c.utf8;
        EXPECT_EQ(fromAnsi(c.ansi), c.utf8) << c.utf8;
    }
}

TEST(AnsiText, CharactersWindows1252CannotHoldBecomeQuestionMarks) {
    // The literal is split because a hex escape takes every hex digit that follows, and "b" is
    // one.
    EXPECT_EQ(toAnsi("a\xE4\xB8\xAD"
                     "b"),
              "a?b");                           // a CJK character
    EXPECT_EQ(toAnsi("\xF0\x9F\x98\x80"), "?"); // an emoji, one character
    EXPECT_EQ(toAnsi("x\xFF"
                     "y"),
              "x?y");               // not UTF-8 at all
    EXPECT_EQ(toAnsi("\xC3"), "?"); // cut-off sequence
}

namespace {
// Converts in place behind a prefix: grow by the upper bound, let toAnsi fill it, then shrink to
// the count it returns. The bound must cover separators, which turn one UTF-16 unit into two
// bytes.
std::string ansiOfUtf16(std::u16string_view text) {
    // Written after other bytes, as the file's bytes are, with the room it asks for.
    std::string out = "head:";
    const std::size_t at = out.size();
    out.resize(at + ansiCapacity(text.size()));
    out.resize(at + toAnsi(text, out.data() + at));
    return out;
}
} // namespace

TEST(AnsiText, Utf16DocumentTextConvertsLikeUtf8AndItsSeparatorsBecomeCrLf) {
    struct Case {
        std::u16string utf16;
        std::string ansi;
    };
    const Case cases[] = {
        {u"", ""},
        {u"caf\u00E9 \u20AC5 \u201Cq\u201D \u0178", "caf\xE9 \x80"
                                                    "5 \x93q\x94 \x9F"},
        {u"one\u2029two\u2028three\r\nfour", "one\r\ntwo\r\nthree\r\nfour"},
        {u"\U0001F600|\u4E2D|", "?|?|"}, // a surrogate pair is one character
        {u"\xD800x\xDC00", "?x?"},       // lone surrogates
    };
    for (const auto& c : cases)
        EXPECT_EQ(ansiOfUtf16(c.utf16), "head:" + c.ansi);
}

// The ASCII runs are copied in blocks: a character that is not ASCII must come out
// right wherever it falls within or across a block, and so must the ASCII around it.
TEST(AnsiText, Utf16NonAsciiAtEveryPositionOfALongText) {
    // Together the lengths and positions give 158 texts, each tried with both characters below.
    for (std::size_t length : {15u, 16u, 17u, 40u, 70u}) {
        for (std::size_t at = 0; at < length; ++at) {
            // U+00E9 becomes one byte and U+2029 two, so the second also shifts everything after
            // it by one.
            for (const char16_t special : {u'\u00E9', u'\u2029'}) {
                std::u16string utf16;
                std::string ansi;
                for (std::size_t i = 0; i < length; ++i) {
                    // The letters run through the alphabet, so a block copied to the wrong place
                    // shows up as a wrong letter.
                    const char letter = char('a' + i % 26);
                    utf16 += i == at ? special : char16_t(letter);
                    ansi +=
                        i == at ? (special == u'\u2029' ? "\r\n" : "\xE9") : std::string(1, letter);
                }
                EXPECT_EQ(ansiOfUtf16(utf16), "head:" + ansi)
                    << "length " << length << " at " << at;
            }
        }
    }
}

TEST_F(RecordFileTest, NonAsciiTextTakesOneByteACharacter) {
    // Nine UTF-8 bytes become five: the stored length counts the converted bytes.
    writeRecord("t", 50, 1, std::string("\xC3\xA9t\xC3\xA9 \xE2\x82\xAC")); // "été €"
    const Bytes file = readFile("t");
    EXPECT_EQ(slice(file, 0, 7), (Bytes{5, 0, 0xE9, 't', 0xE9, ' ', 0x80}));
    EXPECT_EQ(readTextRecord("t", 50, 1), "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC");
}

TEST_F(RecordFileTest, TextLimitCountsCharactersNotUtf8Bytes) {
    std::string accented;
    // 48 characters make 96 UTF-8 bytes, twice the room of a 50-byte record, yet exactly fill it
    // once converted.
    for (int i = 0; i < 48; ++i)
        accented += "\xC3\xA9";
    EXPECT_NO_THROW(writeRecord("t", 50, 1, accented));
    EXPECT_EQ(readTextRecord("t", 50, 1), accented);
}
