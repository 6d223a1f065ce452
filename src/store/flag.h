#pragma once

#include <cstdint>

namespace store {

// A yes/no record as it is stored. The program writes On or Off; a record that
// holds any other value (a file edited by hand or damaged) is kept as it is,
// also when a stored flag is written back. Readers differ in how they take such
// a value, so each asks what it means: == On for exactly yes, != Off for
// anything but no.
enum class Flag : std::int16_t { Off = 0, On = -1 };

constexpr Flag flagOf(bool yes) {
    return yes ? Flag::On : Flag::Off;
}

constexpr std::int16_t flagRecord(Flag flag) {
    return static_cast<std::int16_t>(flag);
}

} // namespace store
