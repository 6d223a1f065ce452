/*
 * Runs the Control Center window against data files that the fixture writes before each test, and
 * checks what it lists, how it lays itself out and what it stores. The settings, titles and counts
 * are in place before a window exists, so whatever the window reads finds them. A test then acts
 * on a shown window with two tabs and judges the controls, the recorded message boxes or the bytes
 * of the files. Places and sizes are stored in twips, 15 to the pixel.
 */
#include "support/window_test.h"

#include "control_center/cc.h"
#include "notes/new_jotlet.h"
#include "notes/pad.h"
#include "platform/loaded_windows.h"
#include "platform/tab_strip.h"
#include "platform/toolbar.h"
#include "platform/twips.h"
#include "platform/window_state.h"

#include <QComboBox>
#include <QListWidget>
#include <QTest>

class CCTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        QByteArray settings(2000, '\0');
        // The settings are 16-bit numbers at fixed byte offsets: top at 0, left at 10, state at 20
        // (left at 0 here), width at 110 and height at 120.
        putInt16(settings, 0, 900);
        putInt16(settings, 10, 1200);
        putInt16(settings, 110, 6345);
        putInt16(settings, 120, 4000);
        writeFile("CC.pos", settings);
        QByteArray titles;
        putText(titles, 0, "Category 1");
        putText(titles, 50, "Home");
        writeFile("Category.Ino", titles);
        setNoteTitles(1, {"Milk", "", "Call Ann"});
        setNoteTitles(2, {"Garden"});
        putInt16(m_counts, 30, 2);
        writeFile("Category.itm", m_counts);
    }

    // Stores the titles of category c in 100-byte slots and their number at (c - 1) * 10 of the
    // counts. Slots are counted, not names, so {"Milk", "", "Call Ann"} gives 3. A c of 4 would
    // land on offset 30, which SetUp() sets itself.
    void setNoteTitles(int c, const QList<QByteArray>& titles) {
        QByteArray file;
        for (int n = 0; n < titles.size(); ++n)
            putText(file, n * 100, titles[n]);
        writeFile(QString("Category.%1").arg(c), file);
        putInt16(m_counts, (c - 1) * 10, int(titles.size()));
        writeFile("Category.itm", m_counts);
    }

    CC* shownControlCenter() {
        auto* cc = new CC;
        cc->Category->addTab(2, "Home");
        cc->TBLarge->show();
        platform::setWindowRectTwips(cc, 1200, 900, 6345, 4000);
        cc->show();
        settle();
        return cc;
    }

    QStringList listed(const CC* cc) const {
        QStringList items;
        for (int i = 0; i < cc->JotletLB->count(); ++i)
            items << cc->JotletLB->item(i)->text();
        return items;
    }

    // Kept between calls, so that writing one category's count does not wipe the others'.
    QByteArray m_counts = QByteArray(40, '\0');
};

TEST_F(CCTest, SelectingATabListsItsNamedNotes) {
    CC* cc = shownControlCenter();
    cc->Category->selectTab(1);
    EXPECT_EQ(listed(cc), (QStringList{"Milk", "Call Ann"})); // the empty title is not listed
    cc->Category->selectTab(2);
    EXPECT_EQ(cc->CurrentCategory(), 2);
    EXPECT_EQ(listed(cc), (QStringList{"Garden"}));
    EXPECT_EQ(m_boxes.count(), 0);
}

TEST_F(CCTest, DamagedNoteCountIsResetWithOneMessage) {
    // Offset 10 is the count of category 2, whose file holds a single title.
    putInt16(m_counts, 10, 6);
    writeFile("Category.itm", m_counts);
    CC* cc = shownControlCenter();
    cc->Category->selectTab(2);
    EXPECT_EQ(cc->JotletLB->count(), 0);
    ASSERT_EQ(m_boxes.count(), 1);
    EXPECT_EQ(m_boxes.last().text,
              "An error occured while reading category titles.\r\nPlease select Ok to continue.");
    EXPECT_EQ(m_boxes.last().title, "Dederuv");
    EXPECT_EQ(int16At(readFile("Category.itm"), 10), 0);

    // The first selection has stored 0 as the count, so the second one has nothing left to report.
    cc->Category->selectTab(2);
    EXPECT_EQ(cc->JotletLB->count(), 0);
    EXPECT_EQ(m_boxes.count(), 1);
}

TEST_F(CCTest, LayoutPutsTheTabStripUnderTheShownToolbar) {
    CC* cc = shownControlCenter();
    cc->LayoutControlCenter();
    const int innerHeight = platform::toTwipsY(cc->centralWidget()->height());
    EXPECT_EQ(cc->Category->y(), platform::toPixelsY(633));
    EXPECT_EQ(cc->Category->height(), platform::toPixelsY(std::abs(innerHeight - 633)));
    EXPECT_EQ(cc->Category->width(), cc->centralWidget()->width());

    cc->TBLarge->hide();
    cc->TBSmall->show();
    cc->LayoutControlCenter();
    EXPECT_EQ(cc->Category->y(), platform::toPixelsY(390));

    // The list sits inside the tab strip's client area with a 60-twip margin.
    const QRect client = cc->Category->clientRect();
    EXPECT_EQ(cc->JotletLB->x(), platform::toPixelsX(platform::toTwipsX(client.x()) + 60));
    EXPECT_EQ(cc->JotletLB->y(), platform::toPixelsY(platform::toTwipsY(client.y()) + 60));
    EXPECT_EQ(cc->JotletLB->height(),
              platform::toPixelsY(platform::toTwipsY(client.height()) - 120));
}

