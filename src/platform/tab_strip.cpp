/*
 * Wraps a QTabBar, which counts tabs from 0, in a widget that counts them from 1, and turns what
 * happens on the bar into the widget's own signals. A user's change of tab arrives through the
 * bar's signals, while mouse and key events pass the event filter before the bar sees them.
 * Changes made by code run inside fromCode, whose flag silences the bar's report. The bar's size
 * hint sets where the frame and the client area begin.
 */
#include "tab_strip.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QTabBar>

namespace platform {

namespace {
constexpr int kFrame = 2;

bool isRightButtonEvent(const QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return static_cast<const QMouseEvent*>(event)->button() == Qt::RightButton;
    default:
        return false;
    }
}
} // namespace

TabStrip::TabStrip(QWidget* parent) : QWidget(parent), m_tabs(new QTabBar(this)) {
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    m_tabs->setFocusPolicy(Qt::StrongFocus);
    m_tabs->installEventFilter(this);
    setFocusProxy(m_tabs);
    // The bar emits this before it changes the current tab, so a click on another tab fails the
    // comparison here and is reported once, by currentChanged below.
    connect(m_tabs, &QTabBar::tabBarClicked, this, [this](int index) {
        // A click on the tab that is already selected is a click too.
        if (index >= 0 && index == m_tabs->currentIndex())
            emit clicked();
    });
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int) {
        if (!m_selectingFromCode)
            emit clicked();
    });
}

int TabStrip::tabCount() const {
    return m_tabs->count();
}

void TabStrip::addTab(int index, const QString& caption) {
    // With 3 tabs, index 9 gives qBound(0, 8, 3) = 3, the end. The first tab in an empty bar
    // becomes current, which outside fromCode would count as a click.
    fromCode([&] { m_tabs->insertTab(qBound(0, index - 1, m_tabs->count()), caption); });
    layoutTabs();
}

bool TabStrip::hasTab(int index) const {
    return index >= 1 && index <= m_tabs->count();
}

void TabStrip::fromCode(const std::function<void()>& change) {
    m_selectingFromCode = true;
    change();
    m_selectingFromCode = false;
}

void TabStrip::removeTab(int index) {
    if (hasTab(index))
        fromCode([&] { m_tabs->removeTab(index - 1); });
}

QString TabStrip::tabCaption(int index) const {
    return m_tabs->tabText(index - 1);
}

void TabStrip::setTabCaption(int index, const QString& caption) {
    m_tabs->setTabText(index - 1, caption);
    layoutTabs();
}

int TabStrip::selectedIndex() const {
    return m_tabs->currentIndex() + 1;
}

void TabStrip::selectTab(int index) {
    if (!hasTab(index))
        return;
    fromCode([&] { m_tabs->setCurrentIndex(index - 1); });
    emit clicked();
}

QRect TabStrip::clientRect() const {
    const int top = m_tabs->sizeHint().height();
    // In the parent's coordinates: a 200 by 100 strip at (10, 20) with tabs 30 high gives 196 by
    // 66 at (12, 52).
    return QRect(x() + kFrame, y() + top + kFrame, width() - 2 * kFrame,
                 height() - top - 2 * kFrame);
}

void TabStrip::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    // Starts one pixel above the tabs' lower edge, so the bar, a child painted over this widget,
    // overlaps the frame's top line.
    frame.rect = QRect(0, m_tabs->sizeHint().height() - 1, width(),
                       height() - m_tabs->sizeHint().height() + 1);
    frame.tabBarSize = m_tabs->sizeHint();
    frame.shape = QTabBar::RoundedNorth;
    painter.drawPrimitive(QStyle::PE_FrameTabWidget, frame);
}

void TabStrip::resizeEvent(QResizeEvent*) {
    layoutTabs();
}

void TabStrip::layoutTabs() {
    m_tabs->setGeometry(0, 0, qMin(width(), m_tabs->sizeHint().width()),
                        m_tabs->sizeHint().height());
}

void TabStrip::mousePressEvent(QMouseEvent* event) {
    // The frame around the client area is the tab strip's own surface.
    if (event->button() == Qt::RightButton) {
        event->accept();
        emit rightPressed(event->globalPosition().toPoint());
        return;
    }
    QWidget::mousePressEvent(event);
}

bool TabStrip::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_tabs) {
        if (isRightButtonEvent(event)) {
            // The tabs would report a right press as a click on a tab, which
            // fills the list afresh, and then pass it on to the window behind,
            // which would show its pop-up a second time.
            if (event->type() == QEvent::MouseButtonPress)
                emit rightPressed(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            // Releases and double clicks end here too, without a signal.
            return true;
        }
        // Keys are reported before the bar acts on them: during keyPressed for an arrow key,
        // selectedIndex() still gives the old tab.
        if (event->type() == QEvent::KeyPress) {
            emit keyPressed(static_cast<QKeyEvent*>(event)->key());
        } else if (event->type() == QEvent::KeyRelease) {
            emit keyReleased(static_cast<QKeyEvent*>(event)->key());
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace platform
