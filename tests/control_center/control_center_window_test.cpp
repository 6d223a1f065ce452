/*
 * Drives a Control Center window over a small note store and compares what it lists, lays out and
 * writes back with fixed expectations. The fixture writes the store first, then a test may damage
 * it through changeStore or by removing note files, and only then makes the window. From there
 * control runs through the tab strip: selecting a tab fills the list from that category, and the
 * tests read the result from the list widget, from the message boxes caught in m_boxes, or from
 * the store itself. Sizes are given in twips and converted to pixels for the widgets, and settle()
 * is called after window changes before their effect is checked.
 */
#include "support/window_test.h"

#include "commands/command_map.h"
#include "control_center/control_center_window.h"
#include "notes/new_note_dialog.h"
#include "notes/note_commands.h"
#include "notes/note_window.h"
#include "platform/loaded_windows.h"
#include "platform/tab_strip.h"
#include "platform/toolbar.h"
#include "platform/twips.h"
#include "platform/window_state.h"
#include "resources/pictures.h"
#include "store/note_salvage.h"
#include "store/settings.h"
#include "support/control_center_controls.h"
#include "support/qt_print.h"

#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QTest>

#include <functional>

using namespace test_support;

namespace Setting = store::Setting;
using test_support::StoreImage;

// Fixture with two categories: the first has two notes and a count of 3, the second has the single
// note Garden. Notes are addressed as {category, index}, with categories starting at 1 and indexes
// at 0, so Call Ann is {1, 1} and Garden is {2, 0}.
class CCTest : public WindowTest {
protected:
    // The base set-up has to run before the store is written. Tests that need other contents
    // change this image afterwards and must do so before they make their window.
    void SetUp() override {
        WindowTest::SetUp();
        writeStore(StoreImage()
                       .set(Setting::CCTop, kTop)
                       .set(Setting::CCLeft, kLeft)
                       .set(Setting::CCWidth, kWidth)
                       .set(Setting::CCHeight, kHeight)
                       // Minimising keeps the window on the screen.
                       .set(Setting::TrayOnMinimize, 0)
                       .addCategory("Home")
                       .addNotes(1, {"Milk", "Call Ann"})
                       // A third note is counted, but neither its title nor its files are there.
                       .setNoteCount(1, 3)
                       .addNotes(2, {"Garden"}));
    }

    // Returns a window at the known place with the large toolbar visible. Tests that make several
    // windows delete the old one at the end of a pass, so that only one is reading and writing the
    // store.
    ControlCenterWindow* shownControlCenter() {
        auto* cc = new ControlCenterWindow;
        // The second tab is added by hand and gets the number of the category it shows, which is
        // what selectTab(2) relies on.
        categoryTabs(cc)->addTab(2, "Home");
        largeToolbar(cc)->show();
        // The rectangle is left, top, width, height, while the settings are written top first;
        // swapping the two would put the window at 900, 1200 instead of 1200, 900.
        platform::setWindowRectTwips(cc, {kLeft, kTop, kWidth, kHeight});
        cc->show();
        settle();
        return cc;
    }

    // Gives the row texts from top to bottom, so comparing with a QStringList checks the order as
    // well as the contents.
    QStringList listed(const ControlCenterWindow* cc) const {
        QStringList items;
        for (int i = 0; i < noteList(cc)->count(); ++i)
            items << noteList(cc)->item(i)->text();
        return items;
    }

    // Resizes the window so that its inner (client) area has the given size.
    static void setInnerSizeTwips(ControlCenterWindow* cc, int width, int height) {
        // The outer window is larger than its central widget by a fixed amount, so that difference
        // is added to the wanted inner size before resizing.
        const QSize frame = cc->size() - cc->centralWidget()->size();
        cc->resize(platform::toPixelsX(width) + frame.width(),
                   platform::toPixelsY(height) + frame.height());
        settle();
        // Reading the size back proves that the resize was granted in full. The sizes must be
        // whole pixels to survive the round trip: at 96 dpi a pixel is 15 twips, so 6000 becomes
        // 400 pixels and 6000 again.
        ASSERT_EQ(platform::toTwipsX(cc->centralWidget()->width()), width);
        ASSERT_EQ(platform::toTwipsY(cc->centralWidget()->height()), height);
    }

