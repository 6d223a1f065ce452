#include "crlf_text.h"

namespace platform {

namespace {

QString withBreaks(QStringView text, QStringView lineBreak) {
    QString result;
    result.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            result += lineBreak;
        } else if (c == u'\n') {
            result += lineBreak;
        } else {
            result += c;
        }
    }
    return result;
}

} // namespace

QString toCrlf(QStringView text) {
    return withBreaks(text, u"\r\n");
}

QString toLf(QStringView text) {
    return withBreaks(text, u"\n");
}

qsizetype crlfLength(QStringView lfText) {
    return lfText.size() + lfText.count(u'\n');
}

QString cutToCrlfLength(QStringView lfText, qsizetype room) {
    qsizetype used = 0;
    qsizetype end = 0;
    for (; end < lfText.size(); ++end) {
        const qsizetype cost = lfText[end] == u'\n' ? 2 : 1;
        if (used + cost > room)
            break;
        used += cost;
    }
    return lfText.first(end).toString();
}

} // namespace platform
