#pragma once

#include "kept_delete_record.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace store {

// Deleted notes wait in a folder of the program folder until Undo Delete brings
// them back or they are old enough to go. The folder is shared with the other
// computers as the notes are; nothing in it is ever read as a note of a category.
//
// Each deleted note is three files named after its delete and its place in it,
// "<when>-<computer>.<k>": "<stem>.look" (the note's attribute file as it was),
// "<stem>.note.txt" (its text file as it was) and "<stem>.kept.txt", a short
// text that says what the note was called, where it came from and when it went.
// A note kept on top or on every workspace has a fourth, "<stem>.keeping" (its
// window keeping file as it was). The record is what makes the entry: the note's files without it
// are no kept note, so the record is written last by a delete and taken away last.
inline constexpr const char* kKeptDeletesFolder = "Deleted Jotlets";
// What is kept at the least: every delete of the last 30 days, and the last 50
// deletes however old.
inline constexpr int kKeptDeletesAtLeast = 50;
inline constexpr std::int64_t kKeptSecondsAtLeast = std::int64_t{30} * 24 * 60 * 60;

// One delete: every note it took, in the order they were listed.
struct KeptDelete {
    std::string name;
    std::int64_t deletedAt = 0;
    std::vector<KeptNote> notes;
};

std::string keptAttributeFileName(const KeptNote& kept);
std::string keptTextFileName(const KeptNote& kept);
std::string keptRecordFileName(const KeptNote& kept);
std::string keptKeepingFileName(const KeptNote& kept);

// A name the store's journal may hold for a kept note's file: one of the four
// above, in the kept folder, and nothing that reaches out of it.
bool keptDeleteFileName(std::string_view name);

// The name of a new delete made now: "20270104T064203.517-laptop", unused yet.
std::string newKeptDeleteName(std::int64_t millisecondsSince1970);
// The stem of the k-th note of that delete.
std::string keptNoteStem(const std::string& deleteName, int k);

// Makes the kept folder when it is not there; false when it cannot be made or
// what has its name is no folder of its own (a file, a link).
bool EnsureKeptFolder();
// Flushes the kept folder's entries to the disk, when there is one.
void syncKeptFolder();

// Every delete kept, the newest first. A record that cannot be read is left out.
std::vector<KeptDelete> ListKeptDeletes();
// Whether ListKeptDeletes would give any, reading records only until one reads:
// what greys Undo Delete each time a menu opens.
bool AnyKeptDelete();
// The note's kept files are all there (a sync engine may still be bringing
// them from the computer that made the delete).
bool KeptFilesPresent(const KeptNote& kept);

// Takes away the deletes beyond what is kept at the least (above), each note's
// files first and its record last, and this computer's unfinished saves there.
void PruneKeptDeletes(std::int64_t secondsSince1970Now);

} // namespace store
