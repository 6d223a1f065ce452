#pragma once

#include <stdexcept>
#include <string>

namespace store {

// Every failure of a store operation reaches its caller as this one type, so a
// guarded reader or a caller that goes on past failing steps catches just this.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace store
