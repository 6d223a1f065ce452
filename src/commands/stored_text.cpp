#include "stored_text.h"

#include "store/ansi_text.h"

QString storableText(const QString& text) {
    return QString::fromStdString(store::fromAnsi(store::toAnsi(text.toStdString())));
}
