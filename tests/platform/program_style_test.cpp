/*
 * Checks that a style built by makeProgramStyle() over a given base takes a toolbar's overflow
 * picture from that base, no sooner than the overflow button shows, and keeps it after one
 * request. The base counts the requests, the fixture puts the application's style back after the
 * test, and a second Fusion style supplies the picture to compare with.
 */
#include "platform/program_style.h"

#include <QApplication>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

bool isOverflowPicture(QStyle::StandardPixmap which) {
    return which == QStyle::SP_ToolBarHorizontalExtensionButton ||
           which == QStyle::SP_ToolBarVerticalExtensionButton;
}

// Fusion, counting how often it is asked for a toolbar's overflow picture.
class CountingStyle : public QProxyStyle {
public:
    CountingStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (isOverflowPicture(which))
            ++asked;
        return QProxyStyle::standardIcon(which, option, widget);
    }
    // Mutable because standardIcon() is const and still has to count.
    mutable int asked = 0;
};

// The application's style for the test's length, then the one before.
class ProgramStyleTest : public ::testing::Test {
protected:
    ~ProgramStyleTest() override { QApplication::setStyle(m_before); }

    // Read while the fixture is constructed, so before the test body replaces the style; the
    // destructor then sets it again by name.
    const QString m_before = QApplication::style()->name();
};

// A toolbar reads its overflow button's picture only when that button shows, and
// it is the base style's picture.
TEST_F(ProgramStyleTest, TheOverflowPictureIsReadWhenItShowsAndIsTheBaseStyles) {
    auto* base = new CountingStyle;
    QApplication::setStyle(platform::makeProgramStyle(base));
    QPixmap square(16, 16);
    square.fill(Qt::darkGreen);
    auto bar = std::make_unique<QToolBar>();
    // Twelve icons of 16 pixels need at least 192, so the 80 pixels given below leave some actions
    // out and the overflow button has to appear.
    for (int i = 0; i < 12; ++i)
        bar->addAction(QIcon(square), QString::number(i));
    EXPECT_EQ(base->asked, 0) << "made, not shown";

    bar->resize(80, 40);
    bar->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(bar.get()));
    auto* overflow = bar->findChild<QToolButton*>("qt_toolbar_ext_button");
    ASSERT_NE(overflow, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return overflow->isVisible(); }, 5000));
    overflow->grab();
    bar->grab();
    EXPECT_EQ(base->asked, 1) << "asked once, then kept";

    // A style of its own, so that fetching the expected picture does not raise base->asked.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    for (const int side : {16, 32}) {
        const QImage expected = fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton)
                                    .pixmap(side)
                                    .toImage();
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(overflow->icon().pixmap(side).toImage(), expected) << side;
    }
    EXPECT_FALSE(overflow->icon().availableSizes().isEmpty());
}

} // namespace
