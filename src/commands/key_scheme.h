#pragma once

// The key codes the command table names.
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyCtrl = 17;
inline constexpr int kKeyDelete = 46;
// In a note, goes to the next match of the last search.
inline constexpr int kKeyF3 = 114;
