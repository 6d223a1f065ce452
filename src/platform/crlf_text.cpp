/*
 * Rewrites line breaks in one pass, and measures and cuts LF text by the length it would have with
 * CR LF breaks, keeping whole the characters a user sees.
 */
#include "crlf_text.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace platform {

namespace {

QString withBreaks(QStringView text, QStringView lineBreak) {
    QString result;
    result.reserve(text.size() + text.size() / 8);
    // Runs of characters between breaks go in whole: a note's 30000 characters
    // appended one by one cost more than the rest of setting them.
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        result.append(text.sliced(run, i - run));
        // CR LF is one break, so its LF is skipped here; "a\r\n\nb" has two breaks, not three.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        result.append(lineBreak);
        run = i + 1;
    }
    result.append(text.sliced(run));
    return result;
}

} // namespace

QString toCrlf(QStringView text) {
    return withBreaks(text, u"\r\n");
}

QString toLf(QStringView text) {
    return withBreaks(text, u"\n");
}

// Holds only for text whose breaks are already LF: "a\nb" gives 3 + 1 = 4.
qsizetype crlfLength(QStringView lfText) {
    return lfText.size() + lfText.count(u'\n');
}

QString cutToCrlfLength(QStringView lfText, qsizetype room) {
    qsizetype used = 0;
    qsizetype end = 0;
    for (; end < lfText.size(); ++end) {
        // With room 3, "ab\ncd" stops at the break, since 2 + 2 exceeds 3, and "ab" is returned.
        const qsizetype cost = lfText[end] == u'\n' ? 2 : 1;
        if (used + cost > room)
            break;
        used += cost;
    }
    return lfText.first(graphemeStartAtOrBefore(lfText, end)).toString();
}

qsizetype graphemeStartAtOrBefore(QStringView text, qsizetype at) {
    // Both ends of the text count as boundaries, and positions outside it are clamped to them.
    if (at <= 0 || at >= text.size())
        return std::clamp<qsizetype>(at, 0, text.size());
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.constData(), text.size());
    finder.setPosition(at);
    if (finder.isAtBoundary())
        return at;
    return std::max<qsizetype>(0, finder.toPreviousBoundary());
}

} // namespace platform
