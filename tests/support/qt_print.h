#pragma once

#include <QString>

#include <ostream>

// Failing comparisons show texts as text rather than as their UTF-16 units.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
