#include "toolbar.h"

#include <QAction>
#include <QApplication>
#include <QProxyStyle>

#include <utility>

namespace platform {

namespace {
const char* const kKey = "toolbarKey";
const char* const kTip = "toolbarTip";

// Classic toolbars sit their buttons edge to edge, so thirteen items fit the
// width of a small main window. The application's style otherwise; a style
// sheet would do the same but bring the whole style sheet machinery along.
class EdgeToEdgeStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        switch (metric) {
        case PM_ToolBarItemSpacing:
        case PM_ToolBarItemMargin:
        case PM_ToolBarFrameWidth:
            return 0;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
};

// One style serves all toolbars: setStyle does not take ownership, so the application object is
// made its parent instead.
QStyle* edgeToEdgeStyle() {
    // Qt sets a style through a pointer to a non-const one.
    // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
    static QStyle* const style = [] {
        auto* made = new EdgeToEdgeStyle;
        made->setParent(qApp);
        return made;
    }();
    return style;
}

} // namespace

Toolbar::Toolbar(int imageSize, QWidget* parent) : QToolBar(parent) {
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(imageSize, imageSize));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setFocusPolicy(Qt::NoFocus);
    setContentsMargins(0, 0, 0, 0);
    setStyle(edgeToEdgeStyle());
}

void Toolbar::addButton(const QString& key, const QString& toolTip, Image image, Press press) {
    m_waiting.append({key, toolTip, std::move(image), std::move(press)});
}

// An item with an empty key stands for a separator, so a button needs a key that is not empty.
void Toolbar::addSeparatorItem() {
    m_waiting.append(Item{});
}

void Toolbar::setVisible(bool visible) {
    if (visible)
        makeButtons();
    QToolBar::setVisible(visible);
}

void Toolbar::makeButtons() const {
    if (m_waiting.isEmpty())
        return;
    auto* self = const_cast<Toolbar*>(this);
    // The list is emptied before the first item is made, so a call that comes back here meanwhile
    // finds nothing waiting and makes no button twice.
    const QList<Item> items = std::exchange(m_waiting, {});
    for (const Item& item : items)
        self->makeButton(item);
}

void Toolbar::makeButton(const Item& item) {
    if (item.key.isEmpty()) {
        addSeparator();
        return;
    }
    QAction* action = addAction(QIcon(item.image()), QString());
    action->setProperty(kKey, item.key);
    action->setProperty(kTip, item.toolTip);
    // QAction falls back to its text when the tool tip is empty; the text is empty as well, so
    // hidden tips stay hidden.
    action->setToolTip(m_showTips ? item.toolTip : QString());
    connect(action, &QAction::triggered, this, [press = item.press] {
        if (press)
            press();
    });
    if (QWidget* button = widgetForAction(action)) {
        // Fixed square with 6 pixels beyond the icon: a 16 pixel icon gives a button of 22 by 22.
        const int side = iconSize().width() + 6;
        button->setFixedSize(side, side);
        // The button shows no caption: a screen reader reads its tool tip's
        // text, whether tips show or not.
        button->setAccessibleName(item.toolTip);
    }
}

// Reaches only the buttons made so far; waiting ones take m_showTips when they are made.
void Toolbar::setShowTips(bool show) {
    m_showTips = show;
    for (QAction* action : actions()) {
        if (!action->isSeparator())
            action->setToolTip(show ? action->property(kTip).toString() : QString());
    }
}

QStringList Toolbar::keys() const {
    makeButtons();
    QStringList result;
    for (const QAction* action : actions())
        result << (action->isSeparator() ? QString() : action->property(kKey).toString());
    return result;
}

// Returns null for an unknown key and the first match when a key was added twice.
QAction* Toolbar::buttonAction(const QString& key) const {
    makeButtons();
    for (QAction* action : actions()) {
        if (!action->isSeparator() && action->property(kKey).toString() == key)
            return action;
    }
    return nullptr;
}

QString Toolbar::toolTipOf(const QString& key) const {
    const QAction* action = buttonAction(key);
    return action ? action->property(kTip).toString() : QString();
}

// Empty while tips are off, whereas toolTipOf still gives the stored text.
QString Toolbar::shownToolTip(const QString& key) const {
    const QAction* action = buttonAction(key);
    return action ? action->toolTip() : QString();
}

} // namespace platform
