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
// The longest start of the LF text whose CR LF length is at most room; a break
// that would only half fit is left out.
QString cutToCrlfLength(QStringView lfText, qsizetype room);

} // namespace platform
