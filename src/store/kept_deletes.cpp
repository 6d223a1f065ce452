/*
 * Names, lists and clears out the deleted notes in the kept folder. A delete's name is made of its
 * UTC time and computer, each note in it adds a number to form its stem, and the note's files
 * differ only by suffix. The record is what makes a note count: listing and pruning both start
 * from the records that read, so files without one are neither offered nor pruned. Nothing is held
 * in memory between calls; each reads the folder again.
 */
#include "kept_deletes.h"

#include "computer_mark.h"
#include "folder_listing.h"
#include "program_folder.h"
#include "replace_file.h"
#include "store_error.h"
#include "whole_number.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace store {

namespace {

constexpr std::string_view kAttributeSuffix = ".look";
constexpr std::string_view kTextSuffix = ".note.txt";
constexpr std::string_view kRecordSuffix = ".kept.txt";
constexpr std::string_view kKeepingSuffix = ".keeping";
constexpr std::size_t kMaxRecordBytes = std::size_t{16} * 1024;
// The computer's part of a delete's name is cut short, so that every kept name
// fits the store's journal.
constexpr std::size_t kMaxComputerInName = 16;

std::string folderPrefix() {
    return std::string(kKeptDeletesFolder) + "/";
}

bool nameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.';
}

// A stem a delete made, "20270104T064203.517-laptop.0" after the folder: what
// else is there (a sync engine's conflict copy, a file of the user's) is no
// kept note.
bool deleteStem(std::string_view name) {
    // The time takes 20 characters with its dash, "20270104T064203.517-", so "laptop.0" begins at
    // index 20; one character of a computer's name and a dot make 22 the least. Only digits may
    // follow the first dot after the dash, so "laptop.0.sync-conflict-..." is turned down.
    if (name.size() < 22 || !allDigits(name.substr(0, 8)) || name[8] != 'T' ||
        !allDigits(name.substr(9, 6)) || name[15] != '.' || !allDigits(name.substr(16, 3)) ||
        name[19] != '-')
        return false;
    const std::string_view rest = name.substr(20);
    const std::size_t dot = rest.find('.');
    return dot != std::string_view::npos && dot > 0 && allDigits(rest.substr(dot + 1)) &&
           std::all_of(rest.begin(), rest.begin() + std::ptrdiff_t(dot),
                       [](char c) { return nameCharacter(c) && c != '.'; });
}

// The delete a note's stem belongs to: the stem without its ".<k>".
std::string deleteNameOf(const std::string& stem) {
    const std::string name = stem.substr(folderPrefix().size());
    // The last dot is the one to cut at, since the time holds one as well:
    // "20270104T064203.517-laptop.0" gives "20270104T064203.517-laptop".
    return name.substr(0, name.rfind('.'));
}

// Compared as a number, so that note 10 of a delete comes after note 2, which it would not as
// text.
int indexInDelete(const std::string& stem) {
    return parseWholeNumber(std::string_view(stem).substr(stem.rfind('.') + 1)).value_or(0);
}

