#include "platform/termination_signals.h"

#include <QSignalSpy>
#include <QTest>

#include <csignal>

#include <gtest/gtest.h>

using platform::TerminationSignals;

namespace {

// The handling the signal has in the process now.
void (*currentHandler(int signalNumber))(int) {
    struct sigaction action {};
    ::sigaction(signalNumber, nullptr, &action);
    return action.sa_handler;
}

} // namespace

// Each signal the system ends programs with reaches the event loop as one Qt
// signal carrying its number, and the process lives on.
TEST(TerminationSignalsTest, EachSignalArrivesInTheEventLoop) {
    TerminationSignals handled;
    QSignalSpy received(&handled, &TerminationSignals::received);
    for (const int number : {SIGTERM, SIGHUP, SIGINT}) {
        received.clear();
        ASSERT_EQ(::raise(number), 0);
        EXPECT_EQ(received.count(), 0) << "nothing runs inside the handler";
        ASSERT_TRUE(received.wait(2000)) << number;
        ASSERT_EQ(received.count(), 1);
        EXPECT_EQ(received.first().first().toInt(), number);
    }
    // Two at once are both told.
    received.clear();
    ::raise(SIGTERM);
    ::raise(SIGINT);
    QTRY_COMPARE_WITH_TIMEOUT(received.count(), 2, 2000);
}

TEST(TerminationSignalsTest, TheEarlierHandlingComesBackAfterwards) {
    const auto before = ::signal(SIGHUP, SIG_IGN);
    {
        TerminationSignals handled;
        EXPECT_NE(currentHandler(SIGHUP), SIG_IGN);
        EXPECT_THROW(TerminationSignals second, std::logic_error);
    }
    EXPECT_EQ(currentHandler(SIGHUP), SIG_IGN);
    ::signal(SIGHUP, before);
}
