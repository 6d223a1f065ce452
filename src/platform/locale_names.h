#pragma once

#include <QLocale>

namespace platform {

// The locale whose day and month names and morning and afternoon designators the
// program writes: the system's, or the one a test has set.
QLocale namesLocale();
void setNamesLocaleForTest(const QLocale& locale);
void resetNamesLocale();

} // namespace platform
