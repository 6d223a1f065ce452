#pragma once

namespace bench {

// How long the texts of the notes are in the idle benchmark, both in the
// program's notes and in the plain windows it is compared with.
inline constexpr int kIdleTextLength = 500;

} // namespace bench
