#include "store_fixture.h"

#include "store/ansi_text.h"
#include "store/category_files.h"
#include "store/note_files.h"
#include "store/record_file.h"
#include "store/settings.h"
#include "store/store_error.h"
#include "store/text_form.h"

#include <string>
#include <string_view>

using namespace store;

namespace {

const std::string kMark = "\xEF\xBB\xBF";

Bytes bytesOf(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

std::string stringOf(const Bytes& b) {
    return std::string(b.begin(), b.end());
}

// Texts in UTF-8 and the bytes the store keeps them as: Windows-1252 where it
// holds every character, the mark and the UTF-8 otherwise.
struct StoredCase {
    const char* what;
    std::string utf8;
    std::string stored;
};

StoredCase heldCase(const char* what, std::string utf8, std::string ansi) {
    return {what, std::move(utf8), std::move(ansi)};
}

StoredCase markedCase(const char* what, const std::string& utf8) {
    return {what, utf8, kMark + utf8};
}

const std::vector<StoredCase>& storedCases() {
    static const std::vector<StoredCase> cases = {
        heldCase("ASCII", "Groceries: milk, eggs", "Groceries: milk, eggs"),
        heldCase("Western European", "Caf\xC3\xA9 cr\xC3\xA8me \xE2\x82\xAC 5 \xC5\xB8",
                 "Caf\xE9 cr\xE8me \x80 5 \x9F"),
        heldCase("curly quotes and dashes", "\xE2\x80\x9Cq\xE2\x80\x9D \xE2\x80\x94",
                 "\x93q\x94 \x97"),
        markedCase("Polish", "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 g\xC4\x99\xC5\x9Bl\xC4\x85 "
                             "ja\xC5\xBA\xC5\x84"),
        markedCase("Czech", "P\xC5\x99\xC3\xADli\xC5\xA1 \xC5\xBEllu\xC5\xA5ou\xC4\x8Dk\xC3\xBD "
                            "k\xC5\xAF\xC5\x88"),
        markedCase("Turkish", "I\xC4\xB1 \xC4\xB0i \xC4\x9F\xC4\x9E \xC5\x9F\xC5\x9E"),
        markedCase("Greek", "\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1"),
        markedCase("Russian", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, "
                              "\xD0\xBC\xD0\xB8\xD1\x80"),
        markedCase("Hebrew", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D 12"),
        markedCase("Arabic", "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 12"),
        markedCase("Chinese", "\xE4\xB8\xAD\xE6\x96\x87\xE7\xAC\x94\xE8\xAE\xB0"),
        markedCase("Japanese", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE"
                               "\xE3\x83\xA1\xE3\x83\xA2"),
        markedCase("Korean", "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4 \xEB\xA9\x94\xEB\xAA\xA8"),
        // A thumbs-up with a skin tone; a family of four joined by ZWJs; a flag.
        markedCase("emoji", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD "
                            "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D"
                            "\xF0\x9F\x91\xA7\xE2\x80\x8D\xF0\x9F\x91\xA6 "
                            "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA"),
        // "e" and a combining acute: Windows-1252 holds the "e" but not the mark.
        markedCase("combining marks", "Cafe\xCC\x81 n\xCC\x83"),
        markedCase("Windows-1252 and one character more", "Caf\xC3\xA9 \xE2\x84\x96"),
    };
    return cases;
}

std::u16string utf16Of(std::string_view utf8) {
    std::u16string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = utf8CodePoint(utf8, i);
        i += utf8SequenceLength(utf8, i);
        if (cp >= 0x10000) {
            out += char16_t(0xD800 + ((cp - 0x10000) >> 10));
            out += char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += char16_t(cp);
        }
    }
    return out;
}

} // namespace

TEST(TextForm, EachTextIsStoredInItsFormAndReadBack) {
    for (const StoredCase& c : storedCases()) {
        EXPECT_EQ(storedForm(c.utf8), c.stored) << c.what;
        EXPECT_EQ(storedForm(utf16Of(c.utf8), "\r\n"), c.stored + "\r\n") << c.what;
        EXPECT_EQ(textOfStoredForm(c.stored), c.utf8) << c.what;
        EXPECT_EQ(textOfStoredForm(std::string(c.stored)), c.utf8) << c.what;
    }
}

TEST(TextForm, DocumentLineBreaksAreCrLfInTheUtf8FormToo) {
    EXPECT_EQ(storedForm(u"\u4E2D\u2029two\u2028three", ""),
              kMark + "\xE4\xB8\xAD\r\ntwo\r\nthree");
    // Half a surrogate pair is no character: '?' in either form.
    EXPECT_EQ(storedForm(u"\u4E2D\xD800x", ""), kMark + "\xE4\xB8\xAD?x");
    EXPECT_EQ(storedForm(u"\xDC00x", ""), "?x");
}

// Bytes the earlier version may have written: whatever they read as is written
// back as the same bytes, even where they start with the mark.
TEST(TextForm, EveryByteStringOfTheEarlierVersionIsWrittenBackAsItWas) {
    std::string allBytes;
    for (int b = 1; b < 256; ++b)
        allBytes += char(b);
    const std::string cases[] = {
        allBytes,
        kMark,                                      // "ï»¿" alone
        kMark + "abc",                              // "ï»¿abc"
        kMark + "caf\xC3\xA9",                      // reads as "café": its own form is "caf\xE9"
        kMark + "\xC5\xBC",                         // a Notepad UTF-8 file the earlier one imported
        kMark + "\xC3",                             // cut off: no UTF-8
        kMark + kMark + "\xC5\xBC",                 // marked twice
        kMark + "\xC3\xAF\xC2\xBB\xC2\xBF\xC5\xBC", // the mark of the inner one in UTF-8
        "\xEF\xBB",                                 // part of a mark
        std::string(40000, '\xE9'),
    };
    for (const std::string& bytes : cases) {
        const std::string text = textOfStoredForm(bytes);
        EXPECT_EQ(storedForm(text), bytes) << text;
    }
    EXPECT_EQ(textOfStoredForm(kMark + "abc"), "\xC3\xAF\xC2\xBB\xC2\xBF"
                                               "abc");
    EXPECT_EQ(textOfStoredForm(kMark + "\xC5\xBC"), "\xC5\xBC");
}

// A text that starts with "ï»¿" and whose Windows-1252 bytes would read as UTF-8
// (text from a file read the wrong way, pasted in) is stored marked, so it comes
// back as typed.
TEST(TextForm, TextsThatLookMarkedInWindows1252ComeBackAsTyped) {
    const std::string looksMarked = fromAnsi(kMark + "\xC5\xBC");    // "ï»¿Å¼"
    const std::string twice = fromAnsi(kMark + toAnsi(looksMarked)); // nested once more
    const std::string plain = fromAnsi(kMark + "abc");               // "ï»¿abc"
    for (const std::string& text : {looksMarked, twice, plain}) {
        const std::string stored = storedForm(text);
        EXPECT_EQ(textOfStoredForm(stored), text) << text;
        EXPECT_EQ(storedForm(utf16Of(text), ""), stored) << text;
    }
    EXPECT_EQ(storedForm(looksMarked), kMark + looksMarked);
    EXPECT_EQ(storedForm(plain), kMark + "abc");
}

TEST(TextForm, BytesThatAreNoUtf8AreStoredAsQuestionMarks) {
    EXPECT_EQ(storedForm("x\xFFy"), "x?y");
    EXPECT_EQ(storedForm("\xE4\xB8\xAD\xFF"), kMark + "\xE4\xB8\xAD?");
}

TEST(TextForm, StoredLengthCountsCharactersOrUtf8Bytes) {
    EXPECT_EQ(storedLength("caf\xC3\xA9"), 4u);
    EXPECT_EQ(storedLength("\xE4\xB8\xAD\xE6\x96\x87"), 6u);
    EXPECT_EQ(storedLength(""), 0u);
}

// Room for 8 bytes: 8 characters of Windows-1252, or the mark and 5 bytes.
TEST(TextForm, FittingStartCutsBetweenCharactersOfTheWholeText) {
    struct Case {
        const char* what;
        std::string text;
        std::string fitting;
    };
    const std::string thumbsUp = "\xF0\x9F\x91\x8D";
    const std::string skinTone = "\xF0\x9F\x8F\xBD";
    const std::string zwj = "\xE2\x80\x8D";
    const std::string flagD = "\xF0\x9F\x87\xA9";
    const Case cases[] = {
        {"fits", "caf\xC3\xA9", "caf\xC3\xA9"},
        {"Windows-1252", "caf\xC3\xA9 au lait", "caf\xC3\xA9 au "},
        {"three-byte characters", "\xE4\xB8\xAD\xE6\x96\x87\xE7\xAC\x94", "\xE4\xB8\xAD"},
        {"one that does not fit becomes Windows-1252", "abcdefgh\xE4\xB8\xAD", "abcdefgh"},
        {"combining mark stays with its letter", "abcd\xCC\x81", "abc"},
        {"skin tone stays with its emoji", "a" + thumbsUp + skinTone, "a"},
        {"no cut after a joiner", thumbsUp + zwj + "x", ""},
        {"flag pair", "a" + flagD + flagD, "a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fittingStart(c.text, 8), c.fitting) << c.what;
}

using TextRecordTest = StoreTest;

// Every text record takes either form, its length field counting the mark.
TEST_F(TextRecordTest, TitlesCategoryTitlesAndFontNamesKeepEveryText) {
    for (const StoredCase& c : storedCases()) {
        WriteNoteTitle({1, 0}, c.utf8);
        WriteCategoryTitle(2, c.utf8);
        const Bytes titles = readFile(noteTitleFileName(1));
        EXPECT_EQ(slice(titles, 0, 2), (Bytes{std::uint8_t(c.stored.size()), 0})) << c.what;
        EXPECT_EQ(stringOf(slice(titles, 2, c.stored.size())), c.stored) << c.what;
        EXPECT_EQ(ReadNoteTitle({1, 0}), c.utf8) << c.what;
        EXPECT_EQ(ReadCategoryTitle(2), c.utf8) << c.what;

        NoteRecords records{.caption = c.utf8, .fontName = c.utf8, .statusText = c.utf8};
        SaveNoteFiles({1, 0}, records, std::string_view(c.utf8));
        const StoredNoteRecords read = ReadNoteRecords({1, 0});
        EXPECT_EQ(read.caption, c.utf8) << c.what;
        EXPECT_EQ(read.fontName, c.utf8) << c.what;
        EXPECT_EQ(read.statusText, c.utf8) << c.what;
        EXPECT_EQ(stringOf(readFile("Pad1.0")), c.stored + "\r\n") << c.what;
        EXPECT_EQ(ReadNoteText({1, 0}), c.utf8) << c.what;
    }
}

// 98 bytes of room in a 100-byte record: 98 characters of Windows-1252, or the
// mark and 95 bytes of UTF-8. One byte more is refused, and the next record is
// never touched.
TEST_F(TextRecordTest, ATitleAtItsRecordsLimitInEachForm) {
    const std::string chinese = "\xE4\xB8\xAD";
    struct Case {
        const char* what;
        std::string fits;
        std::string tooLong;
    };
    std::string utf8Fits;
    for (int i = 0; i < 31; ++i)
        utf8Fits += chinese; // 93 bytes
    const Case cases[] = {
        {"Windows-1252", std::string(97, 'a') + "\xC3\xA9", std::string(98, 'a') + "\xC3\xA9"},
        {"UTF-8", utf8Fits + "ab", utf8Fits + "abc"},
    };
    for (const Case& c : cases) {
        WriteNoteTitle({1, 1}, "next");
        WriteNoteTitle({1, 0}, c.fits);
        EXPECT_EQ(ReadNoteTitle({1, 0}), c.fits) << c.what;
        EXPECT_EQ(readFile(noteTitleFileName(1))[0], 98) << c.what;
        EXPECT_THROW(WriteNoteTitle({1, 0}, c.tooLong), StoreError) << c.what;
        EXPECT_EQ(ReadNoteTitle({1, 0}), c.fits) << c.what;
        EXPECT_EQ(ReadNoteTitle({1, 1}), "next") << c.what;
    }
    // A category title's record is 50 bytes: the mark and 45 bytes of UTF-8.
    std::string category;
    for (int i = 0; i < 15; ++i)
        category += chinese;
    EXPECT_NO_THROW(WriteCategoryTitle(1, category));
    EXPECT_EQ(ReadCategoryTitle(1), category);
    EXPECT_THROW(WriteCategoryTitle(1, category + "a" + "b" + "c" + "d"), StoreError);
}

// A note of 30000 characters as its box counts them (UTF-16 units) in the UTF-8
// form: three bytes each for CJK, and the mark and CR LF.
TEST_F(TextRecordTest, ANoteAtThe30000LimitInEachForm) {
    const std::u16string cjk(30000, u'\u4E2D');
    SaveNoteFiles({1, 0}, {}, std::u16string_view(cjk));
    EXPECT_EQ(readFile("Pad1.0").size(), 3u + 90000u + 2u);
    EXPECT_EQ(ReadNoteText({1, 0}).size(), 90000u);

    std::u16string emoji;
    for (int i = 0; i < 15000; ++i)
        emoji += u"\U0001F600";
    SaveNoteFiles({1, 0}, {}, std::u16string_view(emoji));
    EXPECT_EQ(readFile("Pad1.0").size(), 3u + 60000u + 2u);

    const std::string western(30000, '\xE9');
    writeFile("Pad1.0", bytesOf(western + "\r\n"));
    const std::string read = ReadNoteText({1, 0});
    SaveNoteFiles({1, 0}, {}, std::string_view(read));
    EXPECT_EQ(stringOf(readFile("Pad1.0")), western + "\r\n");
}

// Files of the earlier version, Windows-1252 throughout, one text starting with
// what the earlier version shows as "ï»¿": read and saved again, not a byte moves.
TEST_F(TextRecordTest, EarlierVersionFilesAreSavedByteForByte) {
    Bytes attributes(1400, 0);
    putText(attributes, 1100, "Caf\xE9 \x80 \x93q\x94");
    putText(attributes, 1200, "MS Sans Serif");
    putText(attributes, 1300, "Created on 3/7/97");
    put(attributes, 0, {0x78, 0x00});
    put(attributes, 100, {0x08, 0x00, 0x00, 0x00});
    const std::string text = kMark + "abc \xE9\r\nline two \x80";
    writeFile("1.0", attributes);
    writeFile("Pad1.0", bytesOf(text + "\r\n"));
    Bytes titles(200, 0);
    putText(titles, 0, kMark + "\xC5\xBC");
    putText(titles, 100, "Na\xEFve \xBF");
    writeFile(noteTitleFileName(1), titles);

    const NoteRecords records = recordsOr(ReadNoteRecords({1, 0}), {});
    const std::string read = ReadNoteText({1, 0});
    SaveNoteFiles({1, 0}, records, std::string_view(read));
    WriteNoteTitle({1, 0}, ReadNoteTitle({1, 0}));
    WriteNoteTitle({1, 1}, ReadNoteTitle({1, 1}));

    EXPECT_EQ(readFile("1.0"), attributes);
    EXPECT_EQ(stringOf(readFile("Pad1.0")), text + "\r\n");
    EXPECT_EQ(readFile(noteTitleFileName(1)), titles);
}
