#include "conflict_copies.h"

#include "ansi_text.h"
#include "category_files.h"
#include "folder_listing.h"
#include "guarded.h"
#include "listed_notes_repair.h"
#include "note_files.h"
#include "note_salvage.h"
#include "program_folder.h"
#include "settings.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <unistd.h>

namespace store {

namespace {

constexpr std::string_view kSyncthingMark = ".sync-conflict-";
constexpr std::string_view kNextcloudMark = " (conflicted copy ";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool allDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), isDigit);
}

// A number as the store writes it in a name: decimal, no leading zero.
std::optional<int> numberIn(std::string_view text, int lowest, int highest) {
    if (!allDigits(text) || text.size() > 2 || (text.size() > 1 && text[0] == '0'))
        return std::nullopt;
    const int value = std::stoi(std::string(text));
    if (value < lowest || value > highest)
        return std::nullopt;
    return value;
}

// "<c>.<n>" of a note of the store.
std::optional<NoteId> noteIn(std::string_view name) {
    const auto dot = name.find('.');
    if (dot == std::string_view::npos)
        return std::nullopt;
    const auto category = numberIn(name.substr(0, dot), 1, kMaxCategories);
    const auto note = numberIn(name.substr(dot + 1), 0, kMaxNotesPerCategory - 1);
    if (!category || !note)
        return std::nullopt;
    return NoteId{.category = *category, .note = *note};
}

std::optional<NoteId> noteTextFileIn(std::string_view name) {
    if (!name.starts_with("Pad"))
        return std::nullopt;
    return noteIn(name.substr(3));
}

bool isStoreFile(std::string_view name) {
    constexpr std::string_view kNoteTitles = "Category.";
    if (name == kSettingsFile || name == kCategoryCountFile || name == kCategoryTitleFile)
        return true;
    if (name.starts_with(kNoteTitles) &&
        numberIn(name.substr(kNoteTitles.size()), 1, kMaxCategories))
        return true;
    return noteIn(name) || noteTextFileIn(name);
}

// What follows the engine's words: the original's extension, from its last dot.
bool isExtension(std::string_view rest) {
    return rest.empty() || (rest[0] == '.' && rest.find('.', 1) == std::string_view::npos);
}

// "<date>-<time>" as Syncthing writes them (YYYYMMDD-HHMMSS), then, since its
// later versions, "-" and the short ID of a device; returns where it ends.
std::optional<std::size_t> syncthingStampEnd(std::string_view name, std::size_t at) {
    const std::string_view stamp = name.substr(at);
    if (stamp.size() < 15 || !allDigits(stamp.substr(0, 8)) || stamp[8] != '-' ||
        !allDigits(stamp.substr(9, 6)))
        return std::nullopt;
    std::size_t end = at + 15;
    if (end < name.size() && name[end] == '-') {
        std::size_t device = end + 1;
        while (device < name.size() && (std::isupper((unsigned char)name[device]) ||
                                        std::isdigit((unsigned char)name[device])))
            ++device;
        if (device == end + 1)
            return std::nullopt;
        end = device;
    }
    return end;
}

std::optional<ConflictCopyName> syncthingCopy(std::string_view name) {
    const auto mark = name.find(kSyncthingMark);
    if (mark == std::string_view::npos || mark == 0)
        return std::nullopt;
    const auto end = syncthingStampEnd(name, mark + kSyncthingMark.size());
    if (!end || !isExtension(name.substr(*end)))
        return std::nullopt;
    return ConflictCopyName{.original =
                                std::string(name.substr(0, mark)) + std::string(name.substr(*end)),
                            .tag = std::string(name.substr(mark + 1, *end - mark - 1))};
}

std::optional<ConflictCopyName> nextcloudCopy(std::string_view name) {
    const auto mark = name.find(kNextcloudMark);
    if (mark == std::string_view::npos || mark == 0)
        return std::nullopt;
    const auto close = name.find(')', mark + kNextcloudMark.size());
    if (close == std::string_view::npos || close == mark + kNextcloudMark.size() ||
        !isExtension(name.substr(close + 1)))
        return std::nullopt;
    return ConflictCopyName{.original = std::string(name.substr(0, mark)) +
                                        std::string(name.substr(close + 1)),
                            .tag = std::string(name.substr(mark + 2, close - mark - 2))};
}

struct Copy {
    std::string name;
    ConflictCopyName of;
};

// The note text as a note's text file holds it: the bytes before the last CR LF.
std::string_view textPart(std::string_view bytes) {
    return bytes.ends_with("\r\n") ? bytes.substr(0, bytes.size() - 2) : bytes;
}

template <typename T> T readOr(T fallback, auto read) {
    T value = fallback;
    tryStep([&] { value = read(); });
    return value;
}

