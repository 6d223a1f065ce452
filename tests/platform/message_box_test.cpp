/*
 * Checks message boxes in three ways: with a script that answers in place of a user, with real
 * modal boxes, and with the setting that says no one is there to answer. messageBox returns only
 * when it has an answer, so the tests with real boxes first hand whenModalShows a callback that
 * will act on the box. The script lasts as long as its object, while the setting has to be
 * switched back by hand.
 */
#include "platform/message_box.h"

#include "support/modal_dialogs.h"
#include "support/scripted_message_boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using platform::Answer;
using platform::Buttons;
using platform::DefaultButton;
using platform::Icon;

TEST(ScriptedMessageBoxesTest, RecordsEachBoxAndAnswersFromTheQueueThenOk) {
    test_support::ScriptedMessageBoxes boxes;
    boxes.answerNext(Answer::No);

    EXPECT_EQ(platform::messageBox("Delete it?", "Deleting", Buttons::YesNo, Icon::Question,
                                   DefaultButton::Second),
              Answer::No);
    // The one queued answer is used up, so this box gets the fallback, Ok.
    EXPECT_EQ(platform::messageBox("Done."), Answer::Ok);

    ASSERT_EQ(boxes.count(), 2);
    const platform::MessageBoxRequest& first = boxes.shown()[0];
    EXPECT_EQ(first.text, "Delete it?");
    EXPECT_EQ(first.title, "Deleting");
    EXPECT_EQ(first.buttons, Buttons::YesNo);
    EXPECT_EQ(first.icon, Icon::Question);
    EXPECT_EQ(first.defaultButton, DefaultButton::Second);
    EXPECT_EQ(boxes.last().text, "Done.");
    EXPECT_EQ(boxes.last().buttons, Buttons::Ok);
}

TEST(ScriptedMessageBoxesTest, ABoxWithoutATitleCarriesTheProgramsName) {
    test_support::ScriptedMessageBoxes boxes;
    platform::messageBox("Please select Ok to continue.");
    EXPECT_EQ(boxes.last().title, QGuiApplication::applicationDisplayName());
    // Two empty strings would also compare equal above, so this shows that there is a name at all.
    EXPECT_FALSE(boxes.last().title.isEmpty());
}

TEST(ScriptedMessageBoxesTest, AnInnerScriptGivesTheBoxesBackWhenItEnds) {
    test_support::ScriptedMessageBoxes outer;
    {
        // The newest script takes the boxes while it lives. The outer one counts just the box
        // shown after this block.
        test_support::ScriptedMessageBoxes inner;
        platform::messageBox("inner");
        EXPECT_EQ(inner.count(), 1);
    }
    platform::messageBox("outer");
    ASSERT_EQ(outer.count(), 1);
    EXPECT_EQ(outer.last().text, "outer");
}

struct RealCase {
    // Becomes part of the test's name, so it has to be unique and made of letters and digits.
    const char* name;
    Buttons buttons;
    DefaultButton defaultButton;
    Qt::Key key;
    Answer expected;
};

void PrintTo(const RealCase& c, std::ostream* os) {
    *os << c.name;
}

class RealMessageBox : public testing::TestWithParam<RealCase> {};

TEST_P(RealMessageBox, EnterPressesTheDefaultButtonAndEscapeCancels) {
    const RealCase& c = GetParam();
    QString shownText;
    // The callback runs inside the messageBox call below, so it may capture locals by reference.
    test_support::whenModalShows<QMessageBox>([&](QMessageBox* box) {
        shownText = box->text();
        // The key closes the box, so the text is copied before it.
        QTest::keyClick(box, c.key);
    });
    EXPECT_EQ(
        platform::messageBox("Really?", "Title", c.buttons, Icon::Exclamation, c.defaultButton),
        c.expected);
    EXPECT_EQ(shownText, "Really?");
}

