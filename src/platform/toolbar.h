#pragma once

#include <QPixmap>
#include <QToolBar>

#include <functional>

namespace platform {

// A row of image buttons, each known by its key and running what it was given
// when pressed. Tool tips show only while the switch for them is on.
//
// The buttons are made, and their images drawn, when the toolbar first shows or
// is first asked about them: of a window's toolbars only the one shown costs its
// widgets and pictures at start.
class Toolbar : public QToolBar {
    Q_OBJECT
public:
    using Image = std::function<QPixmap()>;
    using Press = std::function<void()>;

    Toolbar(int imageSize, QWidget* parent = nullptr);

    void addButton(const QString& key, const QString& toolTip, Image image, Press press);
    void addSeparatorItem();

    void setVisible(bool visible) override;

    bool showTips() const { return m_showTips; }
    void setShowTips(bool show);

    // Keys in button order; separators have the empty key.
    QStringList keys() const;
    QString toolTipOf(const QString& key) const;
    // What a person sees when hovering the button: empty while tips are off.
    QString shownToolTip(const QString& key) const;
    QAction* buttonAction(const QString& key) const;

private:
    struct Item {
        QString key; // empty for a separator
        QString toolTip;
        Image image;
        Press press;
    };
    // Turns the items waiting into buttons; they are the toolbar's contents
    // whether made yet or not, so the readers above make them too.
    void makeButtons() const;
    void makeButton(const Item& item);

    bool m_showTips = true;
    mutable QList<Item> m_waiting;
};

} // namespace platform
