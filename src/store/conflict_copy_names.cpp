#include "conflict_copy_names.h"

#include "category_files.h"
#include "settings.h"
#include "whole_number.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>

namespace store {

namespace {

constexpr std::string_view kSyncthingMark = ".sync-conflict-";
constexpr std::string_view kNextcloudMark = " (conflicted copy ";
constexpr std::string_view kOldOwnCloudMark = "_conflict-";
constexpr std::string_view kDropboxMark = "'s conflicted copy ";

// A number as the store writes it in a name: decimal, no leading zero.
std::optional<int> numberIn(std::string_view text, int lowest, int highest) {
    if (!allDigits(text) || text.size() > 2 || (text.size() > 1 && text[0] == '0'))
        return std::nullopt;
    const int value = std::stoi(std::string(text));
    if (value < lowest || value > highest)
        return std::nullopt;
    return value;
}

bool isStoreFile(std::string_view name) {
    if (name == kSettingsFile || name == kCategoryCountFile || name == kCategoryTitleFile)
        return true;
    return CategoryOfNoteTitleFile(name) || NoteOfAttributeFile(name) || NoteOfTextFile(name) ||
           NoteOfKeepingFile(name);
}

// What follows the engine's words: the original's extension, from its last dot.
bool isExtension(std::string_view rest) {
    return rest.empty() || (rest[0] == '.' && rest.find('.', 1) == std::string_view::npos);
}

// "<YYYYMMDD>-<HHMMSS>" at `at`, as Syncthing and the older ownCloud write them.
bool compactStampAt(std::string_view name, std::size_t at) {
    const std::string_view stamp = name.substr(std::min(at, name.size()));
    return stamp.size() >= 15 && allDigits(stamp.substr(0, 8)) && stamp[8] == '-' &&
           allDigits(stamp.substr(9, 6));
}

// A Syncthing tag, "sync-conflict-<YYYYMMDD>-<HHMMSS>-<device>": its moment in
// seconds (days counted as numbers, far enough apart for one clash; a clash at
// midnight is told apart as two) and its device.
constexpr std::string_view kSyncthingTag = "sync-conflict-";
constexpr long kOneClashSeconds = 60;

std::optional<std::pair<long, std::string_view>> syncthingStamp(std::string_view tag) {
    if (!tag.starts_with(kSyncthingTag) || !compactStampAt(tag, kSyncthingTag.size()))
        return std::nullopt;
    const std::string_view stamp = tag.substr(kSyncthingTag.size());
    const auto number = [&](std::size_t at, std::size_t count) {
        return std::stol(std::string(stamp.substr(at, count)));
    };
    const long seconds =
        number(0, 8) * 86400 + number(9, 2) * 3600 + number(11, 2) * 60 + number(13, 2);
    return std::pair{seconds, stamp.substr(15)};
}

// "<YYYY>-<MM>-<DD>" at `at`, as Dropbox writes it.
bool dashedDateAt(std::string_view name, std::size_t at) {
    const std::string_view date = name.substr(std::min(at, name.size()));
    return date.size() >= 10 && allDigits(date.substr(0, 4)) && date[4] == '-' &&
           allDigits(date.substr(5, 2)) && date[7] == '-' && allDigits(date.substr(8, 2));
}

// The copy of `base` + the extension that begins at `extension`, when that is one.
// Every store file's name has one dot, before which the engine puts its words: a
// base with a dot of its own is a copy of another name ("Pad1.3.sync-conflict-...").
std::optional<ConflictCopyName> copyOf(std::string_view name, std::size_t baseEnd,
                                       std::size_t tagFrom, std::size_t tagEnd,
                                       std::size_t extension) {
    if (baseEnd == 0 || name.substr(0, baseEnd).find('.') != std::string_view::npos ||
        !isExtension(name.substr(extension)))
        return std::nullopt;
    return ConflictCopyName{.original = std::string(name.substr(0, baseEnd)) +
                                        std::string(name.substr(extension)),
                            .tag = std::string(name.substr(tagFrom, tagEnd - tagFrom))};
}

// "<date>-<time>" as Syncthing writes them, then, since its later versions, "-"
// and the short ID of a device.
std::optional<ConflictCopyName> syncthingCopy(std::string_view name) {
    const auto mark = name.find(kSyncthingMark);
    if (mark == std::string_view::npos || !compactStampAt(name, mark + kSyncthingMark.size()))
        return std::nullopt;
    std::size_t end = mark + kSyncthingMark.size() + 15;
    if (end < name.size() && name[end] == '-') {
        std::size_t device = end + 1;
        while (device < name.size() && (std::isupper((unsigned char)name[device]) ||
                                        std::isdigit((unsigned char)name[device])))
            ++device;
        if (device == end + 1)
            return std::nullopt;
        end = device;
    }
    return copyOf(name, mark, mark + 1, end, end);
}

// Nextcloud's and the newer ownCloud's clients: a date and time, in some
// versions after the user's name, up to the first ")".
std::optional<ConflictCopyName> nextcloudCopy(std::string_view name) {
    const auto mark = name.find(kNextcloudMark);
    if (mark == std::string_view::npos)
        return std::nullopt;
    const auto close = name.find(')', mark + kNextcloudMark.size());
    if (close == std::string_view::npos || close == mark + kNextcloudMark.size())
        return std::nullopt;
    return copyOf(name, mark, mark + 2, close, close + 1);
}

std::optional<ConflictCopyName> oldOwnCloudCopy(std::string_view name) {
    const auto mark = name.find(kOldOwnCloudMark);
    if (mark == std::string_view::npos || !compactStampAt(name, mark + kOldOwnCloudMark.size()))
        return std::nullopt;
    const std::size_t end = mark + kOldOwnCloudMark.size() + 15;
    return copyOf(name, mark, mark + 1, end, end);
}

// The computer's name may hold anything, "'s" and brackets among it; no store
// file's name holds " (", so the base ends at the first. After the date, a
// second copy of the same day has " (<n>)".
std::optional<ConflictCopyName> dropboxCopy(std::string_view name) {
    const auto open = name.find(" (");
    if (open == std::string_view::npos)
        return std::nullopt;
    const auto mark = name.find(kDropboxMark, open + 2);
    if (mark == std::string_view::npos || mark == open + 2)
        return std::nullopt;
    const std::size_t date = mark + kDropboxMark.size();
    if (!dashedDateAt(name, date))
        return std::nullopt;
    std::size_t end = date + 10;
    if (name.substr(end).starts_with(" (")) {
        const auto counterEnd = name.find(')', end + 2);
        if (counterEnd == std::string_view::npos ||
            !allDigits(name.substr(end + 2, counterEnd - end - 2)))
            return std::nullopt;
        end = counterEnd + 1;
    }
    if (end >= name.size() || name[end] != ')')
        return std::nullopt;
    return copyOf(name, open, open + 2, end, end + 1);
}

} // namespace

std::optional<NoteId> NoteOfAttributeFile(std::string_view name) {
    const auto dot = name.find('.');
    if (dot == std::string_view::npos)
        return std::nullopt;
    const auto category = numberIn(name.substr(0, dot), 1, kMaxCategories);
    const auto note = numberIn(name.substr(dot + 1), 0, kMaxNotesPerCategory - 1);
    if (!category || !note)
        return std::nullopt;
    return NoteId{.category = *category, .note = *note};
}

std::optional<NoteId> NoteOfTextFile(std::string_view name) {
    if (!name.starts_with("Pad"))
        return std::nullopt;
    return NoteOfAttributeFile(name.substr(3));
}

std::optional<NoteId> NoteOfKeepingFile(std::string_view name) {
    if (!name.starts_with("Win"))
        return std::nullopt;
    return NoteOfAttributeFile(name.substr(3));
}

std::optional<int> CategoryOfNoteTitleFile(std::string_view name) {
    constexpr std::string_view kNoteTitles = "Category.";
    if (!name.starts_with(kNoteTitles))
        return std::nullopt;
    return numberIn(name.substr(kNoteTitles.size()), 1, kMaxCategories);
}

std::optional<ConflictCopyName> ParseConflictCopyName(std::string_view name) {
    for (const auto parse : {syncthingCopy, nextcloudCopy, dropboxCopy, oldOwnCloudCopy}) {
        const auto copy = parse(name);
        if (copy && isStoreFile(copy->original))
            return copy;
    }
    return std::nullopt;
}

bool SameClash(std::string_view a, std::string_view b) {
    if (a == b)
        return true;
    const auto first = syncthingStamp(a);
    const auto second = syncthingStamp(b);
    return first && second && first->second == second->second && !first->second.empty() &&
           std::abs(first->first - second->first) <= kOneClashSeconds;
}

} // namespace store
