#include "exported_text.h"

#include "store/ansi_text.h"
#include "store/text_form.h"

#include <string>

QByteArray exportedBytes(const QString& text) {
    const std::string utf8 = text.toStdString();
    std::string bytes;
    // Plain ASCII is the same bytes either way; other Windows-1252 bytes that are
    // valid UTF-8 ("Ã©" is the UTF-8 of "é") would be imported as UTF-8.
    if (!store::appendAnsi(bytes, utf8) || (bytes != utf8 && store::isValidUtf8(bytes)))
        bytes = std::string(store::kUtf8Mark) + utf8;
    bytes += "\r\n";
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}
