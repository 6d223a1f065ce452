#include "notes/note_search.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

std::vector<SearchedNote> someNotes() {
    return {
        {{1, 0}, "Default", "Groceries", "milk\r\nCafé au lait\r\nbread"},
        {{1, 1}, "Default", "Résumé", "Send the CV to Anna"},
        {{2, 0}, "Home", "Trip", "Book the train to Zürich\r\nPack the MAP"},
        // The accent as a mark of its own after the letter, as some keyboards type it.
        {{2, 1}, "Home", "Decomposed", "Cafe\u0301 noir"},
    };
}

struct Case {
    const char* query;
    // Each note found as "title: line".
    QStringList found;
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << '"' << c.query << '"';
}

QStringList foundAs(const QString& query) {
    QStringList shown;
    for (const FoundNote& found : findNotes(someNotes(), searchWords(query)))
        shown << found.title + ": " + found.line;
    return shown;
}

class FindNotesTest : public ::testing::TestWithParam<Case> {};

TEST_P(FindNotesTest, ListsTheNotesHoldingEveryWord) {
    EXPECT_EQ(foundAs(QString::fromUtf8(GetParam().query)), GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(
    Queries, FindNotesTest,
    ::testing::Values(Case{"lait", {"Groceries: Café au lait"}},
                      Case{"CAFE", {"Groceries: Café au lait", "Decomposed: Cafe\u0301 noir"}},
                      Case{"café", {"Groceries: Café au lait", "Decomposed: Cafe\u0301 noir"}},
                      Case{"zurich map", {"Trip: Book the train to Zürich"}},
                      Case{"map   ZÜRICH", {"Trip: Book the train to Zürich"}},
                      // Only the title holds it: the text's first line is shown.
                      Case{"resume", {"Résumé: Send the CV to Anna"}},
                      // One word in the title, the other in the text.
                      Case{"résumé anna", {"Résumé: Send the CV to Anna"}},
                      Case{"the",
                           {"Résumé: Send the CV to Anna", "Trip: Book the train to Zürich"}},
                      // Each word is in a note, but no note holds both.
                      Case{"train milk", {}}, Case{"bread x", {}}, Case{"", {}}, Case{"   ", {}},
                      // A query of accents alone finds nothing rather than everything.
                      Case{"\u0301", {}}));

TEST(FoldForSearchTest, KeepsWhereEachCharacterCameFrom) {
    const QString text = QString::fromUtf8("Ä-e\u0301x");
    const FoldedText folded = foldForSearch(text);
    EXPECT_EQ(folded.folded, "a-ex");
    EXPECT_EQ(folded.origin, (std::vector<qsizetype>{0, 1, 2, 4, 5}));
    // A syllable whose parts are letters, not accents, stays as it is.
    EXPECT_EQ(foldForSearch(QString::fromUtf8("한")).folded, QString::fromUtf8("한"));
}

TEST(NextMatchTest, GoesOnFromAPlaceAndStartsAgainAtTheTop) {
    const QString text = "one two One\r\nthree";
    const QStringList words = searchWords("one three");
    EXPECT_EQ(nextMatch(text, words, 0), (TextMatch{0, 3}));
    EXPECT_EQ(nextMatch(text, words, 3), (TextMatch{8, 3}));
    EXPECT_EQ(nextMatch(text, words, 11), (TextMatch{13, 5}));
    EXPECT_EQ(nextMatch(text, words, 18), (TextMatch{0, 3}));
    EXPECT_EQ(nextMatch(text, searchWords("four"), 0), std::nullopt);
    // The match takes in the accent typed after its last letter.
    EXPECT_EQ(nextMatch(QString::fromUtf8("a cafe\u0301!"), searchWords("cafe"), 0),
              (TextMatch{2, 5}));
}

TEST(FindNotesLineTest, ShowsALongLineAroundItsMatch) {
    QString text;
    for (int k = 0; k < 60; ++k)
        text += "word ";
    text += "needle";
    for (int k = 0; k < 60; ++k)
        text += " word";
    const std::vector<FoundNote> found =
        findNotes({{{1, 0}, "Default", "Long", text}}, searchWords("needle"));
    ASSERT_EQ(found.size(), 1U);
    const QString& line = found[0].line;
    EXPECT_TRUE(line.startsWith("...")) << line.toStdString();
    EXPECT_TRUE(line.endsWith("...")) << line.toStdString();
    EXPECT_TRUE(line.contains("needle")) << line.toStdString();
    EXPECT_LE(line.size(), kShownLineLength + 6);
}

} // namespace
