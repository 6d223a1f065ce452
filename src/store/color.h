#pragma once

#include <cstdint>

namespace store {

// 0x00BBGGRR for a plain colour; the top bit set marks a system colour whose
// index is in the low byte.
using Color = std::uint32_t;

inline constexpr Color kSystemWindowBackground = 0x80000005;
inline constexpr Color kSystemWindowText = 0x80000008;

// The two colours of a list or a text: its background and its text.
struct ColorPair {
    Color back = 0;
    Color fore = 0;
};

} // namespace store
