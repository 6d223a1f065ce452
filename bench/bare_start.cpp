/*
 * Builds a splash window, a main window and one window per note out of plain Qt widgets. The
 * BareStart constructor drives it: the splash goes up first, the main window is built but kept
 * hidden, the note windows are made and shown one by one, and only then does the main window
 * appear and the splash close. Pictures go through picturePath and drawn, which turn an SVG
 * resource into a pixmap. Note windows read their text from the current program folder, so that
 * folder must be set and filled beforehand.
 */
#include "bare_start.h"

#include "store_image.h"

#include "commands/command_map.h"
#include "platform/colors.h"
#include "platform/twips.h"
#include "resources/pictures.h"
#include "store/note_files.h"
#include "store/program_folder.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QSvgRenderer>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <array>

// The static's initialiser runs on the first call only; later calls just join the prefix and the
// name, so "splash.svg" gives ":/dederuv/splash.svg".
QString picturePath(const char* file) {
    // The pictures are compiled into the program's resources library, which
    // registers them the first time it draws one.
    static const bool registered = [] {
        (void)resources::programIcon();
        return true;
    }();
    (void)registered;
    return QStringLiteral(":/dederuv/") + QLatin1String(file);
}

namespace {

// The SVG drawn to fit inside a pixmap of the given size, keeping its shape.
QPixmap drawn(const char* file, QSize size) {
    QSvgRenderer renderer(picturePath(file));
    QPixmap pixmap(size);
    // A new pixmap's contents are undefined, so it is cleared before anything is drawn over it.
    pixmap.fill(Qt::transparent);
    QSizeF fitted = renderer.viewBoxF().size();
    // Scales the view box to the largest size that fits: a 100 by 50 picture in a 32 by 32 pixmap
    // becomes 32 by 16, and the centring below then puts it at (0, 8).
    fitted.scale(QSizeF(size), Qt::KeepAspectRatio);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF((size.width() - fitted.width()) / 2,
                                             (size.height() - fitted.height()) / 2),
                                     fitted));
    return pixmap;
}

std::unique_ptr<QWidget> shownSplash() {
    auto splash = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    splash->setWindowTitle(QStringLiteral("Dederuv"));
    auto* picture = new QLabel(splash.get());
    picture->setGeometry(12, 12, 204, 104);
    // The label's size is the pixmap's size, so the geometry has to be set first.
    picture->setPixmap(drawn("splash.svg", picture->size()));
    auto* version = new QLabel(QStringLiteral("Version 1.0.0"), splash.get());
    version->setAlignment(Qt::AlignCenter);
    QFont bold = version->font();
    bold.setBold(true);
    version->setFont(bold);
    version->setGeometry(0, 124, 229, 13);
    auto* status = new QLabel(QStringLiteral("Starting Dederuv..."), splash.get());
    status->setAlignment(Qt::AlignCenter);
    status->setGeometry(0, 140, 229, 13);
    splash->setFixedSize(229, 159);
    splash->show();
    // Paints at once instead of waiting for the event loop, which does not run while the
    // constructor goes on building the other windows.
    splash->repaint();
    return splash;
}

constexpr std::array<const char*, 10> kToolbarPictures = {
    "tb_new.svg",  "tb_open.svg", "tb_save.svg",   "tb_print.svg", "tb_view.svg",
    "tb_time.svg", "tb_date.svg", "tb_delete.svg", "tb_setup.svg", "tb_rename.svg"};

