#pragma once

#include "note_id.h"

#include <cstdint>
#include <string>

namespace store {

// Category.itm: records 1 to 3 the note counts of categories 1 to 3, record 4 the
// number of categories. Category.Ino: one 50-byte title record per category.
// "Category.<c>": one 100-byte title record per note of category c.
inline constexpr const char* kCategoryCountFile = "Category.itm";
inline constexpr const char* kCategoryTitleFile = "Category.Ino";
inline constexpr int kCategoryTitleRecordLength = 50;
inline constexpr int kMaxCategories = 3;
inline constexpr int kMaxNotesPerCategory = 5;
// Category.itm's record of the number of categories, after the note counts.
inline constexpr int kCategoryCountRecord = kMaxCategories + 1;

// What ReadCategoryTitle yields when the title file cannot be read.
inline constexpr const char* kUnreadableCategoryTitle = "ERROR302!~";

std::string noteTitleFileName(int category);

std::int16_t ReadCategoryCount();
void WriteCategoryCount(std::int16_t count);
// -1 when the count cannot be read; callers list no notes for it.
std::int16_t ReadNoteCount(int category);
void WriteNoteCount(int category, std::int16_t count);
// The title a first start gives category 1, and a lost title of a category
// whose notes are still on disk gets.
std::string DefaultCategoryTitle(int category);
std::string ReadCategoryTitle(int category);
void WriteCategoryTitle(int category, const std::string& title);
std::string ReadNoteTitle(NoteId id);
void WriteNoteTitle(NoteId id, const std::string& title);
// Deletes category c's note title file; one that is already gone is no failure.
void DeleteNoteTitleFile(int category);

} // namespace store
