// Run on a screen where a logical pixel is two device pixels: once by Qt's scale
// factor, once on a 192-dpi screen (see CMakeLists.txt).
#include "support/window_test.h"

#include "commands/control_center_access.h"
#include "control_center/about_box.h"
#include "control_center/control_center_window.h"
#include "notes/note_window.h"
#include "notes/open_note.h"
#include "platform/loaded_windows.h"
#include "platform/timer.h"
#include "platform/toolbar.h"
#include "platform/twips.h"
#include "resources/pictures.h"
#include "startup/startup_splash.h"
#include "store/note_files.h"
#include "store/settings.h"
#include "support/control_center_controls.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>

#include <algorithm>
#include <cstdlib>
#include <functional>

using namespace test_support;

namespace Setting = store::Setting;
namespace NoteRecord = store::NoteRecord;
using test_support::StoreImage;

namespace {

// The largest difference of any colour channel between two pictures of one size.
int largestDifference(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (x.size() != y.size())
        return 255;
    int largest = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            largest =
                std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

// The square drawing of `file` with `side` pixels each way, as the file itself gives it.
QImage drawn(const char* file, int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/dederuv/") + QLatin1String(file));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    return image;
}

} // namespace

class HighDpiTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        const QScreen* screen = QGuiApplication::primaryScreen();
        ASSERT_EQ(screen->devicePixelRatio(), 2.0) << "the tests need a screen at twice the pixels";
        ASSERT_EQ(screen->logicalDotsPerInchX(), 96.0);
        platform::setLastFrameMargins({});
    }

    static void runPhasesOf(StartupSplash* splash) {
        ASSERT_TRUE(splash->loadTimer->tickNow());
        ASSERT_TRUE(splash->reopenNotesTimer->tickNow());
        ASSERT_TRUE(splash->finishTimer->tickNow());
        settle();
    }
};

TEST_F(HighDpiTest, TwipsAreLogicalPixels) {
    const struct {
        int twips;
        int pixels;
    } cases[] = {{15, 1}, {3700, 247}, {6345, 423}, {4000, 267}, {2790, 186}};
    for (const auto& c : cases) {
        EXPECT_EQ(platform::toPixelsX(c.twips), c.pixels) << c.twips;
        EXPECT_EQ(platform::toPixelsY(c.twips), c.pixels) << c.twips;
    }
    EXPECT_EQ(platform::toTwipsX(423), 6345);
}

TEST_F(HighDpiTest, ANoteOf3700TwipsOpensAt247LogicalPixels) {
    writeStore(StoreImage()
                   .set(Setting::TrayOnMinimize, 0)
                   .addNotes(1, {"Milk"})
                   .setNoteAttribute({1, 0}, NoteRecord::PadLeft, 1500)
                   .setNoteAttribute({1, 0}, NoteRecord::PadTop, 900)
                   .setNoteAttribute({1, 0}, NoteRecord::PadWidth, 3700)
                   .setNoteAttribute({1, 0}, NoteRecord::PadHeight, 2790));
    runPhasesOf(new StartupSplash);
    OpenNote({1, 0});
    settle();
    NoteWindow* note = platform::loadedWindowsOf<NoteWindow>().value(0);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->frameGeometry(), QRect(100, 60, 247, 186));
    EXPECT_EQ(platform::windowWidthTwips(note), 3700);
    EXPECT_EQ(platform::windowHeightTwips(note), 2790);
}

// A note stored at scale 1 on the right half of this screen lies off the half
// as large screen that twice the scale leaves: it is shown on it, and its files
// keep its place for the next run at scale 1.
TEST_F(HighDpiTest, ANoteMovedOntoTheSmallerScreenKeepsItsPlaceForScaleOne) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const int beyondRight = platform::toTwipsX(screen.right() + 1) + 3000;
    writeStore(StoreImage()
                   .set(Setting::TrayOnMinimize, 0)
                   .addNotes(1, {"Milk"})
                   .setNoteAttribute({1, 0}, NoteRecord::PadLeft, beyondRight)
                   .setNoteAttribute({1, 0}, NoteRecord::PadTop, 900)
                   .setNoteAttribute({1, 0}, NoteRecord::PadOpen, -1));
    runPhasesOf(new StartupSplash);
    NoteWindow* note = platform::loadedWindowsOf<NoteWindow>().value(0);
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(screen.contains(note->frameGeometry()));
    controlCenter()->close();
    settle();
    EXPECT_EQ(storedNoteAttribute({1, 0}, NoteRecord::PadLeft), beyondRight);
    EXPECT_EQ(storedNoteAttribute({1, 0}, NoteRecord::PadTop), 900);
    EXPECT_EQ(storedNoteAttribute({1, 0}, NoteRecord::PadOpen), -1);
}

