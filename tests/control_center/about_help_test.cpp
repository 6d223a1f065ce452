#include "support/modal_dialogs.h"
#include "support/window_test.h"

#include "commands/command_map.h"
#include "control_center/about_box.h"
#include "control_center/control_center_commands.h"
#include "control_center/control_center_window.h"
#include "control_center/help_contents.h"
#include "platform/twips.h"
#include "support/control_center_controls.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QTest>
#include <QWindow>

using namespace test_support;

namespace {

// The Control Center's own commands as start-up registers them, on a shown
// Control Center; New answered by a counter, to see whether input reaches it.
class AboutHelpTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        writeStore(test_support::StoreImage());
        m_cc = new ControlCenterWindow;
        registerControlCenterCommands(*m_cc);
        registerCommand(Command::New, [this] { ++m_newRuns; });
        platform::setWindowRectTwips(m_cc, {1200, 900, 6345, 4000});
        m_cc->show();
        m_cc->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_cc));
    }

    // Ctrl+N typed at the Control Center through the window system, as a person
    // types it: a modal box in front must swallow it.
    void typeCtrlNAtTheControlCenter() const {
        // Aimed at the window handle and not at the widget: keys sent straight to a widget skip
        // the check for a modal window in front, and the test would then prove nothing.
        QTest::keyClick(m_cc->windowHandle(), Qt::Key_N, Qt::ControlModifier);
        settle();
    }

    // The message shows the path with the platform's own separators, so the expected text is built
    // the same way.
    QString helpFile() const { return QDir::toNativeSeparators(path("Dederuv.html")); }

    ControlCenterWindow* m_cc = nullptr;
    int m_newRuns = 0;
};

// Values copied out of the About box while it is open, so that they can be compared after it has
// closed.
struct SeenAbout {
    QString caption;
    QString version;
    QPoint centre;
    QSize sizeTwips;
    QRect picture;
    bool pictureDrawn = false;
    bool modal = false;
    Qt::WindowFlags flags;
    // Starts at -1, which cannot be mistaken for the expected 0 if it is never filled in.
    int newRunsWhileOpen = -1;
};

TEST_F(AboutHelpTest, TheAboutBoxShowsCentredWithTheVersionEachTimeAndBlocksTheControlCenter) {
    std::vector<SeenAbout> seen;
    for (int time = 0; time < 2; ++time) {
        test_support::whenModalShows<AboutBox>([&](AboutBox* about) {
            SeenAbout s;
            s.caption = about->windowTitle();
            s.version = about->versionLabel->text();
            s.centre = about->frameGeometry().center();
            s.sizeTwips = {platform::windowWidthTwips(about), platform::windowHeightTwips(about)};
            s.picture = about->logo->geometry();
            s.pictureDrawn = !about->logo->pixmap().isNull();
            s.modal = about->isModal();
            s.flags = about->windowFlags();
            typeCtrlNAtTheControlCenter();
            s.newRunsWhileOpen = m_newRuns;
            seen.push_back(s);
            // The user drags it away before closing it; the next one is centred again.
            about->move(5, 5);
            about->close();
        });
        runCommand(Command::About);
        settle();
    }

    ASSERT_EQ(seen.size(), 2u);
    const QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
    for (const SeenAbout& s : seen) {
        EXPECT_EQ(s.caption, "About Dederuv...");
        EXPECT_EQ(s.version, "1.0.0");
        EXPECT_LE((s.centre - screenCentre).manhattanLength(), 2)
            << s.centre.x() << "," << s.centre.y();
        EXPECT_EQ(s.sizeTwips, QSize(3180, 2400));
        EXPECT_EQ(s.picture, QRect(platform::toPixelsX(60), platform::toPixelsY(60),
                                   platform::toPixelsX(3060), platform::toPixelsY(1560)));
        EXPECT_TRUE(s.pictureDrawn);
        EXPECT_TRUE(s.modal);
        EXPECT_FALSE(s.flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(s.flags & Qt::WindowCloseButtonHint);
        EXPECT_EQ(s.newRunsWhileOpen, 0);
    }
    // Closed, the box lets the same key through again.
    m_cc->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_cc));
    typeCtrlNAtTheControlCenter();
    EXPECT_EQ(m_newRuns, 1);
}

TEST_F(AboutHelpTest, TheAboutBoxHasNoButtons) {
    int buttons = -1;
    test_support::whenModalShows<AboutBox>([&](AboutBox* about) {
        buttons = int(about->findChildren<QAbstractButton*>().size());
        about->close();
    });
    menuItem(m_cc, "mnuAbout")->trigger();
    EXPECT_EQ(buttons, 0);
}

