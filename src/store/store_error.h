#pragma once

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace store {

// Every failure of a store operation reaches its caller as this one type, so a
// guarded reader or a caller that goes on past failing steps catches just this.
class StoreError : public std::runtime_error {
public:
    explicit StoreError(const std::string& what, std::string reason = {})
        : std::runtime_error(what), m_reason(reason.empty() ? what : std::move(reason)) {}

    // Why it failed, in words a message to the user can take: the system's own
    // description ("No space left on device") or what is wrong with the file.
    const std::string& reason() const { return m_reason; }

private:
    std::string m_reason;
};

// A system call on `path` failed: errno says why.
[[noreturn]] inline void throwSystemError(const std::string& what, const std::string& path) {
    const std::string reason = std::strerror(errno);
    throw StoreError(what + " " + path + ": " + reason, reason);
}

} // namespace store