    // Keeps exactly one of the two toolbars shown. It does not lay the window out; callers do that
    // with LayoutControlCenter afterwards.
    static void showToolbar(ControlCenterWindow* cc, bool large) {
        largeToolbar(cc)->setVisible(large);
        smallToolbar(cc)->setVisible(!large);
    }

    // Place of the test window in twips, used both for the stored settings and for the window
    // itself, so the two agree from the start.
    static constexpr int kTop = 900;
    static constexpr int kLeft = 1200;
    static constexpr int kWidth = 6345;
    static constexpr int kHeight = 4000;
};

// Category 1 counts three notes but lists two. That gap alone must not be reported as damage,
// hence the check for no message box.
TEST_F(CCTest, SelectingATabListsItsNamedNotes) {
    ControlCenterWindow* cc = shownControlCenter();
    categoryTabs(cc)->selectTab(1);
    EXPECT_EQ(listed(cc), (QStringList{"Milk", "Call Ann"})); // the empty title is not listed
    categoryTabs(cc)->selectTab(2);
    EXPECT_EQ(cc->CurrentCategory(), 2);
    EXPECT_EQ(listed(cc), (QStringList{"Garden"}));
    EXPECT_EQ(m_boxes.count(), 0);
}

// The damage is told once; the notes still on disk are then counted again and
// listed, so that none is hidden and no new note is written over one.
TEST_F(CCTest, DamagedNoteCountIsResetWithOneMessageAndTheNotesOnDiskCountedAgain) {
    // The expected list also gives the expected repaired count: one row means a stored count of 1,
    // an empty list a count of 0.
    const struct {
        const char* name;
        bool noteOnDisk;
        QStringList listed;
    } cases[] = {
        {"a note on disk", true, {"Garden"}},
        {"no note on disk", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The damage is made anew in each pass, because the window of the pass before has already
        // written a corrected count.
        changeStore([](StoreImage& store) { store.setNoteCount(2, 6); });
        if (!c.noteOnDisk)
            QFile::remove(path(test_support::noteTextFileName({2, 0})));
        // Without this the message of the first pass would still be counted in the second.
        m_boxes.clear();
        ControlCenterWindow* cc = shownControlCenter();
        categoryTabs(cc)->selectTab(2);
        EXPECT_EQ(listed(cc), c.listed);
        // Stops here if there was no message, since last() needs at least one entry.
        ASSERT_EQ(m_boxes.count(), 1);
        EXPECT_EQ(m_boxes.last().text, "An error occured while reading category titles.\r\n"
                                       "Please select Ok to continue.");
        EXPECT_EQ(m_boxes.last().title, "Dederuv");
        EXPECT_EQ(storedNoteCount(2), c.listed.size());

        // Leaving the tab and coming back reads the category again. The message count stays at 1
        // because the corrected count is now in the store.
        categoryTabs(cc)->selectTab(1);
        categoryTabs(cc)->selectTab(2);
        EXPECT_EQ(listed(cc), c.listed);
        EXPECT_EQ(m_boxes.count(), 1);
        delete cc;
        settle();
    }
}

// A note whose entry in the title file was lost keeps its place in the list,
// under the title its own attribute file holds, and the entry is written again so
// that opening the note finds it.
TEST_F(CCTest, ANoteOnDiskWhoseTitleWasLostIsListedUnderItsOwn) {
    // The cases follow the order in which a title is looked for: the title entry, then the caption
    // in the note's attributes, and last the fixed untitled text.
    const struct {
        const char* name;
        std::function<void(StoreImage&)> damage;
        QByteArray listedAs;
    } cases[] = {
        {"an empty title",
         [](StoreImage& s) {
             s.setNoteTitle({1, 1}, "");
         },
         "Call Ann"},
        {"a title whose length field is too large",
         [](StoreImage& s) {
             // The title's text is left alone and only its length field is spoiled, so an unusable
             // entry must be treated like an empty one.
             s.setTextLength(test_support::noteTitleRecord({1, 1}), 99);
         },
         "Call Ann"},
        {"an empty title and an empty caption",
         [](StoreImage& s) {
             s.setNoteTitle({1, 1}, "");
             // With the title alone emptied the caption would still supply Call Ann; both must be
             // empty to reach kUntitledNote.
             s.setNoteAttribute({1, 1}, store::NoteRecord::PadCaption, "");
         },
         store::kUntitledNote},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Title and caption are put back before the damage, so that a case does not depend on what
        // an earlier one, or the window's own rewriting, left in the store.
        changeStore([&c](StoreImage& store) {
            store.setNoteTitle({1, 1}, "Call Ann");
            store.setNoteAttribute({1, 1}, store::NoteRecord::PadCaption, "Call Ann");
            c.damage(store);
        });
        ControlCenterWindow* cc = shownControlCenter();
        categoryTabs(cc)->selectTab(1);
        EXPECT_EQ(listed(cc), (QStringList{"Milk", QString::fromLatin1(c.listedAs)}));
        EXPECT_EQ(storedNoteTitle({1, 1}), c.listedAs);
        // Recovering a title must not change the count: it stays 3, including the third note that
        // cannot be listed.
        EXPECT_EQ(storedNoteCount(1), 3);
        EXPECT_EQ(m_boxes.count(), 0);
        delete cc;
        settle();
    }
}

// The tab strip starts 633 twips down under the large toolbar (3 below its 630) and
// 390 under the small one, and takes the rest of the inner area; the list sits
// 60 twips inside the tab strip's client area on every side.
TEST_F(CCTest, LayoutPutsTheTabStripUnderTheShownToolbar) {
    // The heights are what remains of an inner height of 3000: 3000 - 633 = 2367 and 3000 - 390 =
    // 2610.
    const struct {
        bool largeToolbar;
        int top;
        int height;
    } cases[] = {{true, 633, 2367}, {false, 390, 2610}};
    ControlCenterWindow* cc = shownControlCenter();
    setInnerSizeTwips(cc, 6000, 3000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.largeToolbar ? "large toolbar" : "small toolbar");
        showToolbar(cc, c.largeToolbar);
        // Called directly, so the result does not depend on whether switching toolbars starts a
        // layout by itself.
        cc->LayoutControlCenter();
        EXPECT_EQ(categoryTabs(cc)->x(), 0);
        EXPECT_EQ(categoryTabs(cc)->y(), platform::toPixelsY(c.top));
        EXPECT_EQ(categoryTabs(cc)->width(), platform::toPixelsX(6000));
        EXPECT_EQ(categoryTabs(cc)->height(), platform::toPixelsY(c.height));

        const QRect client = categoryTabs(cc)->clientRect();
        const QRect list = noteList(cc)->geometry();
        ASSERT_GT(list.height(), 0);
        EXPECT_EQ(platform::toTwipsX(list.left() - client.left()), 60);
        EXPECT_EQ(platform::toTwipsY(list.top() - client.top()), 60);
        // QRect::right() and bottom() name the last pixel inside the rectangle, one less than left
        // + width or top + height. Both rectangles are measured that way, so the one cancels out
        // in the difference.
        EXPECT_EQ(platform::toTwipsX(client.right() - list.right()), 60);
        EXPECT_EQ(platform::toTwipsY(client.bottom() - list.bottom()), 60);
    }
}

