/*
 * Supplies the current time through now(), which returns a fixed moment from setClockForTest until
 * resetClock clears it.
 */
#include "clock.h"

#include <optional>

namespace platform {

namespace {
std::optional<QDateTime>& fixedMoment() {
    static std::optional<QDateTime> moment;
    return moment;
}
} // namespace

QDateTime now() {
    return fixedMoment().value_or(QDateTime::currentDateTime());
}

void setClockForTest(const QDateTime& moment) {
    fixedMoment() = moment;
}

void resetClock() {
    fixedMoment().reset();
}

} // namespace platform
