#include "category_removal.h"

#include "category_files.h"
#include "note_files.h"
#include "program_folder.h"
#include "record_file.h"
#include "remove_notes.h"
#include "replace_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace store {

namespace {

// The journal: integer records (length 10) at its start, the titles as text
// records (length 100) from byte 400 on.
enum class Direction : std::int16_t { Forward = 1, Back = 2 };
constexpr int kDirectionRecord = 1;
constexpr int kCategoryRecord = 2;
constexpr int kCategoryCountRecord = 3;
constexpr int kNewCategoryCountRecord = 4;
constexpr int kStoredCategoryCountRecord = 5;
int noteCountRecord(int category) {
    return 5 + category;
}
// One record per rename, in the order the renames are made.
constexpr int kFirstStepRecord = 11;
int titleRecord(int category) {
    return 4 + category;
}

// What a rename has come to. "Moving" is written before the rename and "moved"
// after it, so that a start can tell, from whether the source is still there,
// which of the two the end of the program fell between.
enum StepState : std::int16_t { kPending = 0, kMoved = 1, kNothingThere = 2, kMoving = 3 };

struct Journal {
    int category = 0;
    int categoryCount = 0;
    int newCategoryCount = 0;
    std::int16_t storedCategoryCount = 0;
    // Indexed by category number; only the removed and the later ones are used.
    std::array<std::int16_t, kMaxCategories + 1> noteCounts{};
    std::array<std::string, kMaxCategories + 1> titles;

    // The category whose title is empty afterwards: the last one, or the removed
    // one when the count does not reach past it.
    int emptiedTitle() const { return std::max(category, categoryCount); }
};

struct Step {
    std::string from;
    std::string to;
};

// Every rename of the removal, in order. Each target name is free by the time
// it is used: the removed category is empty (its note title file is set aside
// first), and a later category's files have moved down before the next one's
// take their names.
std::vector<Step> stepsOf(const Journal& journal) {
    std::vector<Step> steps;
    const int c = journal.category;
    if (c >= journal.categoryCount)
        return steps;
    steps.push_back({noteTitleFileName(c), setAsideFileName(noteTitleFileName(c))});
    for (int k = c; k < journal.categoryCount; ++k) {
        const int j = k + 1;
        const int notes = std::clamp<int>(journal.noteCounts[j], 0, kMaxNotesPerCategory);
        for (int i = 0; i < notes; ++i) {
            steps.push_back({noteAttributeFileName(j, i), noteAttributeFileName(k, i)});
            steps.push_back({noteTextFileName(j, i), noteTextFileName(k, i)});
        }
        steps.push_back({noteTitleFileName(j), noteTitleFileName(k)});
    }
    return steps;
}

[[noreturn]] void fail(const std::string& what) {
    throw StoreError(what + ": " + std::strerror(errno));
}

// Whether a file of that name may be there: only "no such file" says it is not.
bool present(const std::string& name) {
    struct stat info {};
    return ::lstat(storePath(name).c_str(), &info) == 0 || errno != ENOENT;
}

void removeFile(const std::string& name) {
    if (::unlink(storePath(name).c_str()) != 0 && errno != ENOENT)
        fail("cannot delete " + name);
}

StepState stepState(std::size_t step) {
    return StepState(
        readInt16Record(kRemovalJournalFile, kIntegerRecordLength, kFirstStepRecord + int(step)));
}

void markStep(std::size_t step, StepState state) {
    writeRecord(kRemovalJournalFile, kIntegerRecordLength, kFirstStepRecord + int(step),
                std::int16_t(state));
}

void writeJournal(const Journal& journal) {
    removeFile(kRemovalJournalDraftFile);
    {
        // The draft is written whole before the journal is named.
        RecordImage draft(kRemovalJournalDraftFile);
        draft.write(kIntegerRecordLength, kDirectionRecord, std::int16_t(Direction::Forward));
        draft.write(kIntegerRecordLength, kCategoryRecord, std::int16_t(journal.category));
        draft.write(kIntegerRecordLength, kCategoryCountRecord,
                    std::int16_t(journal.categoryCount));
        draft.write(kIntegerRecordLength, kNewCategoryCountRecord,
                    std::int16_t(journal.newCategoryCount));
        draft.write(kIntegerRecordLength, kStoredCategoryCountRecord, journal.storedCategoryCount);
        for (int k = journal.category; k <= journal.emptiedTitle(); ++k)
            draft.write(kIntegerRecordLength, noteCountRecord(k), journal.noteCounts[k]);
        for (int k = journal.category; k <= journal.emptiedTitle(); ++k)
            draft.write(kStringRecordLength, titleRecord(k), journal.titles[k]);
        draft.replaceFile();
    }
    // Only a journal written whole takes its name.
    if (std::rename(storePath(kRemovalJournalDraftFile).c_str(),
                    storePath(kRemovalJournalFile).c_str()) != 0)
        fail("cannot write " + std::string(kRemovalJournalFile));
}

Journal readJournal(Direction& direction) {
    RecordFile file(kRemovalJournalFile, kIntegerRecordLength);
    Journal journal;
    direction = Direction(file.readInt16(kDirectionRecord));
    journal.category = std::clamp<int>(file.readInt16(kCategoryRecord), 1, kMaxCategories);
    journal.categoryCount =
        std::clamp<int>(file.readInt16(kCategoryCountRecord), 0, kMaxCategories);
    journal.newCategoryCount = file.readInt16(kNewCategoryCountRecord);
    journal.storedCategoryCount = file.readInt16(kStoredCategoryCountRecord);
    for (int k = journal.category; k <= journal.emptiedTitle(); ++k)
        journal.noteCounts[k] = file.readInt16(noteCountRecord(k));
    file.useRecordLength(kStringRecordLength);
    for (int k = journal.category; k <= journal.emptiedTitle(); ++k)
        journal.titles[k] = file.readText(titleRecord(k));
    return journal;
}

// The titles and note counts of the later categories one place down, the last
// title empty, the new category count. Each write is the same however often it
// is made, so a start may make them again.
void writeMovedRecords(const Journal& journal) {
    for (int k = journal.category; k < journal.categoryCount; ++k) {
        WriteCategoryTitle(k, journal.titles[k + 1]);
        WriteNoteCount(k, journal.noteCounts[k + 1]);
    }
    WriteCategoryTitle(journal.emptiedTitle(), "");
    WriteCategoryCount(std::int16_t(journal.newCategoryCount));
}

void restoreRecords(const Journal& journal) {
    for (int k = journal.category; k <= journal.emptiedTitle(); ++k)
        WriteCategoryTitle(k, journal.titles[k]);
    for (int k = journal.category; k < journal.categoryCount; ++k)
        WriteNoteCount(k, journal.noteCounts[k]);
    WriteCategoryCount(journal.storedCategoryCount);
}

void moveForward(const Journal& journal) {
    const std::vector<Step> steps = stepsOf(journal);
    for (std::size_t s = 0; s < steps.size(); ++s) {
        const StepState state = stepState(s);
        if (state == kMoved || state == kNothingThere)
            continue;
        const Step& step = steps[s];
        if (!present(step.from)) {
            // Gone while it was being moved: the rename had been made.
            markStep(s, state == kMoving ? kMoved : kNothingThere);
            continue;
        }
        markStep(s, kMoving);
        if (std::rename(storePath(step.from).c_str(), storePath(step.to).c_str()) != 0)
            fail("cannot move " + step.from + " to " + step.to);
        markStep(s, kMoved);
    }
    writeMovedRecords(journal);
    // The removed category's note title file; left behind it harms nothing.
    if (!steps.empty())
        ::unlink(storePath(steps.front().to).c_str());
    removeFile(kRemovalJournalFile);
}

// Puts every moved file back under its old name, last moved first, and the
// records as they were. Throws when a file cannot be put back; the journal then
// stays for the next start to go on with.
void putBack(const Journal& journal) {
    writeRecord(kRemovalJournalFile, kIntegerRecordLength, kDirectionRecord,
                std::int16_t(Direction::Back));
    // The files matter more than the records: a record that cannot be written
    // does not keep the files from going back.
    try {
        restoreRecords(journal);
    } catch (const StoreError&) {
    }
    const std::vector<Step> steps = stepsOf(journal);
    for (std::size_t s = steps.size(); s-- > 0;) {
        StepState state = stepState(s);
        if (state == kMoving)
            state = present(steps[s].from) ? kPending : kMoved;
        if (state == kMoved &&
            std::rename(storePath(steps[s].to).c_str(), storePath(steps[s].from).c_str()) != 0 &&
            errno != ENOENT)
            fail("cannot move " + steps[s].to + " back to " + steps[s].from);
        if (state != kPending)
            markStep(s, kPending);
    }
    removeFile(kRemovalJournalFile);
}

void carryOut(const Journal& journal) {
    try {
        moveForward(journal);
    } catch (const StoreError& error) {
        putBack(journal);
        throw CategoryRemovalError(error.what());
    }
}

} // namespace

