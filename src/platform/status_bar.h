#pragma once

#include <QWidget>

class QLabel;

namespace platform {

// A status bar along a window's bottom edge with panels counted from 1. The first
// panel is as wide as its text and raised like a button; the second takes the
// rest. A click on a panel reports its number.
class StatusBar : public QWidget {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);

    QString panelText(int panel) const;
    void setPanelText(int panel, const QString& text);

signals:
    void panelClicked(int panel);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutPanels();

    QLabel* m_first;
    QLabel* m_second;
};

} // namespace platform
