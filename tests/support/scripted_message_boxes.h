#pragma once

#include "platform/message_box.h"

#include <deque>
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

    const std::vector<platform::MessageBoxRequest>& shown() const { return m_shown; }
    int count() const { return static_cast<int>(m_shown.size()); }
    // The last box shown; there must be one.
    const platform::MessageBoxRequest& last() const;
    void clear() { m_shown.clear(); }

private:
    platform::Answer answer(const platform::MessageBoxRequest& request);

    std::vector<platform::MessageBoxRequest> m_shown;
    std::deque<platform::Answer> m_answers;
    platform::MessageBoxHandler m_previous;
};

} // namespace test_support