// A window shorter than the offset gives the tab strip the height by which it is
// short: the absolute value of inner height - offset.
TEST_F(CCTest, TabStripBelowAShortWindowTakesTheAbsoluteHeight) {
    // Worked through, 495 - 633 = -138 gives a height of 138, and 300 - 390 = -90 gives 90. The
    // top stays at the full offset, so the strip then begins below the inner area.
    const struct {
        bool largeToolbar;
        int innerHeight;
        int top;
        int height;
    } cases[] = {{true, 495, 633, 138}, {false, 300, 390, 90}};
    ControlCenterWindow* cc = shownControlCenter();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.largeToolbar ? "large toolbar" : "small toolbar");
        showToolbar(cc, c.largeToolbar);
        setInnerSizeTwips(cc, 6000, c.innerHeight);
        cc->LayoutControlCenter();
        EXPECT_EQ(categoryTabs(cc)->y(), platform::toPixelsY(c.top));
        EXPECT_EQ(categoryTabs(cc)->height(), platform::toPixelsY(c.height));
    }
}

// The window is never shown here; resizing and activation must leave the whole store as it was,
// not just the place settings.
TEST_F(CCTest, HiddenWindowStoresNothing) {
    auto* cc = new ControlCenterWindow;
    platform::setWindowRectTwips(cc, {3000, 3000, 5000, 3000});
    const StoreImage before = stored();
    cc->resize(500, 400);
    // The event is sent by hand because a hidden window is not activated by the desktop.
    QEvent activation(QEvent::ActivationChange);
    QCoreApplication::sendEvent(cc, &activation);
    settle();
    EXPECT_EQ(stored(), before);
}