// Contents opens the help page beside the executable; when it cannot, a box says
// where the page should be.
TEST_F(AboutHelpTest, ContentsOpensTheHelpPageOrSaysWhereItShouldBe) {
    // The last two flags differ when no viewer starts: the page is still handed over for opening,
    // so opened is true, and a message follows all the same.
    const struct {
        const char* name;
        bool fileThere;
        bool viewerStarts;
        bool opened;
        const char* message; // the start of the box's text, or nullptr for no box
    } cases[] = {
        {"file there, viewer starts", true, true, true, nullptr},
        {"file missing", false, true, false, "Dederuv cannot find its help file."},
        {"no viewer for it", true, false, true, "Nothing on this desktop could open"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears away the page left by the case before, so that "file missing" really starts
        // without one.
        QFile::remove(path("Dederuv.html"));
        if (c.fileThere) {
            // The file is closed at the end of this block, so the page is complete on disk before
            // the menu item is triggered.
            QFile page(path("Dederuv.html"));
            ASSERT_TRUE(page.open(QIODevice::WriteOnly));
            page.write("<html><body>Help</body></html>");
        }
        m_viewer.setViewerStarts(c.viewerStarts);
        m_boxes.clear();
        // The viewer's list grows over all cases; remembering its length lets mid() pick out what
        // this case added.
        const auto openedBefore = m_viewer.opened().size();

        menuItem(m_cc, "mnuContents")->trigger();
        settle();

        const QList<QUrl> opened = m_viewer.opened().mid(openedBefore);
        EXPECT_EQ(opened.size(), c.opened ? 1 : 0);
        // The size was checked without stopping the test, so an empty list has to be kept away
        // from front().
        if (c.opened && !opened.isEmpty()) {
            EXPECT_EQ(opened.front(), QUrl::fromLocalFile(path("Dederuv.html")));
        }
        if (!c.message) {
            EXPECT_EQ(m_boxes.count(), 0);
            // A case without a message has no box to read, so the checks on the last box are
            // skipped.
            continue;
        }
        ASSERT_EQ(m_boxes.count(), 1);
        EXPECT_TRUE(m_boxes.last().text.startsWith(c.message)) << m_boxes.last().text.toStdString();
        // The start tells which message it is; the end must be the full path on a line of its own,
        // in both failing cases.
        EXPECT_TRUE(m_boxes.last().text.endsWith("\n" + helpFile()))
            << m_boxes.last().text.toStdString();
        EXPECT_EQ(m_boxes.last().title, "Dederuv");
        EXPECT_EQ(m_boxes.last().icon, platform::Icon::Exclamation);
    }
}

// An installed copy runs from <prefix>/lib/dederuv and finds the page in
// <prefix>/share/dederuv; a page beside the executable wins wherever it is, and a
// folder of another name keeps the page beside it.
TEST_F(AboutHelpTest, ContentsFindsTheInstalledHelpPageUnderShare) {
    const struct {
        const char* name;
        const char* executableFolder;
        const char* pageAt; // where the page is, or nullptr for nowhere
        const char* expected;
        bool opened; // or a box names where the page should be
    } cases[] = {
        {"installed", "usr/lib/dederuv", "usr/share/dederuv", "usr/share/dederuv", true},
        {"installed, page missing", "usr/lib/dederuv", nullptr, "usr/share/dederuv", false},
        {"installed with the page beside", "usr/lib/dederuv", "usr/lib/dederuv", "usr/lib/dederuv",
         true},
        {"a copy of its own", "copy/lib/notes", "copy/share/dederuv", "copy/lib/notes", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString root = path(QString("layout-%1").arg(&c - cases));
        ASSERT_TRUE(QDir().mkpath(root + "/" + c.executableFolder));
        if (c.pageAt) {
            ASSERT_TRUE(QDir().mkpath(root + "/" + c.pageAt));
            QFile page(root + "/" + c.pageAt + "/Dederuv.html");
            ASSERT_TRUE(page.open(QIODevice::WriteOnly));
            page.write("<html><body>Help</body></html>");
        }
        setHelpFolder(root + "/" + c.executableFolder);
        m_boxes.clear();
        const auto openedBefore = m_viewer.opened().size();

        menuItem(m_cc, "mnuContents")->trigger();
        settle();
        setHelpFolder({});

        const QString expected = root + "/" + c.expected + "/Dederuv.html";
        const QList<QUrl> opened = m_viewer.opened().mid(openedBefore);
        if (c.opened) {
            ASSERT_EQ(opened.size(), 1);
            EXPECT_EQ(opened.front(), QUrl::fromLocalFile(expected));
            EXPECT_EQ(m_boxes.count(), 0);
        } else {
            EXPECT_EQ(opened.size(), 0);
            ASSERT_EQ(m_boxes.count(), 1);
            EXPECT_TRUE(m_boxes.last().text.endsWith("\n" + QDir::toNativeSeparators(expected)))
                << m_boxes.last().text.toStdString();
        }
    }
}

} // namespace
