#include "startup_splash.h"

#include "startup/start_at_login.h"

#include "categories/category_commands.h"
#include "commands/control_center_access.h"
#include "commands/program_texts.h"
#include "control_center/control_center_commands.h"
#include "control_center/control_center_window.h"
#include "notes/follow_store.h"
#include "notes/note_commands.h"
#include "notes/open_note.h"
#include "platform/colors.h"
#include "platform/dialog_font.h"
#include "platform/loaded_windows.h"
#include "platform/message_box.h"
#include "platform/on_screen.h"
#include "platform/placed_control.h"
#include "platform/screen.h"
#include "platform/tab_strip.h"
#include "platform/timer.h"
#include "platform/toolbar.h"
#include "platform/twips.h"
#include "platform/version.h"
#include "platform/version_label.h"
#include "platform/window_state.h"
#include "preferences/preferences_commands.h"
#include "resources/pictures.h"
#include "store/category_files.h"
#include "store/guarded.h"
#include "store/listed_notes_repair.h"
#include "store/note_files.h"
#include "store/note_salvage.h"
#include "store/settings.h"
#include "transfer/transfer_commands.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <qdrawutil.h>

namespace {

QString title(int category) {
    return QString::fromStdString(store::ReadCategoryTitle(category));
}

// Notes are on disk in this category or a later one.
bool notesOnDiskFrom(int category) {
    for (int c = category; c <= store::kMaxCategories; ++c) {
        if (store::NoteFilesExist({c, 0}))
            return true;
    }
    return false;
}

// The program is ending: the start-up opens and shows nothing more, and its
// splash window stays until the program ends.
bool exitBegun() {
    const ControlCenter* cc = controlCenter();
    return cc && cc->exiting();
}

// Missing or damaged settings give the Control Center no size; it opens at
// the first start's place and size, and wherever it is, on a screen.
void placeWhereSeen(ControlCenter* cc) {
    using namespace store;
    std::int16_t width = 0;
    std::int16_t height = 0;
    tryStep([&] {
        width = ReadSetting(Setting::CCWidth);
        height = ReadSetting(Setting::CCHeight);
    });
    if (width <= 0 || height <= 0) {
        const CCWindow& first = FirstRunSettings().controlCenter;
        platform::setWindowRectTwips(cc, {first.left, first.top, first.width, first.height});
    }
    platform::keepReachable(cc);
}

} // namespace

StartupSplash::StartupSplash(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
    platform::registerLoadedWindow(this);
    platform::unloadOnClose(this);
    setObjectName("Startup");
    // Shown in no title bar, but read by screen readers and listed by window managers.
    setWindowTitle(kProgramTitle);
    setWindowIcon(resources::programIcon());
    setFont(platform::dialogFont());

    logo = platform::placed<QLabel>(this, "Picture1", {180, 180, 3060, 1560});
    logo->setPixmap(resources::splashPicture(logo->size()));
    versionLabel = platform::addVersionLabel(this, {0, 1860, 3435, 195});

    statusLabel = new QLabel("Status Text", this);
    statusLabel->setObjectName("StatusText");
    statusLabel->setAlignment(Qt::AlignCenter);
    platform::setWidgetRectTwips(statusLabel, {0, 2100, 3435, 195});

    loadTimer = new platform::Timer(this);
    loadTimer->setObjectName("MainTimer");
    loadTimer->setInterval(1300);
    reopenNotesTimer = new platform::Timer(this);
    reopenNotesTimer->setObjectName("CCTimer");
    reopenNotesTimer->setInterval(1000);
    finishTimer = new platform::Timer(this);
    finishTimer->setObjectName("UnloadTimer");
    finishTimer->setInterval(500);
    connect(loadTimer, &platform::Timer::tick, this, &StartupSplash::onLoadTimer);
    connect(reopenNotesTimer, &platform::Timer::tick, this, &StartupSplash::onReopenNotesTimer);
    connect(finishTimer, &platform::Timer::tick, this, &StartupSplash::onFinishTimer);

    platform::setWindowRectTwips(this, {0, 0, 3435, 2385});
    setFixedSize(size());
    load();
}

