/*
 * Takes over the message box handler: each request passes through answer(), which records it, runs
 * the test's callback and then takes the next queued answer. Failures are reported without
 * stopping the test, so each path still returns a value.
 */
#include "scripted_message_boxes.h"

#include <gtest/gtest.h>

namespace test_support {

ScriptedMessageBoxes::ScriptedMessageBoxes() {
    // The script stands for a person who answers, whatever an earlier test's
    // end left behind.
    platform::setNoOneToAnswer(false);
    m_previous = platform::setMessageBoxHandler(
        [this](const platform::MessageBoxRequest& request) { return answer(request); });
}

ScriptedMessageBoxes::~ScriptedMessageBoxes() {
    platform::setNoOneToAnswer(false);
    platform::setMessageBoxHandler(std::move(m_previous));
}

void ScriptedMessageBoxes::answerNext(platform::Answer answer) {
    m_answers.push_back(answer);
}

const platform::MessageBoxRequest& ScriptedMessageBoxes::last() const {
    // Static, because the caller gets a reference that must stay valid after the return.
    static const platform::MessageBoxRequest none;
    if (m_shown.empty()) {
        ADD_FAILURE() << "no message box was shown";
        return none;
    }
    return m_shown.back();
}

platform::Answer ScriptedMessageBoxes::answer(const platform::MessageBoxRequest& request) {
    // Recorded first, so last() and count() include this box while the callback runs.
    m_shown.push_back(request);
    if (m_whileShown && !m_inWhileShown) {
        m_inWhileShown = true;
        // A box shown in here is answered first and takes the front answer; the outer box gets the
        // one after it.
        m_whileShown();
        m_inWhileShown = false;
    }
    if (m_answers.empty())
        return platform::Answer::Ok;
    const platform::Answer next = m_answers.front();
    m_answers.pop_front();
    if (!platform::answersOf(request.buttons).contains(next))
        ADD_FAILURE() << "scripted answer " << static_cast<int>(next)
                      << " is not a button of the box \"" << request.text.toStdString() << "\"";
    return next;
}

} // namespace test_support