TEST_F(CCTest, NormalWindowStoresItsPlaceMinimisedAndMaximisedOnlyTheState) {
    ControlCenterWindow* cc = shownControlCenter();
    platform::setWindowRectTwips(cc, {1500, 750, 6000, 4500});
    settle();
    cc->StoreControlCenterPlace();
    EXPECT_EQ(storedSetting(Setting::CCTop), 750);
    EXPECT_EQ(storedSetting(Setting::CCLeft), 1500);
    EXPECT_EQ(storedSetting(Setting::CCWindowState), 0);
    EXPECT_EQ(storedSetting(Setting::CCWidth), 6000);
    EXPECT_EQ(storedSetting(Setting::CCHeight), 4500);

    // The place is not stored explicitly in this loop: the change of state must itself write the
    // new state, while the four place values keep those of the normal window.
    for (const platform::WindowState state :
         {platform::WindowState::Minimized, platform::WindowState::Maximized}) {
        platform::setWindowState(cc, state);
        settle();
        const StoreImage store = stored();
        const int stateRecord = platform::storedWindowState(state);
        EXPECT_EQ(store.setting(Setting::CCWindowState), stateRecord);
        EXPECT_EQ(store.setting(Setting::CCTop), 750) << stateRecord;
        EXPECT_EQ(store.setting(Setting::CCLeft), 1500) << stateRecord;
        EXPECT_EQ(store.setting(Setting::CCWidth), 6000) << stateRecord;
        EXPECT_EQ(store.setting(Setting::CCHeight), 4500) << stateRecord;
        // Going back to normal makes the next state start from the same normal window, not from
        // the minimised one.
        platform::setWindowState(cc, platform::WindowState::Normal);
        settle();
    }
}

// One dialog stays open across the tab change. Nothing settles in between, so its category box
// must be updated before selectTab returns.
TEST_F(CCTest, NewNoteDialogFollowsTheSelectedTab) {
    ControlCenterWindow* cc = shownControlCenter();
    categoryTabs(cc)->selectTab(1);
    auto* dialog = new NewNoteDialog(*cc);
    dialog->show();
    EXPECT_EQ(dialog->categoryBox->currentText(), "Category 1");
    categoryTabs(cc)->selectTab(2);
    EXPECT_EQ(dialog->categoryBox->currentText(), "Home");
}

TEST_F(CCTest, DoubleClickWithoutACurrentItemOpensNothing) {
    ControlCenterWindow* cc = shownControlCenter();
    categoryTabs(cc)->selectTab(1);
    // Clears the current row. The double click is aimed at the empty space under the two rows,
    // since pressing on a row would make it current again.
    noteList(cc)->setCurrentRow(-1);
    QTest::mouseDClick(noteList(cc)->viewport(), Qt::LeftButton, {}, QPoint(5, 200));
    settle();
    EXPECT_TRUE(platform::loadedWindowsOf<NoteWindow>().isEmpty());
}

