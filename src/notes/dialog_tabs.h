#pragma once

namespace platform {
class MultiLineTextBox;
} // namespace platform

// A multi-line box of a dialog: Tab and Shift+Tab go on from control to control,
// as everywhere else in the dialog, and Ctrl+Tab types a tab into the text.
void useDialogTabs(platform::MultiLineTextBox* box);
