/*
 * Two tables of UTF-16 literals drive these checks: one pairs a text with its CRLF and LF forms,
 * the other pairs a text and a room with the start that may be kept. The rows reach the tests
 * through GetParam(), and googletest finds the PrintTo overloads by argument type to show a
 * failing row.
 */
#include "platform/crlf_text.h"

#include <gtest/gtest.h>

namespace {

struct BreakCase {
    const char16_t* given;
    const char16_t* crlf;
    const char16_t* lf;
};

// Turns CR and LF into visible escapes, so that a failing row prints on one line and the two
// breaks can be told apart.
std::string shown(const char16_t* text) {
    return QString::fromUtf16(text)
        .replace(u'\r', QStringLiteral("\\r"))
        .replace(u'\n', QStringLiteral("\\n"))
        .toStdString();
}

void PrintTo(const BreakCase& c, std::ostream* os) {
    *os << '"' << shown(c.given) << '"';
}

class LineBreaks : public testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaks, EveryKindOfBreakBecomesOneBreak) {
    const BreakCase& c = GetParam();
    EXPECT_EQ(platform::toCrlf(QStringView(c.given)), QString::fromUtf16(c.crlf));
    EXPECT_EQ(platform::toLf(QStringView(c.given)), QString::fromUtf16(c.lf));
    // The length is asked of the LF form but must match the CRLF one: "a\nb\rc" has 5 units as LF,
    // and its two breaks add one each, making 7.
    EXPECT_EQ(platform::crlfLength(platform::toLf(QStringView(c.given))),
              QString::fromUtf16(c.crlf).size());
}

INSTANTIATE_TEST_SUITE_P(Texts, LineBreaks,
                         testing::Values(BreakCase{u"", u"", u""},
                                         BreakCase{u"plain", u"plain", u"plain"},
                                         BreakCase{u"ab\r\ncd", u"ab\r\ncd", u"ab\ncd"},
                                         BreakCase{u"a\nb\rc", u"a\r\nb\r\nc", u"a\nb\nc"},
                                         BreakCase{u"\r\r\n\n", u"\r\n\r\n\r\n", u"\n\n\n"},
                                         BreakCase{u"end\r\n", u"end\r\n", u"end\n"}));

struct CutCase {
    const char16_t* text;
    // Counted in UTF-16 units of the CRLF form, although the kept text holds plain LF; zero or
    // less keeps nothing.
    qsizetype room;
    const char16_t* kept;
};

void PrintTo(const CutCase& c, std::ostream* os) {
    *os << '"' << shown(c.text) << "\" in " << c.room;
}

class CutToFit : public testing::TestWithParam<CutCase> {};

TEST_P(CutToFit, KeepsTheLongestStartThatFits) {
    const CutCase& c = GetParam();
    EXPECT_EQ(platform::cutToCrlfLength(QStringView(c.text), c.room), QString::fromUtf16(c.kept));
}

// The thumb with its skin tone takes 2 + 2 units, so after "a" it needs a room of 5; at 4 the bare
// thumb would fit, yet the whole character goes.
INSTANTIATE_TEST_SUITE_P(
    Texts, CutToFit,
    testing::Values(CutCase{u"abc", 5, u"abc"}, CutCase{u"abc", 3, u"abc"},
                    CutCase{u"abc", 2, u"ab"}, CutCase{u"abc", 0, u""}, CutCase{u"abc", -4, u""},
                    // A break needs two places; one is not enough.
                    CutCase{u"a\nb", 2, u"a"}, CutCase{u"a\nb", 3, u"a\n"},
                    CutCase{u"a\nb", 4, u"a\nb"},
                    // Whole characters as the user sees them.
                    CutCase{u"a\U0001F600", 2, u"a"}, CutCase{u"ae\u0301", 2, u"a"},
                    CutCase{u"a\U0001F44D\U0001F3FD", 4, u"a"},
                    CutCase{u"x\U0001F468\u200D\U0001F469", 5, u"x"},
                    CutCase{u"\U0001F468\u200D\U0001F469b", 5, u"\U0001F468\u200D\U0001F469"}));

} // namespace