void RemoveEmptyCategory(const CategoryRemoval& removal) {
    if (removal.category < 1 || removal.category > kMaxCategories)
        throw CategoryRemovalError("no category " + std::to_string(removal.category));
    if (present(kRemovalJournalFile))
        throw CategoryRemovalError("an earlier removal of a category is not finished");
    Journal journal;
    journal.category = removal.category;
    journal.categoryCount = std::clamp(removal.categoryCount, 0, kMaxCategories);
    journal.newCategoryCount = removal.newCategoryCount;
    journal.storedCategoryCount = ReadCategoryCount();
    for (int k = journal.category; k <= journal.emptiedTitle(); ++k) {
        journal.titles[k] = ReadCategoryTitle(k);
        journal.noteCounts[k] = ReadNoteCount(k);
    }
    try {
        writeJournal(journal);
    } catch (const StoreError& error) {
        ::unlink(storePath(kRemovalJournalDraftFile).c_str());
        throw CategoryRemovalError(error.what());
    }
    carryOut(journal);
}

bool FinishInterruptedRemoval() {
    // A draft never took its name, so nothing was moved after it; nor did a
    // journal or draft whose save was cut short.
    ::unlink(storePath(kRemovalJournalDraftFile).c_str());
    ::unlink(storePath(unfinishedSaveName(kRemovalJournalDraftFile)).c_str());
    ::unlink(storePath(unfinishedSaveName(kRemovalJournalFile)).c_str());
    if (!present(kRemovalJournalFile))
        return false;
    try {
        Direction direction{};
        const Journal journal = readJournal(direction);
        if (direction == Direction::Back)
            putBack(journal);
        else
            carryOut(journal);
    } catch (const StoreError&) {
        // What cannot be finished now stays in the journal for the next start.
    }
    return true;
}

} // namespace store
