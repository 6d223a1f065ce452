#include "message_box.h"

#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <utility>

namespace platform {

namespace {

MessageBoxHandler& handler() {
    static MessageBoxHandler current;
    return current;
}

// Set for a run with no one at the screen, read by every box the run would show.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
bool g_noOneToAnswer = false;

QMessageBox::StandardButton standardButton(Answer answer) {
    switch (answer) {
    case Answer::Ok:
        return QMessageBox::Ok;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    case Answer::Abort:
        return QMessageBox::Abort;
    case Answer::Retry:
        return QMessageBox::Retry;
    case Answer::Ignore:
        return QMessageBox::Ignore;
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon messageIcon(Icon icon) {
    switch (icon) {
    case Icon::None:
        return QMessageBox::NoIcon;
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Information:
        return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

Answer showOnScreen(const MessageBoxRequest& request) {
    // On the heap: the window it sits on can go while it is up (a timer of that
    // window closes it, the program is told to end), and takes the box with it.
    QPointer<QMessageBox> box =
        new QMessageBox(messageIcon(request.icon), request.title, request.text,
                        QMessageBox::NoButton, QApplication::activeWindow());
    const QList<Answer> answers = answersOf(request.buttons);
    QList<QPair<QAbstractButton*, Answer>> buttons;
    // The click comes back as a button pointer, so each button is stored with the answer it stands
    // for.
    for (Answer answer : answers)
        buttons.append({box->addButton(standardButton(answer)), answer});

    const auto defaultIndex = static_cast<qsizetype>(request.defaultButton);
    // A default beyond the last button is ignored: Third on a YesNo box is index 2 of 2 buttons,
    // so Qt picks the default itself.
    if (defaultIndex < buttons.size())
        box->setDefaultButton(static_cast<QPushButton*>(buttons[defaultIndex].first));
    // Escape and the close box answer Cancel where there is one, and OK on a box
    // with OK alone; other boxes cannot be dismissed without a choice.
    for (const auto& [button, answer] : buttons) {
        if (answer == Answer::Cancel || request.buttons == Buttons::Ok)
            box->setEscapeButton(button);
    }
    box->exec();
    // Null when the parent window was destroyed during exec and took the box with it; touching the
    // box then would be a use after free.
    if (box.isNull())
        return unansweredAnswer(request.buttons);
    const QAbstractButton* clicked = box->clickedButton();
    // From here the clicked pointer is only compared, never followed, since the button went with
    // the box.
    delete box.data();
    for (const auto& [button, answer] : buttons) {
        if (clicked == button)
            return answer;
    }
    return unansweredAnswer(request.buttons);
}

} // namespace

QList<Answer> answersOf(Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok:
        return {Answer::Ok};
    case Buttons::OkCancel:
        return {Answer::Ok, Answer::Cancel};
    case Buttons::AbortRetryIgnore:
        return {Answer::Abort, Answer::Retry, Answer::Ignore};
    case Buttons::YesNoCancel:
        return {Answer::Yes, Answer::No, Answer::Cancel};
    case Buttons::YesNo:
        return {Answer::Yes, Answer::No};
    case Buttons::RetryCancel:
        return {Answer::Retry, Answer::Cancel};
    }
    return {Answer::Ok};
}

// YesNoCancel gives Cancel and YesNo gives No. AbortRetryIgnore has neither and gives Abort, the
// first in its list, so the order in answersOf matters here. The list must not be empty.
Answer unansweredAnswer(Buttons buttons) {
    const QList<Answer> answers = answersOf(buttons);
    if (answers.contains(Answer::Cancel))
        return Answer::Cancel;
    if (answers.contains(Answer::No))
        return Answer::No;
    return answers.front();
}

// Takes effect at the next call of messageBox, which reads the flag once on entry.
void setNoOneToAnswer(bool on) {
    g_noOneToAnswer = on;
}

bool noOneToAnswer() {
    return g_noOneToAnswer;
}

Answer messageBox(const QString& text, const QString& title, Buttons buttons, Icon icon,
                  DefaultButton defaultButton) {
    if (g_noOneToAnswer)
        return unansweredAnswer(buttons);
    MessageBoxRequest request{text,
                              title.isEmpty() ? QGuiApplication::applicationDisplayName() : title,
                              buttons, icon, defaultButton};
    if (handler())
        return handler()(request);
    return showOnScreen(request);
}

// The old handler is handed back so that a caller can install its own for a while and then restore
// it.
MessageBoxHandler setMessageBoxHandler(MessageBoxHandler newHandler) {
    return std::exchange(handler(), std::move(newHandler));
}

} // namespace platform
