#pragma once

#include "platform/message_box.h"

#include <deque>
#include <functional>
#include <vector>

namespace test_support {

// While it lives, message boxes are not shown: each is recorded and answered with
// the next queued answer, or OK when none is queued. A queued answer that the box
// does not offer fails the test.
class ScriptedMessageBoxes {
public:
    ScriptedMessageBoxes();
    ~ScriptedMessageBoxes();
    ScriptedMessageBoxes(const ScriptedMessageBoxes&) = delete;
    ScriptedMessageBoxes& operator=(const ScriptedMessageBoxes&) = delete;

    void answerNext(platform::Answer answer);
    // Runs while each box is up, before it is answered: what a real box's time on
    // the screen brings about, such as taking the focus from the window that
    // showed it and giving it back. A box shown meanwhile is recorded but does not
    // run it again.
    void whileShown(std::function<void()> act) { m_whileShown = std::move(act); }

    const std::vector<platform::MessageBoxRequest>& shown() const { return m_shown; }
    int count() const { return static_cast<int>(m_shown.size()); }
    // The last box shown; there must be one.
    const platform::MessageBoxRequest& last() const;
    void clear() { m_shown.clear(); }

private:
    platform::Answer answer(const platform::MessageBoxRequest& request);

    std::vector<platform::MessageBoxRequest> m_shown;
    std::deque<platform::Answer> m_answers;
    std::function<void()> m_whileShown;
    bool m_inWhileShown = false;
    platform::MessageBoxHandler m_previous;
};

} // namespace test_support
