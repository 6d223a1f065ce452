#include "stored_text.h"

#include "store/text_form.h"

#include <QString>

qsizetype storedTitleLength(QStringView text) {
    return qsizetype(store::storedLength(text.toString().toStdString()));
}
