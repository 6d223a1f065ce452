#include "about_box.h"

#include "commands/control_center.h"
#include "commands/control_center_access.h"
#include "platform/dialog_font.h"
#include "platform/dialog_window.h"
#include "platform/loaded_windows.h"
#include "platform/screen.h"
#include "platform/twips.h"
#include "platform/version.h"
#include "resources/pictures.h"

#include <QLabel>

namespace {

constexpr const char* kAboutCaption = "About Dederuv...";

} // namespace

AboutBox::AboutBox(QWidget* parent) : QDialog(parent, platform::kDialogWindowFlags) {
    platform::registerLoadedWindow(this);
    platform::unloadOnClose(this);
    setObjectName("About");
    setWindowTitle(kAboutCaption);
    setWindowIcon(resources::programIcon());
    setFont(platform::dialogFont());
    setModal(true);

    Picture1 = new QLabel(this);
    Picture1->setObjectName("Picture1");
    platform::setWidgetRectTwips(Picture1, {60, 60, 3060, 1560});
    Picture1->setPixmap(resources::aboutPicture(Picture1->size()));

    Label1 = new QLabel("Version Info", this);
    Label1->setObjectName("Label1");
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(platform::boldDialogFont());
    platform::setWidgetRectTwips(Label1, {0, 1680, 3135, 195});

    platform::setWindowRectTwips(this, {0, 0, 3180, 2400});
    platform::fixWindowSize(this);

    platform::centreOnScreen(this);
    Label1->setText(platform::versionText());
}

void ShowAboutBox() {
    // A box of its own each time, so each one is centred afresh; it is deleted
    // when closed.
    auto* about = new AboutBox(controlCenter());
    about->exec();
}
