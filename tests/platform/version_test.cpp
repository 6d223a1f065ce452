/*
 * Pins the release's version, both as text and as three separate numbers, and checks that any
 * three parts are joined by dots.
 */
#include "platform/version.h"

#include <gtest/gtest.h>

namespace {

// The version the project declares for this release.
TEST(VersionTest, IsOnePointZeroPointZero) {
    EXPECT_EQ(platform::versionText(), "1.0.0");
    EXPECT_EQ(platform::versionMajor(), 1);
    EXPECT_EQ(platform::versionMinor(), 0);
    EXPECT_EQ(platform::versionRevision(), 0);
}

// Zeros inside a number stay and a zero part is still written: 10, 0, 12 gives 10.0.12.
TEST(VersionTest, PartsAreJoinedInDecimalWithoutLeadingZeros) {
    const struct {
        int major, minor, revision;
        const char* text;
    } cases[] = {
        {2, 1, 7, "2.1.7"},
        {10, 0, 12, "10.0.12"},
        {0, 0, 0, "0.0.0"},
        {1, 23, 456, "1.23.456"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::versionText(c.major, c.minor, c.revision), c.text) << c.text;
}

} // namespace
