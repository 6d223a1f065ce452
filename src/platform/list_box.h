#pragma once

#include <QListWidget>

namespace platform {

// A list box whose items a screen reader can reach and press. On the accessibility
// bus each item is a list item named by its text; pressing it is a click on it,
// toggling it is a Ctrl+click.
class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    // What a click on the item does: it alone is selected and it becomes the
    // current item, and the list tells of the press and the click.
    void clickItem(int row);
    // What a Ctrl+click does: the item joins the selection or leaves it, and
    // becomes the current item.
    void toggleItem(int row);
};

} // namespace platform
