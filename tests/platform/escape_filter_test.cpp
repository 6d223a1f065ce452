/*
 * Checks the filter that takes Escape away from a dialog and runs an action chosen by the control
 * the key was pressed in. Each case builds a dialog with a watched and an unwatched button,
 * installs the filter, sends Escape to one of them and looks at what ran. A QDialog rejects and
 * hides itself on Escape by default, so the dialog must stay visible even where no action is set.
 */
#include "platform/escape_filter.h"

#include <QDialog>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A dialog with one control that Escape acts from and one that it does not.
struct EscapeCase {
    const char* name;
    bool fromWatched;
    bool withElsewhere;
    const char* ran; // "controls", "elsewhere" or ""
};

void PrintTo(const EscapeCase& c, std::ostream* os) {
    *os << c.name;
}

class EscapeFilterTest : public testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeFilterTest, RunsTheActionOfWhereTheKeyIsAndNeverRejects) {
    const EscapeCase& c = GetParam();
    QDialog dialog;
    auto* watched = new QPushButton("watched", &dialog);
    auto* other = new QPushButton("other", &dialog);
    // The actions append to this instead of setting it, so an action that ran twice, or both
    // running, would show as a mismatch.
    std::string ran;
    platform::EscapeKey escape{
        .controls = {watched}, .fromControls = [&] { ran += "controls"; }, .elsewhere = {}};
    if (c.withElsewhere)
        escape.elsewhere = [&] { ran += "elsewhere"; };
    platform::filterEscape(&dialog, escape);
    bool rejected = false;
    QObject::connect(&dialog, &QDialog::rejected, [&] { rejected = true; });
    dialog.show();

    QTest::keyClick(c.fromWatched ? watched : other, Qt::Key_Escape);
    EXPECT_EQ(ran, c.ran);
    EXPECT_FALSE(rejected);
    EXPECT_TRUE(dialog.isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Places, EscapeFilterTest,
    testing::Values(EscapeCase{"watched control", true, true, "controls"},
                    EscapeCase{"watched control, no elsewhere", true, false, "controls"},
                    EscapeCase{"other control", false, true, "elsewhere"},
                    EscapeCase{"other control, no elsewhere", false, false, ""}));

TEST(EscapeFilter, OtherKeysReachTheControls) {
    QDialog dialog;
    auto* button = new QPushButton("button", &dialog);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    bool ran = false;
    platform::filterEscape(&dialog, {.controls = {button},
                                     .fromControls = [&] { ran = true; },
                                     .elsewhere = [&] { ran = true; }});
    dialog.show();
    // A push button clicks when Space is released, so both the press and the release have to get
    // through the filter for the count to reach 1.
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(ran);
}

} // namespace