// A note written anew gets these, as the new-note dialog gives them; no date,
// so that two computers bringing in the same copy write the same bytes.
NoteRecords newNoteRecords() {
    return {.top = 0,
            .left = 0,
            .width = kNewNoteSize,
            .height = kNewNoteSize,
            .openFlag = kClosedByUser,
            .backColor = ReadSetting(Setting::DefaultBackColor),
            .windowState = 0,
            .fontBold = readOr(Flag::Off, [] { return ReadSetting(Setting::DefaultFontBold); }),
            .fontItalic = readOr(Flag::Off, [] { return ReadSetting(Setting::DefaultFontItalic); }),
            .foreColor = readOr(Color(0), [] { return ReadSetting(Setting::DefaultForeColor); }),
            .fontSize = readOr(0.0F, [] { return ReadSetting(Setting::DefaultFontSize); }),
            .caption = {},
            .fontName = readOr(std::string(), [] { return ReadSetting(Setting::DefaultFontName); }),
            .statusText = {}};
}

NoteRecords recordsFrom(const std::string& attributeFile) {
    return recordsOr(ReadNoteRecordsFrom(attributeFile), newNoteRecords());
}

// The text files of the listed notes, by their bytes.
std::set<std::string> listedTexts() {
    std::set<std::string> texts;
    const int categories = ListedCategoryCount();
    for (int c = 1; c <= categories && c <= kMaxCategories; ++c) {
        const int notes = std::min<int>(ListedNoteCount(c), kMaxNotesPerCategory);
        for (int n = 0; n < notes; ++n) {
            if (auto bytes = ReadStoreFileBytes(noteTextFileName(c, n)))
                texts.insert(std::move(*bytes));
        }
    }
    return texts;
}

// A note whose files clashed may have its title entry from one computer and its
// files from the other: it is listed under the caption its files hold.
void listUnderCaption(NoteId note) {
    const auto [c, n] = note;
    if (n >= ListedNoteCount(c) || !NoteFilesExist(c, n))
        return;
    tryStep([&] {
        const std::string caption = ReadNoteAttribute(c, n, NoteRecord::PadCaption);
        std::string title;
        tryStep([&] { title = ReadNoteTitle(c, n); });
        if (!caption.empty() && caption != title)
            WriteNoteTitle(c, n, caption);
    });
}

void removeCopy(const std::string& name) {
    ::unlink(storePath(name).c_str());
}

} // namespace

std::optional<ConflictCopyName> ParseConflictCopyName(std::string_view name) {
    auto copy = syncthingCopy(name);
    if (!copy)
        copy = nextcloudCopy(name);
    if (!copy || !isStoreFile(copy->original))
        return std::nullopt;
    return copy;
}

std::vector<KeptVersion> BringInConflictCopies() {
    std::vector<Copy> copies;
    for (const std::string& name : ListStoreFiles()) {
        if (auto of = ParseConflictCopyName(name))
            copies.push_back({name, std::move(*of)});
    }
    if (copies.empty())
        return {};

    // Every note on disk is listed before a kept version is added after them.
    RepairListedNotes();
    for (const Copy& copy : copies) {
        if (const auto note = noteIn(copy.of.original))
            listUnderCaption(*note);
        else if (const auto text = noteTextFileIn(copy.of.original))
            listUnderCaption(*text);
    }

    std::vector<KeptVersion> kept;
    std::set<std::string> held = listedTexts();
    // Attribute files' copies whose text file's copy stays for the next time.
    std::set<std::pair<std::string, std::string>> waiting;
    for (const Copy& copy : copies) {
        const auto note = noteTextFileIn(copy.of.original);
        if (!note)
            continue;
        const std::string attributeFile = noteAttributeFileName(note->category, note->note);
        const auto bytes = ReadStoreFileBytes(copy.name);
        if (!bytes) {
            waiting.insert({attributeFile, copy.of.tag});
            continue;
        }
        const std::string asStored = std::string(textPart(*bytes)) + "\r\n";
        if (held.count(*bytes) || held.count(asStored)) {
            removeCopy(copy.name);
            continue;
        }
        const auto attributesCopy = std::find_if(copies.begin(), copies.end(), [&](const Copy& c) {
            return c.of.original == attributeFile && c.of.tag == copy.of.tag;
        });
        OtherVersion version{.of = *note, .records = {}, .text = fromAnsi(textPart(*bytes))};
        if (attributesCopy != copies.end())
            version.records = recordsFrom(attributesCopy->name);
        else if (NoteFilesExist(note->category, note->note) || ReadStoreFileBytes(attributeFile))
            version.records = recordsFrom(attributeFile);
        else
            version.records = newNoteRecords();
        // Both sides added a note at the same number: the copy is a note of its
        // own and keeps its title. A version of the same note is titled as one.
        std::string winner;
        if (ReadStoreFileBytes(attributeFile))
            tryStep([&] { winner = recordsFrom(attributeFile).caption; });
        const bool ownNote = attributesCopy != copies.end() && !version.records.caption.empty() &&
                             version.records.caption != winner;
        try {
            kept.push_back(KeepOtherVersion(version, ownNote ? "" : kFromConflictCopy));
        } catch (const StoreError&) {
            waiting.insert({attributeFile, copy.of.tag});
            continue;
        }
        held.insert(asStored);
        removeCopy(copy.name);
    }

    // The other copies hold no note text.
    for (const Copy& copy : copies) {
        if (noteTextFileIn(copy.of.original) || waiting.count({copy.of.original, copy.of.tag}))
            continue;
        removeCopy(copy.name);
    }
    return kept;
}

} // namespace store