bool present(const std::string& name) {
    struct stat info {};
    return ::lstat(storePath(name).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The names in the kept folder; none when there is no such folder, or what has
// its name is no folder of its own: a link is never followed out of the
// program folder, where an undo would take files from and a prune delete them.
std::vector<std::string> keptFolderNames() {
    std::vector<std::string> names;
    const int fd = ::open(storePath(kKeptDeletesFolder).c_str(),
                          O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return names;
    // Once this succeeds the descriptor belongs to dir and closedir closes it; only after a
    // failure is it closed by hand.
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return names;
    }
    while (const dirent* entry = ::readdir(dir))
        names.emplace_back(entry->d_name);
    ::closedir(dir);
    return names;
}

} // namespace

std::string keptAttributeFileName(const KeptNote& kept) {
    return kept.stem + std::string(kAttributeSuffix);
}

std::string keptTextFileName(const KeptNote& kept) {
    return kept.stem + std::string(kTextSuffix);
}

std::string keptRecordFileName(const KeptNote& kept) {
    return kept.stem + std::string(kRecordSuffix);
}

std::string keptKeepingFileName(const KeptNote& kept) {
    return kept.stem + std::string(kKeepingSuffix);
}

// True for a name straight inside the kept folder that ends in one of the four suffixes with
// something before it. A slash is no name character, so neither a deeper folder nor a way out of
// this one passes. The 100 characters include the folder's part.
bool keptDeleteFileName(std::string_view name) {
    const std::string prefix = folderPrefix();
    if (!name.starts_with(prefix) || name.size() > 100)
        return false;
    name.remove_prefix(prefix.size());
    if (name.empty() || name[0] == '.' || name.find("..") != std::string_view::npos ||
        !std::all_of(name.begin(), name.end(), nameCharacter))
        return false;
    for (const std::string_view suffix :
         {kAttributeSuffix, kTextSuffix, kRecordSuffix, kKeepingSuffix}) {
        if (name.size() > suffix.size() && name.ends_with(suffix))
            return true;
    }
    return false;
}

// Steps on by a millisecond until note 0 of the name has neither record nor attribute file, so the
// name may tell a slightly later time than the one given. 1799044923517 gives
// "20270104T064203.517-" and the computer. No file is made here: a second call with the same time
// returns the same name until one of those two files is written.
std::string newKeptDeleteName(std::int64_t milliseconds) {
    const std::string computer = computerMark().substr(0, kMaxComputerInName);
    for (;; ++milliseconds) {
        const std::time_t time = std::time_t(milliseconds / 1000);
        std::tm parts{};
        ::gmtime_r(&time, &parts);
        char when[32];
        std::strftime(when, sizeof when, "%Y%m%dT%H%M%S", &parts);
        char millis[8];
        // Always three digits, 7 as ".007": deleteStem counts on the width, and ListKeptDeletes on
        // names that sort by time.
        std::snprintf(millis, sizeof millis, ".%03d", int(milliseconds % 1000));
        const std::string name = std::string(when) + millis + "-" + computer;
        KeptNote first{.stem = keptNoteStem(name, 0)};
        if (!present(keptRecordFileName(first)) && !present(keptAttributeFileName(first)))
            return name;
    }
}

std::string keptNoteStem(const std::string& deleteName, int k) {
    return folderPrefix() + deleteName + "." + std::to_string(k);
}

bool EnsureKeptFolder() {
    const std::string path = storePath(kKeptDeletesFolder);
    if (::mkdir(path.c_str(), 0777) == 0) {
        try {
            // The folder is there whether or not this works; a failure only makes it less sure
            // that the new folder outlasts a power cut.
            syncProgramFolder();
        } catch (const StoreError&) {
        }
        return true;
    }
    struct stat info {};
    // A folder from an earlier delete will do, but a link to one will not: keptFolderNames and
    // syncKeptFolder do not follow it either.
    return errno == EEXIST && ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Makes added and removed names in the kept folder last through a power cut, as far as the system
// can; a failure is not reported.
void syncKeptFolder() {
    const int dir = ::open(storePath(kKeptDeletesFolder).c_str(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
    if (dir < 0)
        return;
    ::fsync(dir);
    ::close(dir);
}

namespace {

// Each kept note whose record reads, in the folder's order, until `take` says
// it has seen enough.
template <class Take> void forEachKeptNote(Take take) {
    for (const std::string& name : keptFolderNames()) {
        // The suffix test has to come first: for a name shorter than the suffix, the subtraction
        // after it would wrap round.
        if (!name.ends_with(kRecordSuffix) || !keptDeleteFileName(folderPrefix() + name) ||
            !deleteStem(std::string_view(name).substr(0, name.size() - kRecordSuffix.size())))
            continue;
        const std::string stem =
            folderPrefix() + name.substr(0, name.size() - kRecordSuffix.size());
        const std::optional<std::string> bytes = ReadStoreFileBytes(folderPrefix() + name);
        if (!bytes || bytes->size() > kMaxRecordBytes)
            continue;
        std::optional<KeptNote> kept = parseKeptRecord(stem, *bytes);
        if (kept && !take(std::move(*kept)))
            return;
    }
}

} // namespace

std::vector<KeptDelete> ListKeptDeletes() {
    // Names begin with the UTC time in fixed width, so falling text order puts the newest delete
    // first. PruneKeptDeletes counts on that order.
    std::map<std::string, KeptDelete, std::greater<>> deletes;
    forEachKeptNote([&](KeptNote kept) {
        KeptDelete& kept_delete = deletes[deleteNameOf(kept.stem)];
        kept_delete.name = deleteNameOf(kept.stem);
        // The notes of one delete may tell different times; the latest stands for them all, so
        // pruning waits for the youngest.
        kept_delete.deletedAt = std::max(kept_delete.deletedAt, kept.deletedAt);
        kept_delete.notes.push_back(std::move(kept));
        return true;
    });
    std::vector<KeptDelete> newestFirst;
    for (auto& [name, kept_delete] : deletes) {
        std::ranges::sort(kept_delete.notes, {},
                          [](const KeptNote& note) { return indexInDelete(note.stem); });
        newestFirst.push_back(std::move(kept_delete));
    }
    return newestFirst;
}

bool AnyKeptDelete() {
    bool any = false;
    forEachKeptNote([&](const KeptNote&) {
        any = true;
        return false;
    });
    return any;
}

// Asks only for the files the record names: a note kept with its text alone needs no attribute
// file here.
bool KeptFilesPresent(const KeptNote& kept) {
    return (!kept.attributes || present(keptAttributeFileName(kept))) &&
           (!kept.text || present(keptTextFileName(kept)));
}

void PruneKeptDeletes(std::int64_t now) {
    const std::vector<KeptDelete> deletes = ListKeptDeletes();
    // A delete goes only when both limits are passed: it is not among the newest
    // kKeptDeletesAtLeast, and it is more than kKeptSecondsAtLeast old. now is in seconds, like
    // deletedAt.
    for (std::size_t i = std::size_t(kKeptDeletesAtLeast); i < deletes.size(); ++i) {
        if (now - deletes[i].deletedAt <= kKeptSecondsAtLeast)
            continue;
        // The record goes last. If the program stops halfway, the note is still listed and the
        // next prune removes what is left; with the record gone first, nothing would find the
        // other files again.
        for (const KeptNote& kept : deletes[i].notes) {
            ::unlink(storePath(keptAttributeFileName(kept)).c_str());
            ::unlink(storePath(keptTextFileName(kept)).c_str());
            ::unlink(storePath(keptKeepingFileName(kept)).c_str());
            ::unlink(storePath(keptRecordFileName(kept)).c_str());
        }
    }
    // A save of a record cut short here; another computer's may be under way.
    for (const std::string& name : keptFolderNames()) {
        if (const auto file = ownMarkedFile(name, kUnfinishedSuffix))
            if (keptDeleteFileName(folderPrefix() + std::string(*file)))
                ::unlink(storePath(folderPrefix() + name).c_str());
    }
    syncKeptFolder();
}

} // namespace store
