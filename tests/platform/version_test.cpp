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

} // namespace
