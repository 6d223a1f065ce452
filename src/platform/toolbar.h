#pragma once

#include <QPixmap>
#include <QToolBar>

namespace platform {

// A row of image buttons, each known by its key. Tool tips show only while the
// switch for them is on.
class Toolbar : public QToolBar {
    Q_OBJECT
public:
    Toolbar(int imageSize, QWidget* parent = nullptr);

    void addButton(const QString& key, const QString& toolTip, const QPixmap& image);
    void addSeparatorItem();

    bool showTips() const { return m_showTips; }
    void setShowTips(bool show);

    // Keys in button order; separators have the empty key.
    QStringList keys() const;
    QString toolTipOf(const QString& key) const;
    // What a person sees when hovering the button: empty while tips are off.
    QString shownToolTip(const QString& key) const;
    QAction* buttonAction(const QString& key) const;

signals:
    void buttonClicked(const QString& key);

private:
    bool m_showTips = true;
};

} // namespace platform
