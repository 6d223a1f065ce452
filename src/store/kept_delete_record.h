#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace store {

// A deleted note kept for Undo Delete (kept_deletes.h), as its record tells.
struct KeptNote {
    // "Deleted Jotlets/<when>-<computer>.<k>", the start of each of its files' names.
    std::string stem;
    std::string title;
    int category = 0;
    std::string categoryTitle;
    int note = 0;
    // Seconds since 1970 (UTC).
    std::int64_t deletedAt = 0;
    std::string computer;
    // Which of the note's two files were there to keep.
    bool attributes = false;
    bool text = false;
};

// The record of a kept note ("<stem>.kept.txt"): a first line that says what the
// folder is, then one "key=value" a line (title, category, category title,
// number, deleted, computer, files), UTF-8, with "\" and line breaks in a value
// written "\\", "\n" and "\r", so that a person can read it and every title
// comes back as it was.
std::string keptRecordText(const KeptNote& kept);
// The note a record describes; nullopt for a text no delete wrote (a key
// missing, a number or time that does not read).
std::optional<KeptNote> parseKeptRecord(const std::string& stem, std::string_view text);

} // namespace store
