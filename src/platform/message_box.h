#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace platform {

enum class Buttons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class Icon { None, Critical, Question, Exclamation, Information };
// Which of the box's buttons, counted from the left, Enter presses.
enum class DefaultButton { First, Second, Third };
enum class Answer { Ok, Cancel, Abort, Retry, Ignore, Yes, No };

struct MessageBoxRequest {
    QString text;
    QString title;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    DefaultButton defaultButton = DefaultButton::First;
};

// The answers a box with these buttons can give, left to right.
QList<Answer> answersOf(Buttons buttons);

// Shows a modal message box and returns the answer. An empty title gives the
// application's display name.
Answer messageBox(const QString& text, const QString& title = QString(),
                  Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
                  DefaultButton defaultButton = DefaultButton::First);

// The answer of a box that ends without a button pressed (its window went, or
// the program is ending): Cancel where the box has it, else No, else its only
// answer, so that no question counts as agreed to.
Answer unansweredAnswer(Buttons buttons);

// While on, no one is there to answer: every box is answered at once with its
// unanswered answer, neither shown nor given to the handler. The end the system
// asks for (a termination signal, the session ending) must not wait on anyone.
void setNoOneToAnswer(bool on);
bool noOneToAnswer();

// One handler answers every message box of the process; an empty one means real
// boxes on the screen. Returns the handler it replaces.
using MessageBoxHandler = std::function<Answer(const MessageBoxRequest&)>;
MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler);

} // namespace platform
