#pragma once

#include <QDateTime>

namespace platform {

// The current local date and time, or the moment a test has fixed.
QDateTime now();
void setClockForTest(const QDateTime& moment);
void resetClock();

} // namespace platform
