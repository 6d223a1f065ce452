/*
 * Checks how a caption is turned into plain text to be read out, and how a control takes its
 * accessible name from a label. The second test follows one call through its three effects: the
 * label's buddy, the box's name and the name of the box's inner line edit.
 */
#include "platform/accessible_name.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(AccessibleNameTest, ACaptionReadsWithoutItsHotKeyMarks) {
    const struct {
        const char* caption;
        const char* read;
    } cases[] = {
        {"&Apply", "Apply"},
        {"< &Back", "< Back"},
        {"Fish && Chips", "Fish & Chips"},
        {"Sample Text\r\n", "Sample Text"},
        {"Done&", "Done"},
        {"Files...", "Files..."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::readableCaption(c.caption).toStdString(), c.read) << c.caption;
}

TEST(AccessibleNameTest, AControlNamedAfterItsLabelIsTheLabelsBuddy) {
    QWidget window;
    auto* label = new QLabel("&Category:", &window);
    auto* box = new QComboBox(&window);
    // The box has a line edit just while it is editable; lineEdit() would otherwise return null
    // below.
    box->setEditable(true);
    platform::nameAfterLabel(box, label);
    EXPECT_EQ(label->buddy(), box);
    EXPECT_EQ(box->accessibleName(), "Category:");
    // The text part of the box is read by the same name.
    EXPECT_EQ(box->lineEdit()->accessibleName(), "Category:");
}

} // namespace
