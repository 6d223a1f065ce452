#pragma once

#include <QString>
#include <QStringView>

namespace platform {

// Text boxes show line breaks as "\n" and hand their text out with CR LF breaks;
// lengths and positions are counted in the CR LF form, where a break counts 2.

// Every CR LF, lone CR and lone LF becomes CR LF.
QString toCrlf(QStringView text);
// Every CR LF, lone CR and lone LF becomes LF.
QString toLf(QStringView text);
// The length of LF text once its breaks are CR LF.
qsizetype crlfLength(QStringView lfText);
// The longest start of the LF text whose CR LF length is at most room, cut
// between two characters as the user sees them (never inside a surrogate pair,
// nor between a letter and its combining mark or the parts of a joined emoji); a
// break that would only half fit is left out.
QString cutToCrlfLength(QStringView lfText, qsizetype room);
// `at` if a character as the user sees it (a grapheme cluster) starts there or the
// text ends there, else the start of the one `at` lies in.
qsizetype graphemeStartAtOrBefore(QStringView text, qsizetype at);

} // namespace platform
