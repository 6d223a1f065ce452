/*
 * Keeps an optional locale that replaces the system's; while none is set, each call to namesLocale
 * asks for the system's anew.
 */
#include "locale_names.h"

#include <optional>

namespace platform {

namespace {
std::optional<QLocale>& fixedLocale() {
    static std::optional<QLocale> locale;
    return locale;
}
} // namespace

QLocale namesLocale() {
    return fixedLocale().value_or(QLocale::system());
}

void setNamesLocaleForTest(const QLocale& locale) {
    fixedLocale() = locale;
}

void resetNamesLocale() {
    fixedLocale().reset();
}

} // namespace platform