void StartupSplash::load() {
    try {
        if (platform::windowState(this) != platform::WindowState::Normal)
            platform::setWindowState(this, platform::WindowState::Normal);
        platform::centreOnScreen(this);
        showPerShowLogo();
        setStatus("Starting Dederuv...");
        versionLabel->setText(platform::versionText());
        versionLabel->repaint();
        loadTimer->setEnabled(true);
    } catch (const std::exception&) {
        platform::messageBox("Error Loading...Registering Tray Icon\rIf this error continues "
                             "please make sure you have installed the Dederuv Runtime Libraries",
                             kProgramTitle, platform::Buttons::Ok, platform::Icon::None);
    }
}

void StartupSplash::setStatus(const QString& text) {
    statusLabel->setText(text);
    statusLabel->repaint();
}

void StartupSplash::showPerShowLogo() {
    setVisible(store::ReadSetting(store::Setting::ShowLogo) != store::Flag::Off);
}

template <typename Step> void StartupSplash::stepNeedingControlCenter(Step&& step) {
    if (m_ending)
        return;
    try {
        step();
    } catch (const std::exception&) {
        InstallTrayControl();
    }
}

void StartupSplash::InstallTrayControl() {
    // The tray icon comes with the window system here, so there is nothing to
    // register: a Control Center that cannot be made is an installation fault.
    platform::messageBox("Dederuv could not load because it failed to install\rThe tray "
                         "notification control. Dederuv is quiting...Please Reinstall",
                         kProgramTitle, platform::Buttons::Ok, platform::Icon::None);
    m_ending = true;
    QCoreApplication::exit(1);
}

void StartupSplash::onLoadTimer() {
    ControlCenterWindow* cc = nullptr;
    stepNeedingControlCenter([&] {
        cc = new ControlCenterWindow;
        // Every folder's commands and connections work on this Control Center.
        registerControlCenterCommands(*cc);
        registerNoteCommands(*cc);
        registerCategoryCommands(*cc);
        registerPreferencesCommands(*cc);
        registerTransferCommands(*cc);
        registerStartAtLogin();
        connectControlCenter(*cc);
    });
    stepNeedingControlCenter([&] { loadTimer->setInterval(0); });
    stepNeedingControlCenter([&] { cc->hide(); });
    stepNeedingControlCenter([&] { logo->repaint(); });
    stepNeedingControlCenter([&] { statusLabel->setText("Searching for settings..."); });
    stepNeedingControlCenter([&] { statusLabel->repaint(); });
    if (m_ending || !cc)
        return;

    // No title for the first category: a very first start, or a damaged index.
    // The later categories' titles are repaired with the rest of the index.
    std::string firstTitle;
    if (store::tryStep([&] { firstTitle = store::ReadCategoryTitle(1); }) && firstTitle.empty())
        createStore();
    store::tryStep([this] { showPerShowLogo(); });
    setUpControlCenter();
    reopenNotesTimer->setEnabled(true);
}

void StartupSplash::createStore() {
    // An empty title file is also what a damaged index leaves behind; the notes
    // still on disk tell that apart from a very first start.
    const bool notesFound = notesOnDiskFrom(1);
    show();
    statusLabel->setText(QString(kProgramTitle) + " is creating settings...");
    reopenNotesTimer->setInterval(2000);
    finishTimer->setInterval(3000);
    raise();
    using namespace store;
    tryStep([] { WriteCategoryTitle(1, DefaultCategoryTitle(1)); });
    tryStep([] { WriteCategoryCount(1); });
    tryStep([] { WriteNoteCount(1, NotesOnDisk(1)); });
    // The settings of a store that lost its index are the user's own.
    if (notesFound && !SettingsFileEmpty())
        return;
    const FirstRunSettingsSet& first = FirstRunSettings();
    tryStep([&] { WriteSetting(Setting::CCWindowState, first.controlCenter.state); });
    tryStep([&] { WriteCCPlace(first.controlCenter.top, first.controlCenter.left); });
    tryStep([&] { WriteCCSize(first.controlCenter.width, first.controlCenter.height); });
    tryStep([&] { WriteListColors(first.listColors); });
    tryStep([&] { WriteDefaultColors(first.newNoteColors); });
    tryStep([&] { WriteOptions(first.options); });
}

