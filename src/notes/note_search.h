#pragma once

#include "store/note_id.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Finding notes by their words. Case and accents do not count ("cafe" finds
// "Café"), and a note is found when every word of the query is in its title or
// in its text, in any order. Texts are counted as a text box counts them (CR LF
// breaks), so that a match's place selects it in a note window as it is.

// A text as the search compares it: folded, with the place in the text of each
// of its characters, and one past the text's end after the last.
struct FoldedText {
    QString folded;
    std::vector<qsizetype> origin;
};
FoldedText foldForSearch(QStringView text);

// The query's words, folded; a word that is only accents counts for nothing.
QStringList searchWords(const QString& query);

// Where a match lies in a text.
struct TextMatch {
    qsizetype start = 0;
    qsizetype length = 0;
    bool operator==(const TextMatch&) const = default;
};

// The first match of any of the words from `from` on; without one there, the
// first from the start of the text.
std::optional<TextMatch> nextMatch(const QString& text, const QStringList& words,
                                   qsizetype from = 0);

// One note as the search reads it.
struct SearchedNote {
    store::NoteId id;
    QString category;
    QString title;
    QString text;
};

struct FoundNote {
    store::NoteId id;
    QString category;
    QString title;
    // The text's line around the first match, shortened to kShownLineLength
    // around it; the text's first line when only the title holds the words.
    QString line;
};
inline constexpr qsizetype kShownLineLength = 80;

// The notes that hold every word, in the order given; none for no words.
std::vector<FoundNote> findNotes(const std::vector<SearchedNote>& notes, const QStringList& words);
