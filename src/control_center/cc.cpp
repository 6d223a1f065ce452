/*
 * Builds the main window and keeps its layout, its stored place and its list of titles in step
 * with what happens to it. The constructor creates the controls, and Qt events drive the rest:
 * resizes and state changes run onResize, activation and deactivation store the place, and a tab
 * click refills JotletLB from the store. Distances are computed in twips and turned into pixels
 * for setting. The event handlers wrap the storing in store::tryStep so that they can go on after
 * a failure, and the first close event runs the exit sequence.
 */
#include "cc.h"

#include "control_center/commands.h"
#include "control_center/exit_sequence.h"
#include "notes/auto_save.h"
#include "notes/open_note.h"
#include "platform/colors.h"
#include "platform/loaded_windows.h"
#include "platform/message_box.h"
#include "platform/tab_strip.h"
#include "platform/timer.h"
#include "platform/toolbar.h"
#include "platform/twips.h"
#include "platform/window_state.h"
#include "resources/pictures.h"
#include "store/category_files.h"
#include "store/guarded.h"
#include "store/record_file.h"
#include "store/settings.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QListWidget>
#include <QMenuBar>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLargeToolbarHeight = 630;
constexpr int kSmallToolbarHeight = 390;
// The tab strip starts 3 twips below the large toolbar and right at the small one.
constexpr int kBelowLargeToolbar = 633;
constexpr int kBelowSmallToolbar = 390;
constexpr int kListMargin = 60;

// One entry gives a button to both toolbars. The image numbers count from 1 and differ between the
// two lists: Rename is the 10th image added to LargeIcons but the 6th added to SmallIcons.
struct ToolbarItem {
    const char* key; // nullptr for a separator
    const char* toolTip;
    int largeImage;
    int smallImage;
};

constexpr ToolbarItem kToolbarItems[] = {
    {"Open", "Open", 1, 1},       {"Save", "Save As", 2, 2}, {"Print", "Print", 3, 3},
    {nullptr, nullptr, 0, 0},     {"New", "New", 4, 4},      {"View", "View", 5, 5},
    {"Rename", "Rename", 10, 6},  {nullptr, nullptr, 0, 0},  {"Time", "Time Stamp", 6, 7},
    {"Date", "Date Stamp", 7, 8}, {nullptr, nullptr, 0, 0},  {"Setup", "Setup", 9, 9},
    {"Delete", "Delete", 8, 10},
};

} // namespace

CC::CC(QWidget* parent) : QMainWindow(parent) {
    platform::registerLoadedWindow(this);
    platform::unloadOnClose(this);
    setObjectName("CC");
    setWindowTitle("Dederuv");
    platform::setWindowTag(this, "Dederuv");
    setWindowIcon(resources::programIcon());

    // The tabs, the list and the toolbars are children of this one widget, and buildToolbars reads
    // centralWidget(), so it must be set before that call.
    auto* client = new QWidget(this);
    setCentralWidget(client);

    Category = new platform::TabStrip(client);
    Category->setObjectName("Category");
    Category->addTab(1, "Category 1");

    JotletLB = new QListWidget(client);
    JotletLB->setObjectName("JotletLB");
    JotletLB->setSelectionMode(QAbstractItemView::ExtendedSelection);
    JotletLB->setUniformItemSizes(true);
    // The list and the tab strip are siblings, so the list has to be raised to lie in front of the
    // strip.
    JotletLB->raise();

    buildToolbars();
    buildMenus();

    AutoSaveTimer = new platform::Timer(this);
    AutoSaveTimer->setObjectName("AutoSaveTimer");
    AutoSaveTimer->setInterval(10000);
    AutoSaveTimer->setEnabled(false);

    connect(AutoSaveTimer, &platform::Timer::tick, this, [this] { RunAutoSaveTick(this); });
    connect(TBLarge, &platform::Toolbar::buttonClicked, this, &RunToolbarButton);
    connect(TBSmall, &platform::Toolbar::buttonClicked, this, &RunToolbarButton);
    connect(Category, &platform::TabStrip::clicked, this, &CC::onTabClicked);
    connect(JotletLB, &QListWidget::itemDoubleClicked, this, &CC::onListDoubleClicked);

    // The window is still hidden here, so onResize returns at once and this starting size is not
    // stored over the user's own.
    platform::setWindowRectTwips(this, 0, 0, 6210, 2670);
}

CC::~CC() = default;

