#include "platform/help_viewer.h"

#include "support/recording_help_viewer.h"

#include <QStringList>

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

// Without a handler of the process the desktop's URL handler opens the file;
// this desktop (the offscreen platform) can open nothing, and says so.
TEST(HelpViewerTest, ADesktopThatCannotOpenTheFileIsReported) {
    const platform::HelpViewerHandler before = platform::setHelpViewerHandler({});
    EXPECT_FALSE(platform::openInHelpViewer("/opt/Dederuv/Dederuv.html"));
    platform::setHelpViewerHandler(before);
}

// A handler set for the process opens every file, and what it answers is the
// answer; setting another gives back the one it replaces, so that it can be put
// back, down to the desktop's own.
TEST(HelpViewerTest, TheProcessHandlerOpensEveryFileAndCanBePutBack) {
    QStringList opened;
    const auto handlerAnswering = [&opened](const QString& name, bool answer) {
        return [&opened, name, answer](const QUrl& url) {
            opened << name + " " + url.toLocalFile();
            return answer;
        };
    };
    const platform::HelpViewerHandler before =
        platform::setHelpViewerHandler(handlerAnswering("first", true));
    EXPECT_TRUE(platform::openInHelpViewer("/a.html"));

    platform::HelpViewerHandler first =
        platform::setHelpViewerHandler(handlerAnswering("second", false));
    EXPECT_FALSE(platform::openInHelpViewer("/b.html"));
    ASSERT_TRUE(first);
    platform::setHelpViewerHandler(first);
    EXPECT_TRUE(platform::openInHelpViewer("/c.html"));
    EXPECT_EQ(opened, QStringList({"first /a.html", "second /b.html", "first /c.html"}));

    platform::setHelpViewerHandler({});
    EXPECT_FALSE(platform::openInHelpViewer("/d.html"));
    EXPECT_EQ(opened.size(), 3);
    platform::setHelpViewerHandler(before);
}

} // namespace
