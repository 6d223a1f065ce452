/*
 * Checks how note windows and their stored files keep in step through opening, saving, auto-saving
 * and closing. A test usually writes notes with addNote(), opens them by {category, number}, where
 * categories count from 1 and notes from 0, and lets events run with settle(). It then acts on the
 * window found through pads() and reads the files back with the stored...() helpers. Saves come by
 * three ways that differ in what they write: the window's own save, the auto-save tick and the
 * close. Window places are compared in twips, the unit of the files.
 */
#include "notes_fixture.h"

#include "control_center/control_center_window.h"
#include "notes/auto_save.h"
#include "notes/note_window.h"
#include "notes/open_note.h"
#include "platform/colors.h"
#include "platform/loaded_windows.h"
#include "platform/status_bar.h"
#include "platform/tab_strip.h"
#include "platform/text_box.h"
#include "platform/timer.h"
#include "platform/twips.h"
#include "platform/window_state.h"
#include "store/note_files.h"
#include "store/settings.h"
#include "support/control_center_controls.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QTest>
#include <QTextCursor>
#include <filesystem>
#include <functional>

using namespace test_support;

namespace NoteRecord = store::NoteRecord;
namespace Setting = store::Setting;
using test_support::StoredNote;

using OpenSaveTest = NotesTest;

TEST_F(OpenSaveTest, OpenNoteBuildsTheWindowFromTheStore) {
    // The look differs from the fixture's defaults for new notes (bold 9.75-point DejaVu Sans, not
    // italic), so a window that took the defaults instead of the stored values would fail the
    // checks below.
    const StoredNote note{.title = "Groceries",
                          .text = "milk\r\neggs",
                          .top = 1500,
                          .left = 3000,
                          .width = 4500,
                          .height = 3000,
                          .backColor = 0x0080FFFF,
                          .foreColor = 0x00000080,
                          .fontName = "DejaVu Serif",
                          .fontSize = 12.0f,
                          .bold = false,
                          .italic = true,
                          .statusText = "Created on 3/7/97"};
    addNote(1, note);
    categoryTabs(m_cc)->selectTab(1);
    OpenNote({1, 0});
    settle();
    // An assertion that ends the test is needed here, because first() must not be called on an
    // empty list. Other tests guard their pads().first() in the same way.
    ASSERT_EQ(pads().size(), 1);
    NoteWindow* pad = pads().first();
    EXPECT_EQ(pad->windowTitle(), "Groceries");
    EXPECT_EQ(pad->textBox->text(), "milk\r\neggs");
    EXPECT_EQ(pad->categoryLabel->text(), "1");
    EXPECT_EQ(pad->noteNumberLabel->text(), "0");
    EXPECT_EQ(platform::windowTopTwips(pad), note.top);
    EXPECT_EQ(platform::windowLeftTwips(pad), note.left);
    EXPECT_EQ(platform::windowWidthTwips(pad), note.width);
    EXPECT_EQ(platform::windowHeightTwips(pad), note.height);
    EXPECT_EQ(platform::backColor(pad->textBox), note.backColor);
    EXPECT_EQ(platform::foreColor(pad->textBox), note.foreColor);
    EXPECT_EQ(pad->fontName(), "DejaVu Serif");
    EXPECT_FLOAT_EQ(pad->fontSize(), 12.0f);
    EXPECT_FALSE(pad->fontBold());
    EXPECT_TRUE(pad->fontItalic());
    EXPECT_EQ(pad->statusBar->panelText(1), "Settings...");
    EXPECT_EQ(pad->statusBar->panelText(2), "Created on 3/7/97");
    // Showing it activated it: the note is saved as open and selected in the list.
    EXPECT_EQ(storedNoteAttribute({1, 0}, NoteRecord::PadOpen), -1);
    ASSERT_EQ(noteList(m_cc)->count(), 1);
    EXPECT_TRUE(noteList(m_cc)->item(0)->isSelected());
}

// The text file is deleted between the two calls to OpenNote(). A window built again from the
// files would come up without "stored text", so finding that text, with one window loaded, shows
// that the first window was kept and only restored.
TEST_F(OpenSaveTest, OpeningAnOpenNoteRestoresItsWindowInsteadOfASecond) {
    addNote(1, {.title = "Groceries", .text = "stored text"});
    OpenNote({1, 0});
    settle();
    NoteWindow* pad = pads().first();
    platform::setWindowState(pad, platform::WindowState::Minimized);
    settle();
    std::filesystem::remove(path("Pad1.0").toStdString()); // only the title is read again
    OpenNote({1, 0});
    settle();
    EXPECT_EQ(pads().size(), 1);
    EXPECT_EQ(platform::windowState(pad), platform::WindowState::Normal);
    EXPECT_EQ(pad->textBox->text(), "stored text");
}

