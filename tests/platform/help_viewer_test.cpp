#include "platform/help_viewer.h"

#include "support/recording_help_viewer.h"

#include <gtest/gtest.h>

namespace {

// The file goes to the desktop as a file URL: blanks, '#' and '?' stay part of
// the path instead of starting a fragment or a query, and a name that looks like
// an option is still a file.
TEST(HelpViewerTest, AFileIsHandedOnAsTheFileURLOfItsPath) {
    test_support::RecordingHelpViewer viewer;
    const QString paths[] = {"/opt/Dederuv/Dederuv.html", "/home/a b/#notes?/Dederuv.html",
                             "/tmp/--help"};
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(platform::openInHelpViewer(path));
        const QUrl url = viewer.opened().last();
        EXPECT_TRUE(url.isLocalFile());
        EXPECT_EQ(url.toLocalFile(), path);
        EXPECT_TRUE(url.fragment().isEmpty());
        EXPECT_TRUE(url.query().isEmpty());
    }
}

TEST(HelpViewerTest, AViewerThatDoesNotStartIsReported) {
    test_support::RecordingHelpViewer viewer;
    viewer.setViewerStarts(false);
    EXPECT_FALSE(platform::openInHelpViewer("/opt/Dederuv/Dederuv.html"));
    EXPECT_EQ(viewer.opened().size(), 1);
}

TEST(HelpViewerTest, AnInnerViewerGivesTheOuterOneBackWhenItEnds) {
    test_support::RecordingHelpViewer outer;
    {
        test_support::RecordingHelpViewer inner;
        platform::openInHelpViewer("/inner.html");
        EXPECT_EQ(inner.opened().size(), 1);
    }
    platform::openInHelpViewer("/outer.html");
    ASSERT_EQ(outer.opened().size(), 1);
    EXPECT_EQ(outer.opened().front().toLocalFile(), "/outer.html");
}

} // namespace
