/*
 * Fixes the clock at a moment, reads it back twice, then resets it and expects the system's time
 * again.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace {

TEST(ClockTest, AFixedClockStaysFixedUntilReset) {
    const QDateTime moment(QDate(1996, 3, 14), QTime(9, 5, 0));
    platform::setClockForTest(moment);
    EXPECT_EQ(platform::now(), moment);
    EXPECT_EQ(platform::now(), moment);

    platform::resetClock();
    EXPECT_LE(std::abs(platform::now().secsTo(QDateTime::currentDateTime())), 1);
}

} // namespace
