/*
 * Makes the items of a list widget reachable and pressable for assistive tools. Constructing a
 * list box installs a factory through which Qt gets the list's accessible interface; that one
 * makes an item interface when a row is first asked for and keeps its id under the row number. An
 * item reads its name, place and state from the list at each call and sends its actions back
 * through clickItem and toggleItem.
 */
#include "list_box.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPersistentModelIndex>
#include <QPointer>

namespace platform {

namespace {

// One row of the list. Its holder may keep it after the row or the whole list is gone, so text,
// rect, state and doAction check isValid first. The persistent index follows its row when rows
// above it come or go.
class ItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ItemAccessible(ListBox* list, const QModelIndex& index) : m_list(list), m_index(index) {}

    bool isValid() const override { return m_list && m_index.isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_list ? m_list->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(m_list.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid())
            return {};
        return m_index.data(Qt::DisplayRole).toString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!isValid())
            return {};
        // visualRect counts from the viewport's corner, while accessibility asks for screen
        // coordinates; only the corner is mapped, the size stays.
        const QRect shown = m_list->visualRect(m_index);
        return {m_list->viewport()->mapToGlobal(shown.topLeft()), shown.size()};
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.selectable = true;
        state.focusable = true;
        state.selected = m_list->selectionModel()->isSelected(m_index);
        state.focused = m_list->hasFocus() && m_list->currentIndex() == m_index;
        if (!m_list->viewport()->rect().intersects(m_list->visualRect(m_index)))
            state.offscreen = true;
        if (!m_list->isVisible())
            state.invisible = true;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The two bases lie at different addresses in the object, so the cast to the action base
        // must come before the pointer turns into void*.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {pressAction(), toggleAction()}; }
    void doAction(const QString& name) override {
        if (!isValid())
            return;
        if (name == pressAction())
            m_list->clickItem(m_index.row());
        else if (name == toggleAction())
            m_list->toggleItem(m_index.row());
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<ListBox> m_list;
    QPersistentModelIndex m_index;
};

// The list with its items as children, in list order. The items' interfaces are
// made when first asked for and dropped whenever the rows change, so that a child
// number is always the row of the item it names.
class ListAccessible : public QAccessibleWidget {
public:
    explicit ListAccessible(ListBox* list) : QAccessibleWidget(list, QAccessible::List) {
        QAbstractItemModel* model = list->model();
        const auto forget = [this] { forgetItems(); };
        // The list is the context of these connections, so they would outlast this interface and
        // call into a deleted one; they are kept so that the destructor can cut them.
        m_watches = {
            QObject::connect(model, &QAbstractItemModel::rowsInserted, list, forget),
            QObject::connect(model, &QAbstractItemModel::rowsRemoved, list, forget),
            QObject::connect(model, &QAbstractItemModel::rowsMoved, list, forget),
            QObject::connect(model, &QAbstractItemModel::modelReset, list, forget),
            QObject::connect(model, &QAbstractItemModel::layoutChanged, list, forget),
        };
    }
    ~ListAccessible() override {
        for (const QMetaObject::Connection& watch : m_watches)
            QObject::disconnect(watch);
        forgetItems();
    }

    int childCount() const override { return list()->count(); }

    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= list()->count())
            return nullptr;
        if (const auto known = m_items.constFind(index); known != m_items.cend())
            return QAccessible::accessibleInterface(*known);
        // Registering hands the interface over to Qt, which owns it from then on. Only the id is
        // kept here, and asking for the same row again gives the same interface.
        auto* item = new ItemAccessible(list(), list()->model()->index(index, 0));
        m_items.insert(index, QAccessible::registerAccessibleInterface(item));
        return item;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        // Searches only the interfaces already made: one that child() returned is found until the
        // rows change, anything else gives -1.
        for (auto at = m_items.cbegin(); at != m_items.cend(); ++at) {
            if (QAccessible::accessibleInterface(at.value()) == child)
                return at.key();
        }
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint inViewport = list()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = list()->indexAt(inViewport);
        return index.isValid() ? child(index.row()) : nullptr;
    }

    QAccessibleInterface* focusChild() const override {
        if (!list()->hasFocus() || list()->currentRow() < 0)
            return nullptr;
        return child(list()->currentRow());
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const auto mode = list()->selectionMode();
        state.multiSelectable = mode == QAbstractItemView::MultiSelection ||
                                mode == QAbstractItemView::ExtendedSelection;
        state.extSelectable = mode == QAbstractItemView::ExtendedSelection;
        return state;
    }

private:
    ListBox* list() const { return static_cast<ListBox*>(widget()); }

    void forgetItems() const {
        // Deleting by id frees the interface and Qt's entry for it together. The list itself is
        // not touched, so the destructor can call this too.
        for (const QAccessible::Id id : std::as_const(m_items))
            QAccessible::deleteAccessibleInterface(id);
        m_items.clear();
    }

    mutable QHash<int, QAccessible::Id> m_items;
    QList<QMetaObject::Connection> m_watches;
};

// Qt tries the object's own class name first and then those of its bases, so an object of a class
// derived from ListBox also arrives here under the ListBox name, and the cast holds for it.
QAccessibleInterface* listBoxAccessible(const QString& className, QObject* object) {
    if (className != QLatin1String(ListBox::staticMetaObject.className()) || object == nullptr ||
        !object->isWidgetType())
        return nullptr;
    return new ListAccessible(static_cast<ListBox*>(object));
}

} // namespace

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
    // Asked before Qt's own, as the most derived class is looked up first.
    static const bool installed = [] {
        QAccessible::installFactory(listBoxAccessible);
        return true;
    }();
    (void)installed;
}

// Selects before it signals, so that slots already see the new selection: with rows 1 and 3
// selected, clicking 2 leaves only 2. A row out of range has no item and nothing happens.
void ListBox::clickItem(int row) {
    QListWidgetItem* clicked = item(row);
    if (clicked == nullptr)
        return;
    setCurrentItem(clicked, QItemSelectionModel::ClearAndSelect);
    emit itemPressed(clicked);
    emit itemClicked(clicked);
}

// Flips this item and leaves the others alone: with rows 1 and 3 selected, toggling 3 leaves 1
// selected while 3 becomes current. Unlike clickItem, it emits no press or click itself.
void ListBox::toggleItem(int row) {
    QListWidgetItem* toggled = item(row);
    if (toggled == nullptr)
        return;
    setCurrentItem(toggled, QItemSelectionModel::Toggle);
}

} // namespace platform
