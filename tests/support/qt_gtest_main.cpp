#include <QApplication>

#include <gtest/gtest.h>

// Widgets need an application object; the tests run inside it without an event
// loop of their own, and Qt Test functions process events where a test waits. The
// name is the program's own, so boxes without a title of their own carry it.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests happens at build time, where there may be no display.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dederuv"));
    return RUN_ALL_TESTS();
}