TEST_F(CCTest, TabStripBelowAShortWindowTakesTheAbsoluteHeight) {
    CC* cc = shownControlCenter();
    // A window whose inner height is 33 pixels (495 twips) under the large toolbar.
    cc->resize(cc->width(), cc->height() - cc->centralWidget()->height() + 33);
    settle();
    ASSERT_EQ(cc->centralWidget()->height(), 33);
    cc->LayoutControlCenter();
    EXPECT_EQ(cc->Category->y(), platform::toPixelsY(633));
    // The toolbar's 633 twips exceed the 495 there are: 495 - 633 = -138, and the strip gets 138
    // twips.
    EXPECT_EQ(cc->Category->height(), platform::toPixelsY(633 - 495));
}

TEST_F(CCTest, HiddenWindowStoresNothing) {
    auto* cc = new CC;
    platform::setWindowRectTwips(cc, 3000, 3000, 5000, 3000);
    // Read after the move, so the test covers the resize and the activation event that follow.
    const QByteArray before = readFile("CC.pos");
    cc->resize(500, 400);
    QEvent activation(QEvent::ActivationChange);
    QCoreApplication::sendEvent(cc, &activation);
    settle();
    EXPECT_EQ(readFile("CC.pos"), before);
}

TEST_F(CCTest, NormalWindowStoresItsPlaceMinimisedAndMaximisedOnlyTheState) {
    CC* cc = shownControlCenter();
    platform::setWindowRectTwips(cc, 1500, 750, 6000, 4500);
    settle();
    cc->StoreControlCenterPlace();
    QByteArray settings = readFile("CC.pos");
    EXPECT_EQ(int16At(settings, 0), 750);
    EXPECT_EQ(int16At(settings, 10), 1500);
    EXPECT_EQ(int16At(settings, 20), 0);
    EXPECT_EQ(int16At(settings, 110), 6000);
    EXPECT_EQ(int16At(settings, 120), 4500);

    // StoreControlCenterPlace() is not called here, so the change of state has to write the file
    // by itself. The rectangle must stay that of the normal window, and the return to 0 lets both
    // states start from there.
    for (const int state : {1, 2}) {
        platform::setWindowState(cc, state);
        settle();
        settings = readFile("CC.pos");
        EXPECT_EQ(int16At(settings, 20), state);
        EXPECT_EQ(int16At(settings, 0), 750) << state;
        EXPECT_EQ(int16At(settings, 10), 1500) << state;
        EXPECT_EQ(int16At(settings, 110), 6000) << state;
        EXPECT_EQ(int16At(settings, 120), 4500) << state;
        platform::setWindowState(cc, 0);
        settle();
    }
}

TEST_F(CCTest, NewNoteDialogFollowsTheSelectedTab) {
    CC* cc = shownControlCenter();
    cc->Category->selectTab(1);
    auto* dialog = new NewJotlet;
    dialog->show();
    EXPECT_EQ(dialog->CategoryList->currentText(), "Category 1");
    // The dialog is already open, so the change of tab itself has to reach it.
    cc->Category->selectTab(2);
    EXPECT_EQ(dialog->CategoryList->currentText(), "Home");
}

TEST_F(CCTest, DoubleClickWithoutACurrentItemOpensNothing) {
    CC* cc = shownControlCenter();
    cc->Category->selectTab(1);
    cc->JotletLB->setCurrentRow(-1);
    QTest::mouseDClick(cc->JotletLB->viewport(), Qt::LeftButton, {}, QPoint(5, 200));
    settle();
    EXPECT_TRUE(platform::loadedWindowsOf<Pad>().isEmpty());
}

TEST_F(CCTest, ToolbarsCarryTheirThirteenItemsInOrder) {
    CC* cc = shownControlCenter();
    // An empty key is a separator. Three of them among thirteen items leave ten buttons, hence ten
    // icons. Icons are numbered from 1 in an order of their own: "Rename" is the tenth icon but
    // the sixth button.
    const QStringList keys{"Open", "Save", "Print", "", "New",   "View",  "Rename",
                           "",     "Time", "Date",  "", "Setup", "Delete"};
    EXPECT_EQ(cc->TBLarge->keys(), keys);
    EXPECT_EQ(cc->TBSmall->keys(), keys);
    EXPECT_EQ(cc->TBLarge->toolTipOf("Time"), "Time Stamp");
    EXPECT_EQ(cc->LargeIcons.count(), 10);
    EXPECT_EQ(cc->LargeIcons.key(10), "Rename");
    EXPECT_EQ(cc->LargeIcons.image(1).size(), QSize(32, 32));
    EXPECT_EQ(cc->SmallIcons.image(10).size(), QSize(16, 16));
}
