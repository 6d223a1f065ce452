#include "note_search.h"

#include <QChar>

#include <algorithm>
#include <array>
#include <memory>

namespace {

// A folded character of 0 is left out of the folded text.
constexpr char16_t kDropped = 0;

bool isMark(QChar c) {
    const QChar::Category category = c.category();
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
           category == QChar::Mark_Enclosing;
}

// The letter under its accents: a decomposition into one letter followed by marks
// only. Other decompositions (a Hangul syllable into its jamo, a ligature into its
// letters) are letters of their own and stay as they are.
QChar baseLetter(QChar c) {
    for (int depth = 0; depth < 4; ++depth) {
        if (c.decompositionTag() == QChar::NoDecomposition)
            break;
        const QString parts = c.decomposition();
        if (parts.isEmpty() || parts.at(0).isSurrogate() ||
            !std::all_of(parts.begin() + 1, parts.end(), isMark))
            break;
        c = parts.at(0);
    }
    return c;
}

char16_t foldOne(char16_t unit) {
    const QChar c(unit);
    if (c.isSurrogate())
        return unit;
    if (isMark(c))
        return kDropped;
    return baseLetter(baseLetter(c).toCaseFolded()).unicode();
}

// Every UTF-16 unit's fold, worked out once: a keystroke's search folds every
// note, up to 15 of 30000 characters, and a look-up is what keeps it quick.
const std::array<char16_t, 0x10000>& foldTable() {
    static const std::unique_ptr<std::array<char16_t, 0x10000>> table = [] {
        auto made = std::make_unique<std::array<char16_t, 0x10000>>();
        for (std::size_t unit = 0; unit < made->size(); ++unit)
            (*made)[unit] = foldOne(char16_t(unit));
        return made;
    }();
    return *table;
}

std::optional<TextMatch> firstOfWords(const FoldedText& text, const QStringList& words,
                                      qsizetype foldedFrom) {
    std::optional<TextMatch> first;
    for (const QString& word : words) {
        const qsizetype at = text.folded.indexOf(word, foldedFrom);
        if (at < 0)
            continue;
        const qsizetype start = text.origin[std::size_t(at)];
        if (first && first->start <= start)
            continue;
        const qsizetype end = text.origin[std::size_t(at + word.size())];
        first = TextMatch{start, end - start};
    }
    return first;
}

// The folded text's first character at or after the text's place `from`.
qsizetype foldedPlace(const FoldedText& text, qsizetype from) {
    const auto found = std::lower_bound(text.origin.begin(), text.origin.end(), from);
    return std::min<qsizetype>(found - text.origin.begin(), text.folded.size());
}

bool isLineBreak(QChar c) {
    return c == u'\r' || c == u'\n';
}

QString lineAround(const QString& text, TextMatch match) {
    qsizetype start = match.start;
    while (start > 0 && !isLineBreak(text.at(start - 1)))
        --start;
    qsizetype end = match.start;
    while (end < text.size() && !isLineBreak(text.at(end)))
        ++end;
    if (end - start <= kShownLineLength)
        return text.mid(start, end - start).trimmed();
    // A long line (a note may be one paragraph) is shown from a little before
    // the match, so that the match is in what the list shows.
    const qsizetype from = std::max(start, match.start - kShownLineLength / 4);
    const qsizetype to = std::min(end, from + kShownLineLength);
    return QString(from > start ? "..." : "") + text.mid(from, to - from).trimmed() +
           QString(to < end ? "..." : "");
}

} // namespace

FoldedText foldForSearch(QStringView text) {
    const auto& table = foldTable();
    FoldedText result;
    result.folded.reserve(text.size());
    result.origin.reserve(std::size_t(text.size()) + 1);
    for (qsizetype at = 0; at < text.size(); ++at) {
        const char16_t folded = table[text[at].unicode()];
        if (folded == kDropped)
            continue;
        result.folded.append(QChar(folded));
        result.origin.push_back(at);
    }
    result.origin.push_back(text.size());
    return result;
}

QStringList searchWords(const QString& query) {
    QStringList words;
    for (const QString& word : query.simplified().split(QChar(u' '), Qt::SkipEmptyParts)) {
        QString folded = foldForSearch(word).folded;
        if (!folded.isEmpty() && !words.contains(folded))
            words << folded;
    }
    return words;
}

std::optional<TextMatch> nextMatch(const QString& text, const QStringList& words, qsizetype from) {
    const FoldedText folded = foldForSearch(text);
    if (auto after = firstOfWords(folded, words, foldedPlace(folded, from)))
        return after;
    return firstOfWords(folded, words, 0);
}

std::vector<FoundNote> findNotes(const std::vector<SearchedNote>& notes, const QStringList& words) {
    std::vector<FoundNote> found;
    if (words.isEmpty())
        return found;
    for (const SearchedNote& note : notes) {
        const FoldedText title = foldForSearch(note.title);
        const FoldedText text = foldForSearch(note.text);
        const bool holdsAll = std::all_of(words.begin(), words.end(), [&](const QString& word) {
            return title.folded.contains(word) || text.folded.contains(word);
        });
        if (!holdsAll)
            continue;
        const std::optional<TextMatch> match = firstOfWords(text, words, 0);
        found.push_back({.id = note.id,
                         .category = note.category,
                         .title = note.title,
                         .line = lineAround(note.text, match.value_or(TextMatch{})).trimmed()});
    }
    return found;
}