void CC::buildToolbars() {
    using resources::ToolbarImage;
    const ToolbarImage images[] = {ToolbarImage::Open,  ToolbarImage::Save,   ToolbarImage::Print,
                                   ToolbarImage::New,   ToolbarImage::View,   ToolbarImage::Time,
                                   ToolbarImage::Date,  ToolbarImage::Delete, ToolbarImage::Setup,
                                   ToolbarImage::Rename};
    // Index i pairs a key with its picture in images, so both arrays must keep the same order and
    // match the loop's count of ten.
    const char* const largeKeys[] = {"Open", "Save", "Print",  "New",   "View",
                                     "Time", "Date", "Delete", "Setup", "Rename"};
    // The small images follow the toolbar's own order rather than the large list's.
    const ToolbarImage smallOrder[] = {
        ToolbarImage::Open,  ToolbarImage::Save,   ToolbarImage::Print, ToolbarImage::New,
        ToolbarImage::View,  ToolbarImage::Rename, ToolbarImage::Time,  ToolbarImage::Date,
        ToolbarImage::Setup, ToolbarImage::Delete};
    for (int i = 0; i < 10; ++i) {
        LargeIcons.add(resources::toolbarImage(images[i], 32), largeKeys[i]);
        SmallIcons.add(resources::toolbarImage(smallOrder[i], 16));
    }

    QWidget* client = centralWidget();
    TBLarge = new platform::Toolbar(32, client);
    TBLarge->setObjectName("TBLarge");
    TBSmall = new platform::Toolbar(16, client);
    TBSmall->setObjectName("TBSmall");
    for (const ToolbarItem& item : kToolbarItems) {
        if (!item.key) {
            TBLarge->addSeparatorItem();
            TBSmall->addSeparatorItem();
            continue;
        }
        TBLarge->addButton(item.key, item.toolTip, LargeIcons.image(item.largeImage));
        TBSmall->addButton(item.key, item.toolTip, SmallIcons.image(item.smallImage));
    }
    // Both start hidden; LayoutControlCenter later takes its offset from the one that is shown.
    TBLarge->hide();
    TBSmall->hide();
}

void CC::buildMenus() {
    File = menuBar()->addMenu("&File");
    File->setObjectName("File");
    mnuFNew = File->addAction("New", this, [] { RunNewCommand(); });
    mnuFNew->setObjectName("mnuFNew");
    mnuFNew->setShortcut(QKeySequence("Ctrl+N"));
    mnuFSeperator = File->addSeparator();
    mnuFSeperator->setObjectName("mnuFSeperator");
    mnuFExit = File->addAction("&Exit", this, [] { RunExitCommand(); });
    mnuFExit->setObjectName("mnuFExit");
    mnuEdit = menuBar()->addMenu("&Edit");
    mnuEdit->setObjectName("mnuEdit");
    mnuFSetup = menuBar()->addMenu("&Setup");
    mnuFSetup->setObjectName("mnuFSetup");
    mnuFHelp = menuBar()->addMenu("&Help");
    mnuFHelp->setObjectName("mnuFHelp");
    // Only ever shown as a pop-up menu, never in the bar.
    Popup = new QMenu("&Popup", this);
    Popup->setObjectName("Popup");
}

// A menu is hidden through its action in the bar. The bar is then shown only if at least one of
// its actions is still visible, so showing one menu again also brings back the bar.
void CC::setMenuShown(QMenu* menu, bool shown) {
    menu->menuAction()->setVisible(shown);
    const auto actions = menuBar()->actions();
    const bool any = std::any_of(actions.begin(), actions.end(),
                                 [](const QAction* a) { return a->isVisible(); });
    menuBar()->setVisible(any);
}

int CC::CurrentCategory() const {
    const int selected = Category->selectedIndex();
    return selected >= 1 ? selected : 1;
}

// Insets the list by 60 twips on each side of the strip's client area, so 120 come off each
// dimension. With a client height of 100 the result is -20 and neither height nor width is set;
// with a height of 300 and a width of 100 the height becomes 180 and the old width stays.
void CC::FitNoteList() {
    const QRect client = Category->clientRect();
    const int top = platform::toTwipsY(client.top()) + kListMargin;
    const int left = platform::toTwipsX(client.left()) + kListMargin;
    const int height = platform::toTwipsY(client.height()) - 2 * kListMargin;
    const int width = platform::toTwipsX(client.width()) - 2 * kListMargin;
    // In a window too small for the list the steps stop at the first size that
    // cannot be set: the place changes, the size keeps what it can.
    QRect list = JotletLB->geometry();
    list.moveTo(platform::toPixelsX(left), platform::toPixelsY(top));
    if (height >= 0) {
        list.setHeight(platform::toPixelsY(height));
        if (width >= 0)
            list.setWidth(platform::toPixelsX(width));
    }
    JotletLB->setGeometry(list);
}