TEST_F(HighDpiTest, APlaceStoredAtThisScaleComesBackTheSameAtEveryStart) {
    // A left edge between two logical pixels, as one stored at another scale may be.
    writeStore(StoreImage()
                   .set(Setting::TrayOnMinimize, 0)
                   .set(Setting::CCLeft, 1003)
                   .set(Setting::CCTop, 1500)
                   .set(Setting::CCWidth, 6345)
                   .set(Setting::CCHeight, 4000));
    for (int start = 1; start <= 3; ++start) {
        platform::setLastFrameMargins({}); // a new process knows no frame
        runPhasesOf(new StartupSplash);
        ControlCenter* cc = controlCenter();
        ASSERT_NE(cc, nullptr);
        EXPECT_EQ(cc->frameGeometry(), QRect(67, 100, 423, 267)) << "start " << start;
        cc->close();
        settle();
        EXPECT_EQ(storedSetting(Setting::CCLeft), 1003) << "start " << start;
        EXPECT_EQ(storedSetting(Setting::CCTop), 1500) << "start " << start;
        EXPECT_EQ(storedSetting(Setting::CCWidth), 6345) << "start " << start;
        EXPECT_EQ(storedSetting(Setting::CCHeight), 4000) << "start " << start;
    }
}

// Each window sends its icon to the window manager in every size the icon
// offers: a few small ones, each its own drawing of the picture, never the large
// set Qt falls back on for an icon that offers none.
TEST_F(HighDpiTest, WindowIconsOfferAFewSmallSizesEachDrawnFromItsPicture) {
    const struct {
        const char* file;
        QIcon icon;
    } cases[] = {{"dederuv.svg", resources::programIcon()},
                 {"note.svg", resources::noteIcon()},
                 {"new_note.svg", resources::newNoteIcon()},
                 {"tray.svg", resources::trayIcon()}};
    for (const auto& c : cases) {
        const QList<QSize> sizes = c.icon.availableSizes();
        ASSERT_FALSE(sizes.isEmpty()) << c.file;
        for (const QSize& size : sizes) {
            EXPECT_LE(size.width(), 64) << c.file;
            const QPixmap shown = c.icon.pixmap(size, 1.0);
            EXPECT_EQ(shown.size(), size) << c.file;
            EXPECT_LE(largestDifference(shown.toImage(), drawn(c.file, size.width())), 16)
                << c.file << " at " << size.width();
        }
    }
}

TEST_F(HighDpiTest, PicturesAndIconsAreDrawnAtTheScreensPixels) {
    runPhasesOf(new StartupSplash);
    ControlCenter* cc = controlCenter();
    ASSERT_NE(cc, nullptr);
    const struct {
        const char* what;
        QPixmap shown;
        int logicalSide;
        const char* file;
    } cases[] = {
        {"large toolbar image",
         largeToolbar(cc)->buttonAction("Open")->icon().pixmap(QSize(32, 32), 2.0), 32,
         "tb_open.svg"},
        {"small toolbar image",
         smallToolbar(cc)->buttonAction("Delete")->icon().pixmap(QSize(16, 16), 2.0), 16,
         "tb_delete.svg"},
        {"large toolbar button",
         largeToolbar(cc)->buttonAction("Print")->icon().pixmap(QSize(32, 32), 2.0), 32,
         "tb_print.svg"},
        {"tray icon", resources::trayIcon().pixmap(QSize(22, 22), 2.0), 22, "tray.svg"},
        {"window icon", cc->windowIcon().pixmap(QSize(32, 32), 2.0), 32, "dederuv.svg"},
    };
    for (const auto& c : cases) {
        const int device = 2 * c.logicalSide;
        EXPECT_EQ(c.shown.size(), QSize(device, device)) << c.what;
        EXPECT_EQ(c.shown.deviceIndependentSize(), QSizeF(c.logicalSide, c.logicalSide)) << c.what;
        // The drawing at the device pixels, not the logical one enlarged: the two
        // are far apart, and what shows is the first.
        const QImage fine = drawn(c.file, device);
        const QImage enlarged =
            drawn(c.file, c.logicalSide)
                .scaled(device, device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        ASSERT_GT(largestDifference(enlarged, fine), 64) << c.what;
        EXPECT_LE(largestDifference(c.shown.toImage(), fine), 16) << c.what;
    }

    AboutBox about;
    const QPixmap picture = about.logo->pixmap();
    EXPECT_EQ(picture.deviceIndependentSize(), QSizeF(about.logo->size())) << "about picture";
    EXPECT_EQ(picture.size(), about.logo->size() * 2) << "about picture";
}