// A note with no title to list has no row: the rows after it stand for the
// notes after it, and a double click opens the note of its row.
TEST_F(CCTest, ARowPastANoteThatCannotBeListedStandsForItsOwnNote) {
    // The empty title alone would be recovered from the note's files, so both files are removed as
    // well; only then has note {1, 0} nothing to be listed under.
    changeStore([](StoreImage& store) { store.setNoteTitle({1, 0}, ""); });
    QFile::remove(path(test_support::noteAttributeFileName({1, 0})));
    QFile::remove(path(test_support::noteTextFileName({1, 0})));
    ControlCenterWindow* cc = shownControlCenter();
    // Done before the double click that is expected to open a note window.
    connectControlCenter(*cc);
    categoryTabs(cc)->selectTab(1);
    QListWidget* list = noteList(cc);
    ASSERT_EQ(listed(cc), (QStringList{"Call Ann"}));

    const QPoint callAnn = list->visualItemRect(list->item(0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, callAnn);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, callAnn);
    settle();
    const QList<NoteWindow*> opened = platform::loadedWindowsOf<NoteWindow>();
    ASSERT_EQ(opened.size(), 1);
    // Row 0 holds the note with index 1. Taking the row number for the note index would open {1,
    // 0} instead.
    EXPECT_EQ(opened[0]->noteId(), (store::NoteId{1, 1}));
    EXPECT_EQ(opened[0]->windowTitle(), "Call Ann");

    EXPECT_EQ(cc->listedTitle({1, 0}), std::nullopt);
    EXPECT_EQ(cc->listedTitle({1, 1}), "Call Ann");
    // Asking for an unlisted note still clears the selection, so Call Ann, selected by the click
    // above, must not remain selected.
    cc->selectOnly({1, 0});
    EXPECT_TRUE(cc->selectedNotes().isEmpty());
    cc->selectOnly({1, 1});
    EXPECT_EQ(cc->selectedNotes(), (QList<store::NoteId>{{1, 1}}));
    EXPECT_EQ(cc->selectedListedNotes(), (QList<ControlCenter::ListedNote>{{{1, 1}, "Call Ann"}}));
}

// The list shows one category: a note of another is not in it, even where a
// row of the list has the same number.
TEST_F(CCTest, TheListHoldsNoNoteOfAnotherCategory) {
    ControlCenterWindow* cc = shownControlCenter();
    categoryTabs(cc)->selectTab(1);
    // Everything is selected first, so that a wrong deselection below would show.
    cc->SelectAllNotes();
    // Garden has index 0 in its category, just as Milk has in the listed one. A lookup by index
    // alone would make the three calls below deselect, rename or remove Milk.
    const store::NoteId garden{2, 0};
    EXPECT_EQ(cc->listedTitle(garden), std::nullopt);
    cc->deselectNote(garden);
    cc->retitleListedNote(garden, "Roses");
    cc->removeListedNote(garden);
    EXPECT_EQ(listed(cc), (QStringList{"Milk", "Call Ann"}));
    EXPECT_EQ(cc->selectedNotes(), (QList<store::NoteId>{{1, 0}, {1, 1}}));

    // The same holds the other way round: with category 2 shown, Garden is found and Milk is not.
    categoryTabs(cc)->selectTab(2);
    EXPECT_EQ(cc->listedTitle(garden), "Garden");
    EXPECT_EQ(cc->listedTitle({1, 0}), std::nullopt);
}

// The lists are compared whole, so the places of the three items without a key count too, and both
// toolbars must agree.
TEST_F(CCTest, ToolbarsCarryTheirThirteenItemsInOrder) {
    ControlCenterWindow* cc = shownControlCenter();
    const QStringList keys{"Open", "Save", "Print", "", "New",   "View",  "Rename",
                           "",     "Time", "Date",  "", "Setup", "Delete"};
    EXPECT_EQ(largeToolbar(cc)->keys(), keys);
    EXPECT_EQ(smallToolbar(cc)->keys(), keys);
    EXPECT_EQ(largeToolbar(cc)->toolTipOf("Time"), "Time Stamp");
}

TEST_F(CCTest, EveryToolbarButtonShowsItsCommandsPicture) {
    ControlCenterWindow* cc = shownControlCenter();
    for (const CommandRow* row : toolbarRows()) {
        // The same command row supplies both toolbars, with pictures of 32 pixels for the large
        // one and 16 for the small one.
        for (const auto& [toolbar, size] :
             {std::pair{largeToolbar(cc), 32}, std::pair{smallToolbar(cc), 16}}) {
            const QAction* button = toolbar->buttonAction(row->toolbar.key);
            // Ends the test on a missing button, as the pointer is used right after.
            ASSERT_NE(button, nullptr) << row->toolbar.key;
            const QImage shown = button->icon().pixmap(QSize(size, size)).toImage();
            const QImage picture = resources::toolbarImage(row->toolbar.picture, size).toImage();
            // QIcon may return a pixmap smaller than the one asked for, so the size is checked
            // apart from the contents.
            EXPECT_EQ(shown.size(), QSize(size, size)) << row->toolbar.key;
            // QImage can treat images in different pixel formats as unequal even when they look
            // the same, so both are brought to one format first.
            EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32),
                      picture.convertToFormat(QImage::Format_ARGB32))
                << row->toolbar.key << " at " << size;
        }
    }
}
