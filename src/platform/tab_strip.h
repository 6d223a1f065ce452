#pragma once

#include <QRect>
#include <QWidget>

#include <functional>

class QTabBar;

namespace platform {

// A tab strip whose tabs are counted from 1 and whose client area, the framed part
// below the tabs, holds controls that are its siblings rather than its pages.
class TabStrip : public QWidget {
    Q_OBJECT
public:
    explicit TabStrip(QWidget* parent = nullptr);

    int tabCount() const;
    // Inserts a tab at 1-based position `index` (the end when past it).
    void addTab(int index, const QString& caption);
    void removeTab(int index);
    QString tabCaption(int index) const;
    void setTabCaption(int index, const QString& caption);
    // 1-based index of the selected tab; 0 when there is none.
    int selectedIndex() const;
    // Selects the tab and raises clicked(), also when it was selected already, as
    // choosing a tab from code counts the same as the user's click.
    void selectTab(int index);

    // The area inside the frame below the tabs, in the parent's pixel coordinates.
    QRect clientRect() const;

signals:
    void clicked();
    // The right button went down on a tab or on the frame; nothing else
    // happens with it.
    void rightPressed(QPoint globalPos);
    void keyPressed(int qtKey);
    void keyReleased(int qtKey);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutTabs();
    // Whether a tab has the number (counted from 1).
    bool hasTab(int index) const;
    // Makes a change of the tabs that the tab bar must not report as the user's.
    void fromCode(const std::function<void()>& change);

    QTabBar* m_tabs;
    bool m_selectingFromCode = false;
};

} // namespace platform
