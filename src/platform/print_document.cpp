/*
 * Carries a print failure's text through a standard exception as UTF-8.
 */
#include "print_document.h"

namespace platform {

PrintError::PrintError(const QString& description) : runtime_error(description.toStdString()) {}

QString PrintError::description() const {
    // Messages given to the inherited constructors must be UTF-8 too.
    return QString::fromUtf8(what());
}

} // namespace platform