// The default button decides what Return gives: a YesNo box answers Yes with First and No with
// Second. Escape gives Cancel where there is such a button, and Ok on a box that has nothing else.
INSTANTIATE_TEST_SUITE_P(
    Boxes, RealMessageBox,
    testing::Values(
        RealCase{"okEnter", Buttons::Ok, DefaultButton::First, Qt::Key_Return, Answer::Ok},
        RealCase{"okEscape", Buttons::Ok, DefaultButton::First, Qt::Key_Escape, Answer::Ok},
        RealCase{"yesNoFirst", Buttons::YesNo, DefaultButton::First, Qt::Key_Return, Answer::Yes},
        RealCase{"yesNoSecond", Buttons::YesNo, DefaultButton::Second, Qt::Key_Return, Answer::No},
        RealCase{"yesNoCancelThird", Buttons::YesNoCancel, DefaultButton::Third, Qt::Key_Return,
                 Answer::Cancel},
        RealCase{"okCancelEscape", Buttons::OkCancel, DefaultButton::First, Qt::Key_Escape,
                 Answer::Cancel},
        RealCase{"retryCancelFirst", Buttons::RetryCancel, DefaultButton::First, Qt::Key_Return,
                 Answer::Retry}),
    [](const testing::TestParamInfo<RealCase>& param) { return std::string(param.param.name); });

TEST(RealMessageBoxTest, ClickingAButtonGivesItsAnswerAndTheBoxShowsTitleAndIcon) {
    QString title;
    // Starts with a value the test does not expect, so a callback that did not run fails the
    // check.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    test_support::whenModalShows<QMessageBox>([&](QMessageBox* box) {
        title = box->windowTitle();
        icon = box->icon();
        QTest::mouseClick(box->button(QMessageBox::Ignore), Qt::LeftButton);
    });
    EXPECT_EQ(
        platform::messageBox("Disk error", "Store", Buttons::AbortRetryIgnore, Icon::Critical),
        Answer::Ignore);
    EXPECT_EQ(title, "Store");
    EXPECT_EQ(icon, QMessageBox::Critical);
}

// A box sits on the active window, and that window can go while the box is up
// (a timer of its own closes it, the program is told to end): the box goes
// with it, and the question counts as not agreed to.
TEST(RealMessageBoxTest, AWindowThatGoesWhileItsBoxIsUpTakesTheBoxAndNothingIsAgreedTo) {
    // The expected answer is the one that agrees to least: No for YesNo, Cancel wherever there is
    // one, Abort for AbortRetryIgnore. A box with just Ok can only give Ok.
    const struct {
        Buttons buttons;
        Answer expected;
    } cases[] = {
        {Buttons::Ok, Answer::Ok},
        {Buttons::OkCancel, Answer::Cancel},
        {Buttons::YesNo, Answer::No},
        {Buttons::YesNoCancel, Answer::Cancel},
        {Buttons::RetryCancel, Answer::Cancel},
        {Buttons::AbortRetryIgnore, Answer::Abort},
    };
    for (const auto& c : cases) {
        // Names the failing case by the number of its Buttons value.
        SCOPED_TRACE(static_cast<int>(c.buttons));
        // Not owned by a smart pointer, because the callback deletes it while the box is up. Both
        // of its paths do so once.
        auto* window = new QWidget;
        window->show();
        window->activateWindow();
        // Activation takes effect some time after the request. A box opened too early would not
        // find this window active and would get another parent, or none.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        test_support::whenModalShows<QMessageBox>([&](QMessageBox* box) {
            if (box->parentWidget() != window) {
                ADD_FAILURE() << "the box does not sit on the active window";
                // Deleting the window would not end a box that has another parent, and messageBox
                // would go on waiting. Rejecting the box lets the test finish with a failure.
                box->reject();
                delete window;
                return;
            }
            // The box is a child of the window and is destroyed with it, so box must not be used
            // after this.
            delete window;
        });
        EXPECT_EQ(platform::messageBox("Replace it?", "Title", c.buttons), c.expected);
    }
}

TEST(MessageBoxTest, WithNoOneToAnswerNoBoxIsShownAndNothingIsAgreedTo) {
    test_support::ScriptedMessageBoxes boxes;
    // This answer must not be used up while no one is there to answer. The last call of the test
    // gets it.
    boxes.answerNext(Answer::Yes);
    platform::setNoOneToAnswer(true);
    const Answer overwrite = platform::messageBox("Replace it?", "Title", Buttons::YesNo);
    const Answer told = platform::messageBox("Could not save.");
    // The setting holds for later calls too, so it is switched back before anything is checked.
    platform::setNoOneToAnswer(false);
    EXPECT_EQ(overwrite, Answer::No);
    EXPECT_EQ(told, Answer::Ok);
    EXPECT_EQ(boxes.count(), 0);

    EXPECT_EQ(platform::messageBox("Replace it?", "Title", Buttons::YesNo), Answer::Yes);
    EXPECT_EQ(boxes.count(), 1);
}

} // namespace
