#include "platform/version.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

TEST(VersionTest, IsTheBuildsProjectVersionAsThreeDecimalNumbers) {
    const QString text = platform::versionText();
    EXPECT_EQ(text, DEDERUV_EXPECTED_VERSION);
    EXPECT_TRUE(QRegularExpression("^(0|[1-9][0-9]*)\\.(0|[1-9][0-9]*)\\.(0|[1-9][0-9]*)$")
                    .match(text)
                    .hasMatch())
        << text.toStdString();
    EXPECT_EQ(text.section('.', 0, 0).toInt(), platform::versionMajor());
    EXPECT_EQ(text.section('.', 1, 1).toInt(), platform::versionMinor());
    EXPECT_EQ(text.section('.', 2, 2).toInt(), platform::versionRevision());
}

} // namespace
