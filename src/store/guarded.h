#pragma once

#include "store_error.h"

#include <utility>

namespace store {

// Runs one step of a sequence that goes on past every failing step: a store
// failure is dropped and the caller carries on with its next step. Returns
// whether the step ran to its end.
template <typename Step> bool tryStep(Step&& step) {
    try {
        std::forward<Step>(step)();
        return true;
    } catch (const StoreError&) {
        return false;
    }
}

} // namespace store
