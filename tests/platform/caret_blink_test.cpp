#include "platform/caret_blink.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr int kIdleMs = 100;
constexpr int kFlashMs = 100; // the caret turns every 50 ms

// Counts the paints of a text box's viewport: each turn of its caret is one.
class Paints : public QObject {
public:
    explicit Paints(QWidget* watched) { watched->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// A focused text box in a shown window, its caret blinking at kFlashMs.
class CaretBlinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_desktopFlash = QApplication::cursorFlashTime();
        QApplication::setCursorFlashTime(kFlashMs);
        box.setPlainText(QStringLiteral("a note"));
        box.show();
        box.activateWindow();
        box.setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    }
    void TearDown() override { QApplication::setCursorFlashTime(m_desktopFlash); }

    // How often the viewport is painted in a few turns of the caret.
    int paintsWhileWaiting() {
        Paints paints(box.viewport());
        QTest::qWait(4 * kFlashMs);
        return paints.count;
    }

    QPlainTextEdit box;

private:
    int m_desktopFlash = 0;
};

TEST_F(CaretBlinkTest, CaretsStopBlinkingWhenLeftAloneAndBlinkAgainAtAKeyPress) {
    platform::CaretBlinkTimeout timeout(kIdleMs);
    EXPECT_GT(paintsWhileWaiting(), 0) << "the caret did not blink to begin with";

    ASSERT_TRUE(QTest::qWaitFor([&] { return !timeout.blinking(); }, 5000));
    EXPECT_EQ(QApplication::cursorFlashTime(), 0);
    EXPECT_EQ(paintsWhileWaiting(), 0) << "the caret went on blinking, waking the program";

    QTest::keyClick(&box, Qt::Key_End);
    EXPECT_TRUE(timeout.blinking());
    EXPECT_EQ(QApplication::cursorFlashTime(), kFlashMs);
    EXPECT_GT(paintsWhileWaiting(), 0) << "the caret did not blink again after the key press";

    // And it stops again once left alone anew.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !timeout.blinking(); }, 5000));
}

TEST_F(CaretBlinkTest, EachKeyPressPutsTheStopOff) {
    platform::CaretBlinkTimeout timeout(10 * kIdleMs);
    // Typing for longer than the wait, a key every tenth of it: still blinking.
    for (int i = 0; i < 15; ++i) {
        QTest::keyClick(&box, Qt::Key_Right);
        QTest::qWait(kIdleMs);
        ASSERT_TRUE(timeout.blinking()) << "stopped while typing, after key " << i;
    }
}

TEST_F(CaretBlinkTest, TheDesktopsFlashTimeComesBackWhenItGoes) {
    {
        platform::CaretBlinkTimeout timeout(kIdleMs);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !timeout.blinking(); }, 5000));
    }
    EXPECT_EQ(QApplication::cursorFlashTime(), kFlashMs);
}

} // namespace
