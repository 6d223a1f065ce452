/*
 * Saves an environment variable's state before changing it, and puts that state back when the
 * object goes.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <optional>

namespace test_support {

// Sets an environment variable (or removes it, for nullopt) while it lives.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::optional<QString>& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name)) {
        if (value)
            qputenv(name, QFile::encodeName(*value));
        else
            qunsetenv(name);
    }
    ~ScopedVariable() {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object, as a literal does.
    const char* m_name;
    // Tells a variable that was unset from one set to nothing.
    bool m_had;
    QByteArray m_old;
};

} // namespace test_support
