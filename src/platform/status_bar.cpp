/*
 * Places two labels side by side and reports left-button releases on them as panel clicks. The
 * labels receive the mouse themselves, so the bar watches them through an event filter.
 * layoutPanels() runs after each resize and each setPanelText, since the first panel's width
 * follows its text.
 */
#include "status_bar.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace platform {

namespace {
constexpr int kPadding = 6;
}

StatusBar::StatusBar(QWidget* parent)
    : QWidget(parent), m_first(new QLabel(this)), m_second(new QLabel(this)) {
    m_first->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_first->setAlignment(Qt::AlignCenter);
    m_second->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_second->setAlignment(Qt::AlignCenter);
    m_first->installEventFilter(this);
    m_second->installEventFilter(this);
    setFixedHeight(fontMetrics().height() + 2 * kPadding);
}

QString StatusBar::panelText(int panel) const {
    // A number other than 1 or 2 gives an empty text.
    return panel == 1 ? m_first->text() : panel == 2 ? m_second->text() : QString();
}

void StatusBar::setPanelText(int panel, const QString& text) {
    if (panel == 1)
        m_first->setText(text);
    else if (panel == 2)
        m_second->setText(text);
    layoutPanels();
}

void StatusBar::resizeEvent(QResizeEvent*) {
    layoutPanels();
}

void StatusBar::layoutPanels() {
    // The centred text gets 12 pixels on either side: 50 pixels of text make a panel of 74.
    const int firstWidth = m_first->fontMetrics().horizontalAdvance(m_first->text()) + 4 * kPadding;
    m_first->setGeometry(0, 0, firstWidth, height());
    // In a bar narrower than the first panel, the second gets width 0, not a negative one.
    m_second->setGeometry(firstWidth, 0, qMax(0, width() - firstWidth), height());
}

bool StatusBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == m_first)
            emit panelClicked(1);
        else if (watched == m_second)
            emit panelClicked(2);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace platform