// The menus, toolbar and central widget all end up as children of the window, so the returned
// pointer owns the whole tree.
std::unique_ptr<QWidget> builtMainWindow(int categories) {
    auto main = std::make_unique<QMainWindow>();
    main->setWindowTitle(QStringLiteral("Dederuv"));
    // Slot 0 stays null: command rows number their menus from 1 to 4, and the titles are shifted
    // by one to match.
    std::array<QMenu*, 5> menus = {nullptr};
    const char* const titles[] = {"&File", "&Edit", "&Setup", "&Help"};
    for (int m = 1; m <= 4; ++m)
        menus[std::size_t(m)] = main->menuBar()->addMenu(QString::fromLatin1(titles[m - 1]));
    for (const CommandRow& row : commandMap()) {
        // Commands without a menu item get no entry.
        if (!row.menu.item)
            continue;
        QMenu* menu = menus[std::size_t(row.menu.menu)];
        if (row.menu.separatorBefore)
            menu->addSeparator();
        menu->addAction(QString::fromLatin1(row.menu.caption));
    }
    auto* toolbar = main->addToolBar(QStringLiteral("Toolbar"));
    toolbar->setIconSize(QSize(32, 32));
    for (const char* file : kToolbarPictures)
        toolbar->addAction(QIcon(drawn(file, QSize(32, 32))), QString());

    auto* client = new QWidget;
    auto* layout = new QVBoxLayout(client);
    auto* tabs = new QTabBar;
    // Categories count from 1, while notes count from 0.
    for (int c = 1; c <= categories; ++c)
        tabs->addTab(QString::fromStdString(bench::categoryTitle(c)));
    layout->addWidget(tabs);
    auto* list = new QListWidget;
    layout->addWidget(list);
    main->setCentralWidget(client);
    main->setGeometry(100, 200, 400, 300);
    return main;
}

} // namespace

BareNoteWindow::BareNoteWindow(store::NoteId id) {
    QFile text(QString::fromStdString(store::storePath(store::noteTextFileName(id))));
    text.open(QIODevice::ReadOnly);
    QByteArray bytes = text.readAll();
    bytes.chop(2); // the file's closing CR LF
    QString note = QString::fromLatin1(bytes);
    note.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Made without a parent; adding it to the layout hands it to this window, which deletes it.
    box = new QPlainTextEdit;
    box->setFrameStyle(QFrame::NoFrame);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(10.0);
    box->setFont(font);
    QPalette colours = box->palette();
    colours.setColor(QPalette::Base, platform::toQColor(0x0080FFFF));
    colours.setColor(QPalette::Text, platform::toQColor(platform::kWindowText));
    box->setPalette(colours);
    box->setPlainText(note);
    layout->addWidget(box);
    auto* status = new QStatusBar;
    status->setSizeGripEnabled(false);
    status->addWidget(new QLabel(QStringLiteral("Settings")));
    // The stretch of 1 gives this label the width that "Settings" leaves over.
    status->addWidget(new QLabel(QStringLiteral("Created on 3/7/97")), 1);
    layout->addWidget(status);
    // Where and how large bench::writeNoteStore puts the note.
    setWindowTitle(QString::fromStdString(bench::noteTitle(id)));
    // In twips before conversion: note 3 of category 2 has its left edge at 150 + 3 * 3600 = 10950
    // and its top at 6600 + 1 * 3000 = 9600.
    setGeometry(platform::toPixelsX(150 + id.note * 3600),
                platform::toPixelsY(6600 + (id.category - 1) * 3000), platform::toPixelsX(3300),
                platform::toPixelsY(2400));
}

BareStart::BareStart(int categories, int notesPerCategory) {
    std::unique_ptr<QWidget> splash = shownSplash();
    m_main = builtMainWindow(categories);
    // Finds the list that builtMainWindow put inside the central widget.
    auto* list = m_main->findChild<QListWidget*>();
    for (int n = 0; n < notesPerCategory; ++n)
        list->addItem(QString::fromStdString(bench::noteTitle({1, n})));
    for (int c = 1; c <= categories; ++c) {
        for (int n = 0; n < notesPerCategory; ++n) {
            // The note windows have no parent, so m_notes alone keeps them alive.
            m_notes.push_back(std::make_unique<BareNoteWindow>(store::NoteId{c, n}));
            m_notes.back()->show();
        }
    }
    m_main->show();
    splash->close();
}

// Members are destroyed in reverse order of declaration, so the note windows go before the main
// window.
BareStart::~BareStart() = default;
