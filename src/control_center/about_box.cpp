/*
 * Builds the about box at fixed positions given in twips and runs it modally. The constructor
 * prepares the dialog, places the logo and the version label, fixes the window's size and only
 * then centres it, so that the centring works with the final size.
 */
#include "about_box.h"

#include "commands/control_center.h"
#include "commands/control_center_access.h"
#include "platform/dialog_window.h"
#include "platform/placed_control.h"
#include "platform/screen.h"
#include "platform/twips.h"
#include "platform/version.h"
#include "platform/version_label.h"
#include "resources/pictures.h"

#include <QLabel>

namespace {

constexpr const char* kAboutCaption = "About Dederuv...";

} // namespace

AboutBox::AboutBox(QWidget* parent) : QDialog(parent, platform::kDialogWindowFlags) {
    platform::startDialog(this, platform::OnDialogClose::Unload);
    setObjectName("About");
    setWindowTitle(kAboutCaption);
    setWindowIcon(resources::programIcon());
    setModal(true);

    logo = platform::placed<QLabel>(this, "Picture1", {60, 60, 3060, 1560});
    // The picture is asked for at the label's own pixel size, so the label must be placed first.
    logo->setPixmap(resources::aboutPicture(logo->size()));
    versionLabel = platform::addVersionLabel(this, {0, 1680, 3135, 195});

    platform::setWindowRectTwips(this, {0, 0, 3180, 2400});
    platform::fixWindowSize(this);

    platform::centreOnScreen(this);
    versionLabel->setText(platform::versionText());
}

void ShowAboutBox() {
    // A box of its own each time, so each one is centred afresh; it is deleted
    // when closed.
    auto* about = new AboutBox(controlCenter());
    about->exec();
}
