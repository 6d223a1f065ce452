#include "toolbar.h"

#include <QAction>

namespace platform {

namespace {
const char* const kKey = "toolbarKey";
const char* const kTip = "toolbarTip";
} // namespace

Toolbar::Toolbar(int imageSize, QWidget* parent) : QToolBar(parent) {
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(imageSize, imageSize));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setFocusPolicy(Qt::NoFocus);
    // Classic toolbars sit their buttons edge to edge, so thirteen items fit the
    // width of a small main window.
    setContentsMargins(0, 0, 0, 0);
    setStyleSheet(QStringLiteral("QToolBar { spacing: 0px; padding: 0px; }"));
}

void Toolbar::addButton(const QString& key, const QString& toolTip, const QPixmap& image) {
    QAction* action = addAction(QIcon(image), QString());
    action->setProperty(kKey, key);
    action->setProperty(kTip, toolTip);
    action->setToolTip(m_showTips ? toolTip : QString());
    connect(action, &QAction::triggered, this, [this, key] { emit buttonClicked(key); });
    if (QWidget* button = widgetForAction(action)) {
        const int side = iconSize().width() + 6;
        button->setFixedSize(side, side);
        // The button shows no caption: a screen reader reads its tool tip's
        // text, whether tips show or not.
        button->setAccessibleName(toolTip);
    }
}

void Toolbar::addSeparatorItem() {
    addSeparator();
}

void Toolbar::setShowTips(bool show) {
    m_showTips = show;
    for (QAction* action : actions()) {
        if (!action->isSeparator())
            action->setToolTip(show ? action->property(kTip).toString() : QString());
    }
}

QStringList Toolbar::keys() const {
    QStringList result;
    for (const QAction* action : actions())
        result << (action->isSeparator() ? QString() : action->property(kKey).toString());
    return result;
}

QAction* Toolbar::buttonAction(const QString& key) const {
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

QString Toolbar::shownToolTip(const QString& key) const {
    const QAction* action = buttonAction(key);
    return action ? action->toolTip() : QString();
}

} // namespace platform