void StartupSplash::setUpControlCenter() {
    using namespace store;
    ControlCenter* cc = controlCenter();
    tryStep([cc] { cc->renameCategoryTab(1, title(1)); });

    // The store repairs its index as it does when files arrive while the
    // program runs: what a crash or a sync engine left is listed.
    RepairStoreIndex();
    tryStep([cc] {
        const int count = ListedCategoryCount();
        for (int c = 2; c <= count && c <= kMaxCategories; ++c)
            cc->addCategoryTab(c, title(c));
    });

    tryStep([cc] { cc->ApplyListColors(); });
    tryStep([cc] { cc->ApplyMenus(); });

    tryStep([cc] { platform::setWindowTopTwips(cc, ReadSetting(Setting::CCTop)); });
    tryStep([cc] { platform::setWindowWidthTwips(cc, ReadSetting(Setting::CCWidth)); });
    tryStep([cc] { platform::setWindowLeftTwips(cc, ReadSetting(Setting::CCLeft)); });
    tryStep([cc] { platform::setWindowHeightTwips(cc, ReadSetting(Setting::CCHeight)); });
    placeWhereSeen(cc);

    tryStep([cc] { cc->ApplyToolbar(); });
}

void StartupSplash::onReopenNotesTimer() {
    reopenNotesTimer->setInterval(0);
    if (exitBegun())
        return;
    setStatus("Displaying Dederuv...");
    QCoreApplication::processEvents();

    // A store that cannot be read reopens nothing; the Control Center still shows.
    store::tryStep([this] {
        using namespace store;
        const int categories = ListedCategoryCount();
        for (int c = 1; c <= categories && !exitBegun(); ++c) {
            if (ReadSetting(Setting::RedisplayNotes) == store::Flag::On) {
                // A count above five is damage that the note list reports; only
                // the notes on disk are read, as reading a note's file creates it.
                int notes = ListedNoteCount(c);
                if (notes > kMaxNotesPerCategory)
                    notes = NotesOnDisk(c);
                for (int n = 0; n < notes && !exitBegun(); ++n) {
                    Flag open = Flag::Off;
                    if (!tryStep([&] { open = ReadNoteAttribute({c, n}, NoteRecord::PadOpen); }))
                        continue;
                    if (open != store::Flag::On)
                        continue;
                    OpenNote({c, n});
                    if (ReadSetting(Setting::ShowLogo) == store::Flag::On) {
                        raise();
                        QCoreApplication::processEvents();
                    }
                }
            }
            QCoreApplication::processEvents();
        }
    });
    if (exitBegun())
        return;
    statusLabel->setText("Loading Dederuv Control Center");
    finishTimer->setEnabled(true);
}

void StartupSplash::onFinishTimer() {
    raise();
    finishTimer->setInterval(0);
    if (exitBegun())
        return;
    ControlCenter* cc = controlCenter();
    if (!cc) {
        m_finished = true;
        close();
        return;
    }
    // Selecting the tab may tell of a damaged count, and the program may be
    // told to end while that box is up.
    cc->selectCategory(1);
    if (exitBegun())
        return;
    store::tryStep([cc] {
        platform::setWindowState(
            cc, platform::WindowState(store::ReadSetting(store::Setting::CCWindowState)));
    });
    cc->show();
    // From here on, what another computer changes in the folder shows.
    StartFollowingStore(*cc);
    m_finished = true;
    close();
}

void StartupSplash::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    qDrawWinPanel(&painter, rect(), palette(), false);
}

void StartupSplash::closeEvent(QCloseEvent* event) {
    // The splash window has no close box; a window manager that closes it anyway
    // must not cut the start-up short and leave the program running unseen.
    if (event->spontaneous() && !m_finished) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
    if (ControlCenter* cc = controlCenter())
        cc->LayoutControlCenter();
}
