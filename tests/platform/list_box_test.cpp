/*
 * Drives a list widget through Qt's accessibility interface and checks that the two agree. The
 * fixture shows a list of three rows before each test. The tests then either act on the interface
 * and read the widget's selection, or change the widget and read the interface again.
 */
#include "platform/list_box.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class ListBoxTest : public testing::Test {
protected:
    void SetUp() override {
        // Several rows can be selected at once in this mode, which the multiSelectable check and
        // the toggling test rely on.
        m_list.setSelectionMode(QAbstractItemView::ExtendedSelection);
        m_list.addItems({"Milk", "Call Ann", "Bills"});
        m_list.resize(200, 120);
        m_list.show();
        // The test that looks up an item by screen position needs the window really shown. A
        // failed assertion here skips the test body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_list));
    }

    // Qt keeps the interface in its own cache and owns it, so callers must not delete it.
    QAccessibleInterface* accessibleList() {
        return QAccessible::queryAccessibleInterface(&m_list);
    }
    // The result is not checked for null, so pass a row that exists.
    QAccessibleInterface* item(int row) { return accessibleList()->child(row); }

    // Goes through the rows instead of asking for selectedItems(), so the texts come in list order
    // whatever order they were selected in.
    QStringList selected() const {
        QStringList texts;
        for (int row = 0; row < m_list.count(); ++row) {
            if (m_list.item(row)->isSelected())
                texts << m_list.item(row)->text();
        }
        return texts;
    }

    platform::ListBox m_list;
};

TEST_F(ListBoxTest, ItemsAreListItemsNamedByTheirTextInListOrder) {
    QAccessibleInterface* list = accessibleList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_TRUE(list->state().multiSelectable);
    ASSERT_EQ(list->childCount(), 3);
    QStringList names;
    for (int row = 0; row < list->childCount(); ++row) {
        QAccessibleInterface* child = list->child(row);
        EXPECT_EQ(child->role(), QAccessible::ListItem);
        EXPECT_EQ(child->parent(), list);
        EXPECT_EQ(list->indexOfChild(child), row);
        names << child->text(QAccessible::Name);
    }
    EXPECT_EQ(names, (QStringList{"Milk", "Call Ann", "Bills"}));

    // A screen reader asking what is under the mouse finds the item there.
    const QRect second = m_list.visualItemRect(m_list.item(1));
    // visualItemRect() is in viewport coordinates, so the viewport does the mapping, not the list
    // with its frame. The accessible side works in screen coordinates.
    const QPoint onIt = m_list.viewport()->mapToGlobal(second.center());
    EXPECT_EQ(list->childAt(onIt.x(), onIt.y()), list->child(1));
    EXPECT_EQ(list->child(1)->rect().center(), onIt);
}

TEST_F(ListBoxTest, PressingAnItemIsAClickAndTogglingIsACtrlClick) {
    QSignalSpy clicks(&m_list, &QListWidget::itemClicked);
    // Two other rows are selected first, so the press has to clear both to leave "Call Ann" alone.
    m_list.item(0)->setSelected(true);
    m_list.item(2)->setSelected(true);

    QAccessibleActionInterface* actions = item(1)->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(selected(), QStringList{"Call Ann"});
    EXPECT_EQ(m_list.currentRow(), 1);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).value<QListWidgetItem*>(), m_list.item(1));
    EXPECT_TRUE(item(1)->state().selected);

    // Toggling adds row 2 and keeps row 1. The next toggle takes row 1 out again and leaves row 2.
    item(2)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(selected(), (QStringList{"Call Ann", "Bills"}));
    item(1)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(selected(), QStringList{"Bills"});
    EXPECT_FALSE(item(1)->state().selected);
    // Still the one click from the press: toggling emits no itemClicked.
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(ListBoxTest, ChildrenFollowTheRowsWhenTheListChanges) {
    QAccessibleInterface* list = accessibleList();
    // A child is asked for before the change, so an interface kept for an old row would show up as
    // a wrong name below.
    ASSERT_EQ(list->child(2)->text(QAccessible::Name), "Bills");
    // takeItem() hands the item over to the caller, who has to delete it.
    delete m_list.takeItem(0);
    ASSERT_EQ(list->childCount(), 2);
    EXPECT_EQ(list->child(0)->text(QAccessible::Name), "Call Ann");
    EXPECT_EQ(list->child(1)->text(QAccessible::Name), "Bills");

    m_list.clear();
    m_list.addItems({"Garden"});
    ASSERT_EQ(list->childCount(), 1);
    EXPECT_EQ(list->child(0)->text(QAccessible::Name), "Garden");
    EXPECT_EQ(list->child(1), nullptr);
}

} // namespace
