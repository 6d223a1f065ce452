/*
 * Lets a multi-line box in a dialog leave Tab to the focus chain while Ctrl+Tab still types a tab
 * character. An event filter owned by the box swallows the Ctrl+Tab press and sends the box a
 * plain Tab press instead.
 */
#include "dialog_tabs.h"

#include "platform/text_box.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {

class CtrlTabTypesATab : public QObject {
public:
    explicit CtrlTabTypesATab(platform::MultiLineTextBox* box) : QObject(box), m_box(box) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_box || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Tab || key->modifiers() != Qt::ControlModifier)
            return false;
        // The box types the tab as it types any key, within its maximum.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        // The box would move the focus on Tab while this is on. The sent press passes this filter
        // too, but without Ctrl it goes through.
        m_box->setTabChangesFocus(false);
        QCoreApplication::sendEvent(m_box, &tab);
        m_box->setTabChangesFocus(true);
        return true;
    }

private:
    platform::MultiLineTextBox* m_box;
};

} // namespace

void useDialogTabs(platform::MultiLineTextBox* box) {
    box->setTabChangesFocus(true);
    box->installEventFilter(new CtrlTabTypesATab(box));
}
