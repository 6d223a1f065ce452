/*
 * Takes Escape out of a dialog before Qt acts on it: one event filter sits on the dialog and on
 * each listed control, and runs the callback for the place where the press arrived.
 */
#include "escape_filter.h"

#include <QDialog>
#include <QEvent>
#include <QKeyEvent>

#include <algorithm>
#include <utility>

namespace platform {

namespace {

class EscapeFilter : public QObject {
public:
    EscapeFilter(QDialog* dialog, EscapeKey escape)
        : QObject(dialog), m_dialog(dialog), m_escape(std::move(escape)) {
        dialog->installEventFilter(this);
        for (QWidget* control : std::as_const(m_escape.controls))
            control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress ||
            static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
            return false;
        if (watched != m_dialog) {
            const bool watchedControl =
                std::any_of(m_escape.controls.cbegin(), m_escape.controls.cend(),
                            [watched](const QWidget* control) { return control == watched; });
            if (watchedControl && m_escape.fromControls)
                m_escape.fromControls();
            // True even with no callback set, so the key cannot climb on to the dialog and run
            // elsewhere as well.
            return watchedControl;
        }
        // An unlisted control's Escape arrives here once that control ignores it and Qt hands it
        // to its parents.
        if (m_escape.elsewhere)
            m_escape.elsewhere();
        return true;
    }

private:
    QDialog* m_dialog;
    EscapeKey m_escape;
};

} // namespace

void filterEscape(QDialog* dialog, EscapeKey escape) {
    new EscapeFilter(dialog, std::move(escape));
}

} // namespace platform
