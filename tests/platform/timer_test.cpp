/*
 * Checks when a platform::Timer ticks: being enabled and having an interval above zero are
 * separate settings, and it needs both. Spies or lambdas count the signals while QTest waits turn
 * the event loop, through which timed ticks arrive; tickNow needs no loop. Checks for ticks wait
 * up to a limit and end early, checks for silence wait a fixed time.
 */
#include "platform/timer.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr int kShort = 10; // ms

TEST(TimerTest, TicksAgainAndAgainWhileEnabled) {
    platform::Timer timer(kShort, true);
    QSignalSpy ticks(&timer, &platform::Timer::tick);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks.count() >= 3; }, 2000));
}

TEST(TimerTest, DoesNotTickWhenDisabledOrWithIntervalZero) {
    platform::Timer disabled(kShort, false);
    platform::Timer noInterval(0, true);
    platform::Timer fresh;
    QSignalSpy disabledTicks(&disabled, &platform::Timer::tick);
    QSignalSpy noIntervalTicks(&noInterval, &platform::Timer::tick);
    QSignalSpy freshTicks(&fresh, &platform::Timer::tick);

    EXPECT_FALSE(disabled.tickNow());
    EXPECT_FALSE(noInterval.tickNow());
    EXPECT_FALSE(fresh.tickNow());
    // Fifty milliseconds leave room for about five ticks, so a timer that ran by mistake would
    // show in the counts, which also cover the refused tickNow calls.
    QTest::qWait(5 * kShort);
    EXPECT_EQ(disabledTicks.count(), 0);
    EXPECT_EQ(noIntervalTicks.count(), 0);
    EXPECT_EQ(freshTicks.count(), 0);
    EXPECT_TRUE(noInterval.enabled());
    EXPECT_FALSE(fresh.enabled());
}

TEST(TimerTest, APhaseThatZeroesItsIntervalRunsOnceAndItsNextPhaseAfterIt) {
    // The start-up's pattern: each phase stops its own timer and enables the next.
    platform::Timer first(kShort, true);
    platform::Timer second(kShort, false);
    QStringList log;
    QObject::connect(&first, &platform::Timer::tick, [&] {
        // Runs inside the tick itself; zeroing the interval here, before a second tick is due,
        // keeps "first" from being logged twice.
        first.setInterval(0);
        log << "first";
        second.setEnabled(true);
    });
    QObject::connect(&second, &platform::Timer::tick, [&] {
        second.setInterval(0);
        log << "second";
    });

    EXPECT_TRUE(QTest::qWaitFor([&] { return log.size() >= 2; }, 2000));
    QTest::qWait(5 * kShort);
    EXPECT_EQ(log, (QStringList{"first", "second"}));
    EXPECT_TRUE(first.enabled());
    EXPECT_FALSE(first.isRunning());
}

TEST(TimerTest, APositiveIntervalAgainStartsItTickingAgain) {
    platform::Timer timer(0, true);
    QSignalSpy ticks(&timer, &platform::Timer::tick);
    timer.setInterval(kShort);
    EXPECT_TRUE(timer.isRunning());
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks.count() >= 1; }, 2000));
}

TEST(TimerTest, TickNowRunsTheHandlerAtOnceOnlyWhenTheTimerWouldTick) {
    // A minute's interval and no waiting mean that handled can rise only through tickNow.
    platform::Timer timer(60000, false);
    int handled = 0;
    QObject::connect(&timer, &platform::Timer::tick, [&] {
        ++handled;
        timer.setInterval(0);
    });
    EXPECT_FALSE(timer.tickNow());
    EXPECT_EQ(handled, 0);

    timer.setEnabled(true);
    EXPECT_TRUE(timer.tickNow());
    EXPECT_EQ(handled, 1);
    // The handler zeroed the interval, so a second tick is refused.
    EXPECT_FALSE(timer.tickNow());
    EXPECT_EQ(handled, 1);
}

TEST(TimerTest, DisablingStopsTheTicks) {
    platform::Timer timer(kShort, true);
    QSignalSpy ticks(&timer, &platform::Timer::tick);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.count() >= 1; }, 2000));
    timer.setEnabled(false);
    // No events run between the disabling and this count, so a later rise could come only from a
    // disabled timer.
    const qsizetype seen = ticks.count();
    QTest::qWait(5 * kShort);
    EXPECT_EQ(ticks.count(), seen);
    EXPECT_EQ(timer.interval(), kShort);
}

} // namespace