void CC::LayoutControlCenter() {
    alignToolbars();
    // isVisibleTo ignores whether the window itself is on the screen, so the choice also works
    // before the first show. With both toolbars hidden the small one's offset is used.
    const platform::Toolbar* shown = TBLarge->isVisibleTo(this) ? TBLarge : TBSmall;
    const int offset = shown == TBLarge ? kBelowLargeToolbar : kBelowSmallToolbar;
    const int innerWidth = platform::toTwipsX(centralWidget()->width());
    const int innerHeight = platform::toTwipsY(centralWidget()->height());
    // The absolute value keeps the height from going negative: an inner height of 500 under the
    // large toolbar gives 133, not -133.
    platform::setWidgetRectTwips(Category, platform::toTwipsX(shown->x()),
                                 platform::toTwipsY(shown->y()) + offset, innerWidth,
                                 std::abs(innerHeight - offset));
    FitNoteList();
}

void CC::alignToolbars() {
    const int width = centralWidget()->width();
    TBLarge->setGeometry(0, 0, width, platform::toPixelsY(kLargeToolbarHeight));
    TBSmall->setGeometry(0, 0, width, platform::toPixelsY(kSmallToolbarHeight));
}

int CC::state() const {
    return platform::windowState(this);
}

// In any state but 0 only the state is written, so the place and size last stored for the normal
// window stay untouched. In state 0 the place, the state and the size are all written.
void CC::StoreControlCenterPlace() {
    const int current = state();
    if (current != 0) {
        store::WriteSetting(store::Setting::CCWindowState, std::int16_t(current));
        return;
    }
    store::WriteCCPlace(store::toInt16Record(platform::windowTopTwips(this)),
                        store::toInt16Record(platform::windowLeftTwips(this)));
    store::WriteSetting(store::Setting::CCWindowState, 0);
    store::WriteCCSize(store::toInt16Record(platform::windowWidthTwips(this)),
                       store::toInt16Record(platform::windowHeightTwips(this)));
}

void CC::onActivate() {
    if (!isVisible() || state() == 1)
        return;
    store::tryStep([this] { StoreControlCenterPlace(); });
    FitNoteList();
}

void CC::onDeactivate() {
    if (!isVisible())
        return;
    store::tryStep([this] { StoreControlCenterPlace(); });
}

void CC::onResize() {
    if (!isVisible())
        return;
    // State 1 only stores, as a minimised window needs no layout. In state 2 the storing comes
    // before the layout, so tryStep has to hold back a failure there, or the tabs and the list
    // would keep their old size.
    switch (state()) {
    case 1:
        store::tryStep([this] { StoreControlCenterPlace(); });
        break;
    case 2:
        store::tryStep([this] { StoreControlCenterPlace(); });
        LayoutControlCenter();
        break;
    default:
        LayoutControlCenter();
        store::tryStep([this] { StoreControlCenterPlace(); });
        break;
    }
}

void CC::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            onActivate();
        else
            onDeactivate();
    } else if (event->type() == QEvent::WindowStateChange) {
        // Minimising resizes nothing, so no resize event tells of it.
        onResize();
    }
}

void CC::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    onResize();
}

void CC::closeEvent(QCloseEvent* event) {
    if (m_exiting) {
        event->accept();
        return;
    }
    // Set before the exit sequence runs, so that a further close event arriving during it is
    // accepted at once and does not start the sequence again.
    m_exiting = true;
    event->accept();
    runExitSequence(this);
}

void CC::onTabClicked() {
    const int c = CurrentCategory();
    const int n = store::ReadNoteCount(c);

    // The modeless dialogs that write into the current category follow the tab.
    for (QWidget* window : platform::loadedWindows()) {
        // The dialogs are recognised by caption alone, so these strings must match their window
        // titles exactly.
        const QString caption = window->windowTitle();
        if (caption != "Writing Jotlet..." && caption != "Opening text file...")
            continue;
        if (auto* box = window->findChild<QComboBox*>("CategoryList"))
            box->setCurrentText(QString::fromStdString(store::ReadCategoryTitle(c)));
    }

    JotletLB->clear();
    if (n == 0)
        return;
    // A count above the limit is taken as damaged: it is reset to 0 and the user is told, while
    // the list, already cleared, stays empty.
    if (n > store::kMaxNotesPerCategory) {
        store::tryStep([c] { store::WriteNoteCount(c, 0); });
        platform::messageBox("An error occured while reading category titles.\r\n"
                             "Please select Ok to continue.",
                             windowTitle(), platform::Buttons::Ok, platform::Icon::None);
        return;
    }
    for (int k = 0; k < n; ++k) {
        std::string title;
        // A failed read costs only that title: tryStep returns false and the loop goes on with the
        // next note.
        if (!store::tryStep([&] { title = store::ReadNoteTitle(c, k); }))
            continue;
        if (!title.empty())
            JotletLB->addItem(QString::fromStdString(title));
    }
    FitNoteList();
}

void CC::onListDoubleClicked() {
    // The current row is -1 when the list has no current item, and then nothing is opened.
    const int index = JotletLB->currentRow();
    if (index < 0)
        return;
    OpenNote(CurrentCategory(), index);
}