TEST_F(OpenSaveTest, MinimisedAndMaximisedSavesKeepTheStoredPlace) {
    const StoredNote note{
        .title = "Groceries", .top = 1500, .left = 3000, .width = 4500, .height = 3000};
    addNote(1, note);
    OpenNote({1, 0});
    settle();
    NoteWindow* pad = pads().first();
    // Both states run on one note. Each pass ends with the note reopened and set back to normal,
    // which is the condition the next pass starts from.
    for (const platform::WindowState state :
         {platform::WindowState::Minimized, platform::WindowState::Maximized}) {
        platform::setWindowState(pad, state);
        settle();
        closeAsUser(pad); // any save goes the same way; closing is the last one
        const test_support::StoreImage store = stored();
        // The files hold the state as a number. Other tests here expect 0 for normal, 1 for
        // minimised and 2 for maximised. The number also labels the failures below, to tell the
        // two passes apart.
        const int stateRecord = platform::storedWindowState(state);
        EXPECT_EQ(store.noteAttribute({1, 0}, NoteRecord::PadTop), note.top) << stateRecord;
        EXPECT_EQ(store.noteAttribute({1, 0}, NoteRecord::PadLeft), note.left) << stateRecord;
        EXPECT_EQ(store.noteAttribute({1, 0}, NoteRecord::PadWidth), note.width) << stateRecord;
        EXPECT_EQ(store.noteAttribute({1, 0}, NoteRecord::PadHeight), note.height) << stateRecord;
        EXPECT_EQ(store.noteAttribute({1, 0}, NoteRecord::PadWindowState), stateRecord);
        OpenNote({1, 0});
        settle();
        // The window closed above is done with, so the pointer has to be fetched again before it
        // is used.
        pad = pads().first();
        EXPECT_EQ(platform::windowState(pad), state) << "reopens in its stored state";
        // Leaving the minimised or maximised state must bring out the stored 4500 by 3000 twips,
        // so the reopened window has to have taken in its normal size as well as its state.
        platform::setWindowState(pad, platform::WindowState::Normal);
        settle();
        EXPECT_EQ(platform::windowWidthTwips(pad), note.width);
        EXPECT_EQ(platform::windowHeightTwips(pad), note.height);
    }
}

// A note stored without a size would open a window that is never drawn, and one
// stored off every screen (a monitor that is gone, a resolution that shrank) one
// that cannot be reached: it opens at a new note's size, or moved onto the
// screen with its own size. Its next save stores where it is.
TEST_F(OpenSaveTest, ANoteOpensWhereItCanBeSeen) {
    // The expected places are worked out from the primary screen, so the table holds at different
    // resolutions. It takes the available area to begin at 0, 0, since right and bottom also serve
    // as the width and height of the largest window that fits.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // QRect::right() is the last column inside the rectangle, one less than the edge: for a screen
    // 800 pixels wide from 0 it gives 799, and adding 1 gives the edge at 800. The same goes for
    // bottom().
    const int right = platform::toTwipsX(screen.right() + 1);
    const int bottom = platform::toTwipsY(screen.bottom() + 1);
    struct Place {
        int left, top, width, height;
    };
    // Fields a case leaves out come from StoredNote, which here means left 3000, top 1500, width
    // 4500 and height 3000. One bad dimension replaces both: width 0 gives 3700 by 3700, not 3700
    // by 3000. A note too far right is moved until its right edge meets the screen's, so its left
    // becomes right - 4500. That also happens when 1500 twips of it would still show. An oversized
    // note is cut down on screen but stays 32767 by 32767 in its files.
    const struct {
        const char* name;
        StoredNote note;
        Place shown;
        // What its files hold after a save: a size that cannot be shown is
        // repaired, a place is kept for the screen it was on.
        Place kept;
    } cases[] = {
        {"width 0", {.width = 0}, {3000, 1500, 3700, 3700}, {3000, 1500, 3700, 3700}},
        {"height -1", {.height = -1}, {3000, 1500, 3700, 3700}, {3000, 1500, 3700, 3700}},
        {"width -32768", {.width = -32768}, {3000, 1500, 3700, 3700}, {3000, 1500, 3700, 3700}},
        {"far right", {.left = 32767}, {right - 4500, 1500, 4500, 3000}, {32767, 1500, 4500, 3000}},
        {"far below", {.top = 32767}, {3000, bottom - 3000, 4500, 3000}, {3000, 32767, 4500, 3000}},
        {"negative",
         {.top = -5000, .left = -32768},
         {0, 0, 4500, 3000},
         {-32768, -5000, 4500, 3000}},
        {"mostly off the right edge",
         {.left = right - 1500},
         {right - 4500, 1500, 4500, 3000},
         {right - 1500, 1500, 4500, 3000}},
        {"larger than the screen",
         {.top = 0, .left = 0, .width = 32767, .height = 32767},
         {0, 0, right, bottom},
         {0, 0, 32767, 32767}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is note 0 of category 1 anew.
        changeStore([](test_support::StoreImage& s) { s.setNoteCount(1, 0); });
        addNote(1, c.note);
        OpenNote({1, 0});
        settle();
        ASSERT_EQ(pads().size(), 1);
        NoteWindow* pad = pads().first();
        EXPECT_EQ(platform::windowLeftTwips(pad), c.shown.left);
        EXPECT_EQ(platform::windowTopTwips(pad), c.shown.top);
        EXPECT_EQ(platform::windowWidthTwips(pad), c.shown.width);
        EXPECT_EQ(platform::windowHeightTwips(pad), c.shown.height);
        // This save follows no move or resize by the user, so the files are expected to hold the
        // "kept" values and not the place shown.
        ASSERT_TRUE(pad->saveNote(store::kShowAgain));
        EXPECT_EQ(storedNoteAttribute({1, 0}, NoteRecord::PadLeft), c.kept.left);
        EXPECT_EQ(storedNoteAttribute({1, 0}, NoteRecord::PadTop), c.kept.top);
        EXPECT_EQ(storedNoteAttribute({1, 0}, NoteRecord::PadWidth), c.kept.width);
        EXPECT_EQ(storedNoteAttribute({1, 0}, NoteRecord::PadHeight), c.kept.height);
        // Deleting the window, unlike close(), sends it no close event. It has to be gone before
        // the next case, which expects exactly one note window.
        delete pad;
        settle();
    }
}

// Moved onto the screen only to be seen, a note keeps its place in its files
// through every save (the auto-save's too) until the user moves or resizes it;
// from then on it is stored where it is.
TEST_F(OpenSaveTest, ANoteMovedOntoTheScreenKeepsItsStoredPlaceUntilTheUserMovesIt) {
    // Either act alone must release the stored place. After a mere resize, the left and top are
    // stored from the window too, although the user changed only its size.
    const struct {
        const char* name;
        std::function<void(NoteWindow*)> byTheUser;
    } cases[] = {
        {"moved", [](NoteWindow* pad) { pad->move(pad->pos() - QPoint(40, 30)); }},
        {"resized", [](NoteWindow* pad) { pad->resize(pad->size() + QSize(20, 10)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        changeStore(
            [](test_support::StoreImage& s) { s.setNoteCount(1, 0).set(Setting::AutoSave, -1); });
        addNote(1, {.top = 1500, .left = 32767});
        OpenNote({1, 0});
        settle();
        ASSERT_EQ(pads().size(), 1);
        NoteWindow* pad = pads().first();
        // The stored left of 32767 must really have been off the screen. If the window had opened
        // there unmoved, the checks that the files keep 32767 would prove nothing.
        ASSERT_LT(platform::windowLeftTwips(pad), 32767);
        ASSERT_TRUE(pad->saveNote(store::kShowAgain));
        EXPECT_EQ(storedNoteAttribute({1, 0}, NoteRecord::PadLeft), 32767);
        // AutoSave was set to -1 above so that this keystroke marks the note and starts the timer.
        // The tick is then set off by hand, without waiting out the interval.
        QTest::keyClicks(pad->textBox, "x");
        ASSERT_TRUE(autoSaveTimer(m_cc)->tickNow());
        // The typed letter in the file proves that the tick wrote this note. Without that, an
        // unchanged left could just mean that nothing was saved.
        EXPECT_TRUE(storedNoteText({1, 0}).contains('x'));
        EXPECT_EQ(storedNoteAttribute({1, 0}, NoteRecord::PadLeft), 32767);

        c.byTheUser(pad);
        ASSERT_TRUE(pad->saveNote(store::kShowAgain));
        EXPECT_EQ(storedNoteAttribute({1, 0}, NoteRecord::PadLeft), platform::windowLeftTwips(pad));
        EXPECT_EQ(storedNoteAttribute({1, 0}, NoteRecord::PadTop), platform::windowTopTwips(pad));
        EXPECT_EQ(storedNoteAttribute({1, 0}, NoteRecord::PadWidth),
                  platform::windowWidthTwips(pad));
        EXPECT_EQ(storedNoteAttribute({1, 0}, NoteRecord::PadHeight),
                  platform::windowHeightTwips(pad));
        // The comparison with the window above would also hold if both were still 32767, so this
        // makes sure that the stored left did change.
        EXPECT_LT(storedNoteAttribute({1, 0}, NoteRecord::PadLeft), 32767);
        delete pad;
        settle();
    }
}

TEST_F(OpenSaveTest, MinimisingANoteStoresItMinimisedAtOnce) {
    const StoredNote note{.title = "Groceries", .top = 1500, .left = 3000};
    addNote(1, note);
    OpenNote({1, 0});
    settle();
    NoteWindow* pad = pads().first();
    ASSERT_EQ(storedNoteAttribute({1, 0}, NoteRecord::PadWindowState), 0);
    // No settle() follows: the state must be in the files by the time this call returns, not after
    // later events. The left and top stay those of the normal window.
    platform::setWindowState(pad, platform::WindowState::Minimized);
    EXPECT_EQ(storedNoteAttribute({1, 0}, NoteRecord::PadWindowState), 1);
    EXPECT_EQ(storedNoteAttribute({1, 0}, NoteRecord::PadLeft), note.left);
    EXPECT_EQ(storedNoteAttribute({1, 0}, NoteRecord::PadTop), note.top);
}

TEST_F(OpenSaveTest, NoteWithoutATextFileStillOpensAndGetsOneBack) {
    const StoredNote note{.title = "Groceries", .width = 4500, .statusText = "Created on 3/7/97"};
    addNote(1, note);
    // Note {1, 0} has two files, "Pad1.0" for its text and "1.0" for its attributes. Only the text
    // goes, so the status text and the width must still load. The empty text expected at the end
    // is what opening the note puts back.
    std::filesystem::remove(path("Pad1.0").toStdString());
    OpenNote({1, 0});
    settle();
    ASSERT_EQ(pads().size(), 1);
    EXPECT_EQ(pads().first()->statusBar->panelText(2), "Created on 3/7/97");
    EXPECT_EQ(platform::windowWidthTwips(pads().first()), note.width);
    EXPECT_EQ(storedNoteText({1, 0}), "");
}

TEST_F(OpenSaveTest, UserCloseStoresClosedAndProgramCloseStoresOpen) {
    addNote(1, {.title = "Groceries"});
    addNote(1, {.title = "Errands"});
    OpenNote({1, 0});
    OpenNote({1, 1});
    settle();
    ASSERT_EQ(pads().size(), 2);
    // Qt marks a close that comes from the window system as spontaneous, which one made by calling
    // close() is not. The two must be stored differently: 0 for the note the user closed, -1 for
    // the one the program closed. Once the first window has gone, first() on the next line is
    // Errands.
    closeAsUser(pads().first());
    pads().first()->close();
    settle();
    EXPECT_EQ(storedNoteAttribute({1, 0}, NoteRecord::PadOpen), 0);
    EXPECT_EQ(storedNoteAttribute({1, 1}, NoteRecord::PadOpen), -1);
}

TEST_F(OpenSaveTest, TypingMarksTheWindowAndStartsTheAutoSave) {
    addNote(1, {.title = "Groceries"});
    OpenNote({1, 0});
    settle();
    NoteWindow* pad = pads().first();
    // The mark and the timer are cleared so that what the checks find comes from the keystrokes
    // alone. The label reads "Needed" on an unmarked window and "SaveMe!" on a marked one.
    pad->setUnsaved(false);
    autoSaveTimer(m_cc)->setEnabled(false);

    setAutoSave(false);
    // With auto-save off, typing neither marks the window nor starts the timer, so the label still
    // reads "Needed" although the text has changed.
    QTest::keyClicks(pad->textBox, "x");
    EXPECT_EQ(pad->unsavedLabel->text(), "Needed");
    EXPECT_FALSE(autoSaveTimer(m_cc)->enabled());

    setAutoSave(true); // read afresh at the next keystroke
    QTest::keyClicks(pad->textBox, "y");
    EXPECT_EQ(pad->unsavedLabel->text(), "SaveMe!");
    EXPECT_TRUE(autoSaveTimer(m_cc)->isRunning());
    // The interval is in milliseconds, so the tick is due ten seconds on.
    EXPECT_EQ(autoSaveTimer(m_cc)->interval(), 10000);
}

TEST_F(OpenSaveTest, AutoSaveWritesMarkedWindowsOnly) {
    addNote(1, {.title = "Marked", .text = "stored"});
    addNote(1, {.title = "Unmarked", .text = "stored"});
    addNote(2, {.title = "Retitled", .text = "stored"});
    OpenNote({1, 0});
    OpenNote({1, 1});
    OpenNote({2, 0});
    settle();
    ASSERT_EQ(pads().size(), 3);
    // pads() gives load order, which is the order of the OpenNote() calls above.
    NoteWindow* marked = pads()[0];
    NoteWindow* unmarked = pads()[1];
    NoteWindow* retitled = pads()[2];
    marked->textBox->setText("typed in marked");
    unmarked->textBox->setText("typed in unmarked");
    // This window's text now differs from its file but carries no mark. The tick must leave it
    // alone, which shows that it goes by the mark and not by comparing texts.
    unmarked->setUnsaved(false);
    retitled->textBox->setText("typed in retitled");
    // Retitling changes the caption; the store catches up at the window's next save.
    retitled->setWindowTitle("New title");
    ASSERT_EQ(retitled->unsavedLabel->text(), "SaveMe!");
    // The rectangle is given as left, top, width, height, so the tick is expected to store 1800 as
    // the top and 2400 as the left of the Control Center.
    platform::setWindowRectTwips(m_cc, {2400, 1800, 6345, 4000});
    settle();

    ASSERT_TRUE(autoSaveTimer(m_cc)->tickNow());

    EXPECT_EQ(storedNoteText({1, 0}), "typed in marked");
    EXPECT_EQ(marked->unsavedLabel->text(), "Needed");
    EXPECT_EQ(storedNoteText({1, 1}), "stored");
    // The retitled window is marked, but its caption no longer matches the stored title, so the
    // tick passes it over: the file keeps its text and the window its mark. The timer stops all
    // the same, unlike after a write that failed.
    EXPECT_EQ(storedNoteText({2, 0}), "stored");
    EXPECT_EQ(retitled->unsavedLabel->text(), "SaveMe!");
    EXPECT_FALSE(autoSaveTimer(m_cc)->enabled());
    EXPECT_EQ(storedSetting(Setting::CCTop), 1800);
    EXPECT_EQ(storedSetting(Setting::CCLeft), 2400);
}

TEST_F(OpenSaveTest, AutoSaveKeepsTheStoredFontAndTitle) {
    addNote(1, {.title = "Groceries",
                .fontName = "DejaVu Serif",
                .fontSize = 12.0f,
                .statusText = "Created on 3/7/97"});
    OpenNote({1, 0});
    settle();
    NoteWindow* pad = pads().first();
    // The font is changed in the window only. A tick writes the new text but leaves the stored
    // font, caption and status text as they are, whereas saveNote() does store a changed font.
    pad->setFontName("DejaVu Sans Mono");
    pad->setFontSize(20.0f);
    pad->textBox->setText("typed");
    RunAutoSaveTick(*m_cc);
    const test_support::StoreImage store = stored();
    EXPECT_EQ(store.noteAttribute({1, 0}, NoteRecord::PadFontName), "DejaVu Serif");
    EXPECT_EQ(store.noteAttribute({1, 0}, NoteRecord::PadFontSize), 12.0f);
    EXPECT_EQ(store.noteAttribute({1, 0}, NoteRecord::PadCaption), "Groceries");
    EXPECT_EQ(store.noteAttribute({1, 0}, NoteRecord::PadStatusText), "Created on 3/7/97");
    EXPECT_EQ(store.noteText({1, 0}), "typed");
}

// Both saves hand the store the document's own text, whose line breaks are
// Unicode separators; the file must still get CR LF and one byte a character.
// Both saves, the window's own and the auto-save's, write CR LF breaks and the
// text's form: Windows-1252 where it holds every character, the mark and UTF-8
// where it does not.
TEST_F(OpenSaveTest, SavesWriteLineBreaksAsCrLfInTheTextsStoredForm) {
    struct Case {
        const char* typed;
        QByteArray stored;
    };
    // In the first case every character has a Windows-1252 byte, such as E9 for the accented e and
    // 80 for the euro sign. The emoji in the second has none, so the whole text turns to UTF-8
    // behind the mark EF BB BF, and the same e takes two bytes, C3 A9. The literals are split
    // because a hex escape takes in every hex digit after it: "\x80" followed by 5 would read as
    // \x805.
    const Case cases[] = {
        {"caf\xC3\xA9 \xE2\x82\xAC"
         "5\r\n\r\n\xE2\x80\x9Cline\xE2\x80\x9D",
         "caf\xE9 \x80"
         "5\r\n\r\n\x93line\x94\r\nafter shift+enter"},
        {"caf\xC3\xA9\r\n\xF0\x9F\x98\x80", "\xEF\xBB\xBF"
                                            "caf\xC3\xA9\r\n\xF0\x9F\x98\x80\r\nafter shift+enter"},
    };
    addNote(1, {.title = "Groceries"});
    OpenNote({1, 0});
    settle();
    NoteWindow* pad = pads().first();
    for (const Case& c : cases) {
        pad->textBox->setText(QString::fromUtf8(c.typed));
        QTextCursor cursor = pad->textBox->textCursor();
        cursor.movePosition(QTextCursor::End);
        // Shift+Enter puts a line separator inside a paragraph where Enter starts a new one. It is
        // inserted directly here so that both kinds of break are in the text, and both must come
        // out as CR LF.
        cursor.insertText(QString(QChar::LineSeparator) + "after shift+enter");

        pad->writeNote(store::kShowAgain);
        EXPECT_EQ(storedNoteText({1, 0}), c.stored);

        // Without its text file the note cannot pass the second check on what writeNote() left
        // there. The window must still be marked at this point, since the tick writes only marked
        // windows.
        std::filesystem::remove(path("Pad1.0").toStdString());
        ASSERT_EQ(pad->unsavedLabel->text(), "SaveMe!");
        RunAutoSaveTick(*m_cc);
        EXPECT_EQ(storedNoteText({1, 0}), c.stored);
    }
}

TEST_F(OpenSaveTest, ActivatingANoteMovesTheControlCenterToIt) {
    addNote(1, {.title = "Groceries"});
    addNote(2, {.title = "Garden"});
    addNote(2, {.title = "Roses"});
    // The fixture left category 1 selected, so opening a note of category 2 has to switch the tab,
    // fill the list and select the second row.
    OpenNote({2, 1});
    settle();
    EXPECT_EQ(m_cc->CurrentCategory(), 2);
    ASSERT_EQ(noteList(m_cc)->count(), 2);
    EXPECT_FALSE(noteList(m_cc)->item(0)->isSelected());
    EXPECT_TRUE(noteList(m_cc)->item(1)->isSelected());

    // A maximised note is saved on activation but leaves the list alone.
    NoteWindow* roses = pads().first();
    platform::setWindowState(roses, platform::WindowState::Maximized);
    categoryTabs(m_cc)->selectTab(1);
    // A window that is already active gets no new activation, so the Control Center is made active
    // first. Its tab is on category 1, and must still be there after the maximised note of
    // category 2 is activated.
    m_cc->activateWindow();
    QApplication::setActiveWindow(m_cc);
    settle();
    QApplication::setActiveWindow(roses);
    settle();
    EXPECT_EQ(storedNoteAttribute({2, 1}, NoteRecord::PadWindowState), 2); // saved as maximised
    EXPECT_EQ(m_cc->CurrentCategory(), 1);
}

TEST_F(OpenSaveTest, TextBoxFillsTheWindowAboveTheStatusBar) {
    addNote(1, {.title = "Groceries"});
    OpenNote({1, 0});
    settle();
    NoteWindow* pad = pads().first();
    pad->resize(300, 200);
    settle();
    EXPECT_EQ(pad->textBox->geometry(), QRect(0, 0, 300, 200 - pad->statusBar->height()));
    // Ten pixels is meant to be less than the status bar's height. The box then gets the absolute
    // difference: with a bar of 22 pixels, 10 - 22 gives a height of 12.
    pad->resize(300, 10);
    settle();
    EXPECT_EQ(pad->textBox->height(), std::abs(pad->height() - pad->statusBar->height()));
}

TEST_F(OpenSaveTest, FindOpenNoteMatchesTitleNumberAndCategoryExactly) {
    addNote(1, {.title = "Groceries"});
    addNote(1, {.title = "Errands"});
    OpenNote({1, 0});
    OpenNote({1, 1});
    settle();
    NoteWindow* first = FindOpenNote("Groceries", {1, 0});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, pads().first());
    EXPECT_EQ(FindOpenNote("Errands", {1, 1}), pads().last());
    // Title, number and category must all agree. Each of these calls gets one of them wrong: the
    // case of the title, then the number, then the category. {1, 1} is open as well, but under
    // another title, so it does not match.
    EXPECT_EQ(FindOpenNote("groceries", {1, 0}), nullptr);
    EXPECT_EQ(FindOpenNote("Groceries", {1, 1}), nullptr);
    EXPECT_EQ(FindOpenNote("Groceries", {2, 0}), nullptr);
    first->setUnsaved(false);
    EXPECT_EQ(first->unsavedLabel->text(), "Needed");
    // FindUnsavedNote() asks for the mark on top of the same match, so the window found above is
    // not returned until it is marked again.
    EXPECT_EQ(FindUnsavedNote("Groceries", {1, 0}), nullptr);
    first->setUnsaved(true);
    EXPECT_EQ(first->unsavedLabel->text(), "SaveMe!");
    EXPECT_EQ(FindUnsavedNote("Groceries", {1, 0}), first);
}

// The labels follow the window's identity and mark in one direction only. After they are
// overwritten by hand, noteId(), isUnsaved() and both find functions must still answer from what
// the window itself holds, {2, 5} and unmarked.
TEST_F(OpenSaveTest, HiddenLabelsShowTheWindowsStateAndAreNeverReadBack) {
    addNote(1, {.title = "Groceries"});
    OpenNote({1, 0});
    settle();
    NoteWindow* pad = FindOpenNote("Groceries", {1, 0});
    ASSERT_NE(pad, nullptr);
    pad->setUnsaved(false);
    pad->setNoteIdentity({2, 5});
    EXPECT_EQ(pad->categoryLabel->text(), "2");
    EXPECT_EQ(pad->noteNumberLabel->text(), "5");
    // Text put into the labels by hand changes neither the note nor the mark.
    pad->categoryLabel->setText("1");
    pad->noteNumberLabel->setText("0");
    pad->unsavedLabel->setText("SaveMe!");
    EXPECT_EQ(pad->noteId(), (store::NoteId{2, 5}));
    EXPECT_FALSE(pad->isUnsaved());
    EXPECT_EQ(FindOpenNote("Groceries", {1, 0}), nullptr);
    EXPECT_EQ(FindOpenNote("Groceries", {2, 5}), pad);
    EXPECT_EQ(FindUnsavedNote("Groceries", {2, 5}), nullptr);
    // Its own note again, which it writes as it closes.
    pad->setNoteIdentity({1, 0});
}

TEST_F(OpenSaveTest, DoubleClickingATitleOpensItsNoteOnce) {
    addNote(1, {.title = "Groceries"});
    addNote(1, {.title = "Errands"});
    categoryTabs(m_cc)->selectTab(1);
    QListWidget* list = noteList(m_cc);
    // visualItemRect() is in the coordinates of the list's viewport, so the mouse events below go
    // to the viewport and not to the list.
    const QPoint second = list->visualItemRect(list->item(1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second);
    settle();
    ASSERT_EQ(pads().size(), 1);
    EXPECT_EQ(pads().first()->windowTitle(), "Errands");
    // A second double-click on the same title must find the window already open and not load
    // another.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second);
    settle();
    EXPECT_EQ(pads().size(), 1);
}

TEST_F(OpenSaveTest, NoteTakesThirtyThousandCharacters) {
    // The text is one character short of the limit, so of the two keys typed at the end "b" is
    // taken as the 30000th character and "c" is dropped.
    addNote(1, {.title = "Long", .text = QByteArray(29999, 'a')});
    OpenNote({1, 0});
    settle();
    NoteWindow* pad = pads().first();
    pad->textBox->moveCursor(QTextCursor::End);
    QTest::keyClicks(pad->textBox, "bc");
    EXPECT_EQ(pad->textBox->text(), QString(29999, 'a') + "b");
}

TEST_F(OpenSaveTest, AutoSaveThatCannotWriteANoteKeepsItMarkedAndTriesAgain) {
    addNote(1, {.title = "Groceries"});
    addNote(1, {.title = "Errands"});
    OpenNote({1, 0});
    OpenNote({1, 1});
    settle();
    NoteWindow* groceries = pads()[0];
    NoteWindow* errands = pads()[1];
    groceries->textBox->setText("typed");
    errands->textBox->setText("typed too");
    // The stored font name's length is past the end of its record.
    changeStore([](test_support::StoreImage& store) {
        store.setTextLength(test_support::noteAttributeRecord({1, 0}, NoteRecord::PadFontName), 99);
    });

    RunAutoSaveTick(*m_cc);

    // One note that fails does not end the tick: Errands is still written and unmarked. Groceries
    // keeps its mark and the timer goes on running, so a later tick tries it again.
    EXPECT_EQ(groceries->unsavedLabel->text(), "SaveMe!");
    EXPECT_TRUE(autoSaveTimer(m_cc)->isRunning());
    EXPECT_EQ(errands->unsavedLabel->text(), "Needed");
    EXPECT_EQ(storedNoteText({1, 1}), "typed too");
}

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file, so a comparison
// cannot tell the two apart.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Counts the events of one type that reach a widget, for as long as it lives.
class EventCounter : public QObject {
public:
    // Qt drops an event filter when the filter object is destroyed, so counting stops at the end
    // of the counter's scope without any removal.
    EventCounter(QObject* watched, QEvent::Type type) : m_type(type) {
        watched->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == m_type)
            ++count;
        // Returning false passes the event on, so the watched widget still reacts to it as it
        // would without the counter.
        return false;
    }

private:
    QEvent::Type m_type;
};

} // namespace

// A save that finds the files holding what it would write leaves them as they
// are; any change made in the window since they were read reaches them. Each
// case changes one thing and saves.
TEST_F(OpenSaveTest, ASaveWritesEveryChangeAndLeavesUnchangedFilesAlone) {
    using test_support::StoreImage;
    // change acts on the open window between two saves, and check then looks in the store for that
    // one change.
    struct Case {
        const char* what;
        std::function<void(NoteWindow*)> change;
        std::function<void(const StoreImage&)> check;
    };
    const std::vector<Case> cases = {
        {"nothing", [](NoteWindow*) {}, [](const StoreImage&) {}},
        {"text",
         [](NoteWindow* pad) {
             QTextCursor cursor = pad->textBox->textCursor();
             cursor.movePosition(QTextCursor::End);
             cursor.insertText("!");
         },
         [](const StoreImage& s) {
             EXPECT_EQ(s.noteText({1, 0}), "milk\r\neggs!");
         }},
        {"font", [](NoteWindow* pad) { pad->setFontParts({.points = 14.0f, .bold = true}); },
         [](const StoreImage& s) {
             EXPECT_FLOAT_EQ(s.noteAttribute({1, 0}, NoteRecord::PadFontSize), 14.0f);
             EXPECT_EQ(s.noteAttribute({1, 0}, NoteRecord::PadFontBold), -1);
         }},
        {"colour", [](NoteWindow* pad) { platform::setBackColor(pad->textBox, 0x00C0FFC0); },
         [](const StoreImage& s) {
             EXPECT_EQ(s.noteAttribute({1, 0}, NoteRecord::PadBackColor), 0x00C0FFC0u);
         }},
        {"caption", [](NoteWindow* pad) { pad->setWindowTitle("Shopping"); },
         [](const StoreImage& s) {
             EXPECT_EQ(s.noteAttribute({1, 0}, NoteRecord::PadCaption), "Shopping");
         }},
        {"place", [](NoteWindow* pad) { platform::setWindowLeftTwips(pad, 4500); },
         [](const StoreImage& s) {
             EXPECT_EQ(s.noteAttribute({1, 0}, NoteRecord::PadLeft), 4500);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        addNote(1, {.title = "Groceries", .text = "milk\r\neggs"});
        OpenNote({1, 0});
        settle();
        ASSERT_EQ(pads().size(), 1);
        NoteWindow* pad = pads().first();
        // The bytes are taken after a first save because the files written by the fixture need not
        // match what the window writes. From here on a difference can only come from the change.
        ASSERT_TRUE(pad->saveNote(store::kShowAgain)); // the files now hold the window
        const QByteArray attributes = fileBytes(path("1.0"));
        const QByteArray text = fileBytes(path("Pad1.0"));
        c.change(pad);
        ASSERT_TRUE(pad->saveNote(store::kShowAgain));
        c.check(stored());
        // A changed text shows in "Pad1.0" and the other changes in "1.0", so a difference in
        // either file counts as a write.
        const bool written =
            fileBytes(path("1.0")) != attributes || fileBytes(path("Pad1.0")) != text;
        // The name is wrapped in a string_view to compare its characters, since comparing two char
        // pointers would compare addresses.
        EXPECT_EQ(written, std::string_view(c.what) != "nothing");
        pad->close();
        settle();
    }
}

// A font's parts come in one change of the text box's font, every change of it
// laying the text out again; a size of no points keeps the size the box has.
TEST_F(OpenSaveTest, FontPartsComeInOneChange) {
    addNote(1, {.title = "Groceries"});
    OpenNote({1, 0});
    settle();
    NoteWindow* pad = pads().first();
    // Each case's parts are made as it runs: the compiler would take the optionals
    // of a table built at once for uninitialised.
    struct Case {
        std::function<NoteWindow::FontParts()> parts;
        QString family;
        float points;
        bool bold;
        bool italic;
    };
    // The stored note's font is italic; the parts not given stay as they are.
    const std::vector<Case> cases = {
        {[] {
             return NoteWindow::FontParts{.name = "DejaVu Sans Mono", .points = 9.0f, .bold = true};
         },
         "DejaVu Sans Mono", 9.0f, true, true},
        {[] { return NoteWindow::FontParts{.points = 0.0f, .italic = false}; }, "DejaVu Sans Mono",
         9.0f, true, false},
        {[] { return NoteWindow::FontParts{.name = "DejaVu Serif"}; }, "DejaVu Serif", 9.0f, true,
         false},
        {[] { return NoteWindow::FontParts{.points = -3.0f}; }, "DejaVu Serif", 9.0f, true, false},
    };
    for (const Case& c : cases) {
        // A new counter for each case starts from 0. The limit is at most one change and not
        // exactly one, because the last case leaves the font as it was.
        const EventCounter fontChanges(pad->textBox, QEvent::FontChange);
        pad->setFontParts(c.parts());
        EXPECT_EQ(pad->fontName(), c.family);
        EXPECT_FLOAT_EQ(pad->fontSize(), c.points);
        EXPECT_EQ(pad->fontBold(), c.bold);
        EXPECT_EQ(pad->fontItalic(), c.italic);
        EXPECT_LE(fontChanges.count, 1) << c.family.toStdString();
    }
    // All four parts of a stored font at once: one change.
    const EventCounter fontChanges(pad->textBox, QEvent::FontChange);
    // Name, size and bold all differ from what the last case left, so setting the parts one by one
    // would count three changes here.
    pad->setFontParts({.name = "DejaVu Sans", .points = 11.0f, .bold = false, .italic = false});
    EXPECT_EQ(fontChanges.count, 1);
}
