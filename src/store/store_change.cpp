#include "store_change.h"

#include "changed_look.h"
#include "computer_mark.h"
#include "kept_deletes.h"
#include "own_marked_files.h"
#include "program_folder.h"
#include "read_fully.h"
#include "replace_file.h"
#include "store_file_open.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace store {

namespace {

constexpr std::string_view kMagic = "Dederuv journal 2\n";
constexpr std::string_view kSetAsideSuffix = ".removed";
// Far above what any change of five notes in three categories needs; a journal
// beyond them is damaged.
constexpr std::size_t kMaxNames = 128;
constexpr std::size_t kMaxFileBytes = 1 << 20;
constexpr std::size_t kMaxJournalBytes = 8 << 20;

enum class Direction : std::uint8_t { Forward = 1, Back = 2 };

// Which file a name stands for: a rename keeps it, so it tells where each file
// of the change has gone. A file system hands a freed inode number to the next
// new file at once, so the file's birth time (where the file system keeps one)
// tells a file saved anew since from the one the journal named.
struct Identity {
    bool present = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t born = 0;
    bool operator==(const Identity&) const = default;
};

struct Replacement {
    std::size_t name = 0;
    std::optional<std::string> before;
    std::optional<std::string> after;
};

struct ChangeJournal {
    Direction direction = Direction::Forward;
    std::vector<std::string> names;
    // Per name, what it was before the change began.
    std::vector<Identity> initial;
    std::vector<std::pair<std::size_t, std::size_t>> moves;
    std::vector<Replacement> replacements;
    // The set-aside names deleted at the end.
    std::vector<std::size_t> removed;
};

// --- names -----------------------------------------------------------------

bool plainNumber(std::string_view text, int low, int high) {
    if (text.empty() || text.size() > 1 || text[0] < '0' || text[0] > '9')
        return false;
    const int value = text[0] - '0';
    return value >= low && value <= high;
}

bool noteFileName(std::string_view name) {
    const auto dot = name.find('.');
    return dot != std::string_view::npos && plainNumber(name.substr(0, dot), 1, 3) &&
           plainNumber(name.substr(dot + 1), 0, 4);
}

// The files a change may touch: the index files and the notes' files, or one of
// those under the name it waits under on this computer. A journal naming
// anything else is not one this program wrote here.
bool changeFileName(std::string_view name) {
    if (keptDeleteFileName(name))
        return true;
    if (const auto removed = ownMarkedFile(name, kSetAsideSuffix))
        name = *removed;
    else if (const auto unfinished = ownMarkedFile(name, kUnfinishedSuffix))
        name = *unfinished;
    constexpr std::string_view kNoteTitles = "Category.";
    if (name == "Category.itm" || name == "Category.Ino")
        return true;
    if (name.starts_with(kNoteTitles))
        return plainNumber(name.substr(kNoteTitles.size()), 1, 3);
    // A note's text file, and the file of how its window is kept.
    if (name.starts_with("Pad") || name.starts_with("Win"))
        return noteFileName(name.substr(3));
    return noteFileName(name);
}

// The journal names a passing file without this computer's mark
// ("Pad1.2.removed" for "Pad1.2.laptop.removed"): the journal is this
// computer's alone, and so it reads alike whatever the host is called.
std::string journalName(const std::string& name) {
    for (const std::string_view suffix : {kSetAsideSuffix, kUnfinishedSuffix}) {
        if (const auto file = ownMarkedFile(name, suffix))
            return std::string(*file) + std::string(suffix);
    }
    return name;
}

std::string fileNameOf(const std::string& journalName) {
    for (const std::string_view suffix : {kSetAsideSuffix, kUnfinishedSuffix}) {
        if (journalName.ends_with(suffix))
            return markedName(journalName.substr(0, journalName.size() - suffix.size()), suffix);
    }
    return journalName;
}

// --- the folder ------------------------------------------------------------

Identity identityAt(const std::string& path) {
    struct statx info {};
    if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_INO | STATX_BTIME, &info) != 0) {
        if (errno == ENOENT)
            return {};
        throwSystemError("cannot look at", path);
    }
    const std::uint64_t born =
        (info.stx_mask & STATX_BTIME)
            ? std::uint64_t(info.stx_btime.tv_sec) * 1000000000u + info.stx_btime.tv_nsec
            : 0;
    return {true, makedev(info.stx_dev_major, info.stx_dev_minor), std::uint64_t(info.stx_ino),
            born};
}

Identity identityOf(const std::string& name) {
    return identityAt(storePath(name));
}

// A regular file's bytes, never blocking on something else of that name;
// nullopt when there is no such file. Throws when it cannot be read.
std::optional<std::string> bytesAt(const std::string& path, std::size_t limit) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT)
            return std::nullopt;
        throwSystemError("cannot open", path);
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        throwSystemError("cannot read", path);
    if (!S_ISREG(info.st_mode)) {
        errno = EINVAL;
        throwSystemError("cannot read", path);
    }
    if (std::size_t(info.st_size) > limit) {
        errno = EFBIG;
        throwSystemError("cannot read", path);
    }
    std::string bytes(std::size_t(info.st_size), '\0');
    const long got = readFully(fd, bytes.data(), bytes.size());
    if (got < 0)
        throwSystemError("cannot read", path);
    bytes.resize(std::size_t(got));
    return bytes;
}

std::optional<std::string> bytesOf(const std::string& name, std::size_t limit) {
    return bytesAt(storePath(name), limit);
}

void renameFile(const std::string& from, const std::string& to) {
    const ReplacedLook replaced = lookAt(storePath(to));
    if (std::rename(storePath(from).c_str(), storePath(to).c_str()) != 0) {
        const std::string reason = std::strerror(errno);
        throw StoreChangeError("cannot move " + from + " to " + to + ": " + reason, from, reason);
    }
    lookMoved(storePath(to), replaced);
}

void deleteFile(const std::string& name) {
    if (::unlink(storePath(name).c_str()) != 0 && errno != ENOENT) {
        const std::string reason = std::strerror(errno);
        throw StoreChangeError("cannot delete " + name + ": " + reason, name, reason);
    }
}

// --- the journal's bytes ---------------------------------------------------

std::uint64_t checksum(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        hash ^= std::uint8_t(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

class Writer {
public:
    // How many bytes a number takes is the format's, fixed at each call.
    template <int Bytes> void number(std::uint64_t value) {
        for (int i = 0; i < Bytes; ++i)
            m_bytes.push_back(char((value >> (8 * i)) & 0xff));
    }
    void text(std::string_view text) {
        number<4>(text.size());
        m_bytes.append(text);
    }
    void maybeText(const std::optional<std::string>& text) {
        number<1>(text ? 1 : 0);
        if (text)
            this->text(*text);
    }
    void raw(std::string_view bytes) { m_bytes.append(bytes); }
    std::string finish() {
        number<8>(checksum(m_bytes));
        return m_bytes;
    }

private:
    std::string m_bytes;
};

// Reads what Writer wrote; every step fails rather than read past the end.
class Reader {
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}
    bool number(std::uint64_t& value, int bytes) {
        if (m_bytes.size() - m_at < std::size_t(bytes))
            return false;
        value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= std::uint64_t(std::uint8_t(m_bytes[m_at + std::size_t(i)])) << (8 * i);
        m_at += std::size_t(bytes);
        return true;
    }
    bool text(std::string& text, std::size_t limit) {
        std::uint64_t size = 0;
        if (!number(size, 4) || size > limit || m_bytes.size() - m_at < size)
            return false;
        text.assign(m_bytes.substr(m_at, size));
        m_at += size;
        return true;
    }
    bool maybeText(std::optional<std::string>& text) {
        std::uint64_t present = 0;
        if (!number(present, 1) || present > 1)
            return false;
        if (present == 0) {
            text.reset();
            return true;
        }
        text.emplace();
        return this->text(*text, kMaxFileBytes);
    }
    bool index(std::size_t& value, std::size_t count) {
        std::uint64_t read = 0;
        if (!number(read, 2) || read >= count)
            return false;
        value = std::size_t(read);
        return true;
    }
    bool skip(std::string_view expected) {
        if (m_bytes.substr(m_at, expected.size()) != expected)
            return false;
        m_at += expected.size();
        return true;
    }
    bool atEnd() const { return m_at == m_bytes.size(); }

private:
    std::string_view m_bytes;
    std::size_t m_at = 0;
};

std::string encode(const ChangeJournal& journal) {
    Writer out;
    out.raw(kMagic);
    out.number<1>(std::uint8_t(journal.direction));
    out.number<2>(journal.names.size());
    for (std::size_t i = 0; i < journal.names.size(); ++i) {
        out.text(journalName(journal.names[i]));
        out.number<1>(journal.initial[i].present ? 1 : 0);
        out.number<8>(journal.initial[i].device);
        out.number<8>(journal.initial[i].inode);
        out.number<8>(journal.initial[i].born);
    }
    out.number<2>(journal.moves.size());
    for (const auto& [from, to] : journal.moves) {
        out.number<2>(from);
        out.number<2>(to);
    }
    out.number<2>(journal.replacements.size());
    for (const Replacement& replacement : journal.replacements) {
        out.number<2>(replacement.name);
        out.maybeText(replacement.before);
        out.maybeText(replacement.after);
    }
    out.number<2>(journal.removed.size());
    for (const std::size_t name : journal.removed)
        out.number<2>(name);
    return out.finish();
}

// The journal, when the bytes are one this program wrote whole and every name
// in it is a store file; nullopt otherwise.
std::optional<ChangeJournal> decode(std::string_view bytes) {
    if (bytes.size() < kMagic.size() + 8)
        return std::nullopt;
    Reader sum(bytes.substr(bytes.size() - 8));
    std::uint64_t stored = 0;
    if (!sum.number(stored, 8) || stored != checksum(bytes.substr(0, bytes.size() - 8)))
        return std::nullopt;
    Reader in(bytes.substr(0, bytes.size() - 8));
    ChangeJournal journal;
    std::uint64_t value = 0;
    if (!in.skip(kMagic) || !in.number(value, 1) ||
        (value != std::uint8_t(Direction::Forward) && value != std::uint8_t(Direction::Back)))
        return std::nullopt;
    journal.direction = Direction(value);
    if (!in.number(value, 2) || value > kMaxNames)
        return std::nullopt;
    for (std::uint64_t i = 0; i < value; ++i) {
        std::string name;
        std::uint64_t present = 0;
        Identity identity;
        if (!in.text(name, 100) || !changeFileName(name = fileNameOf(name)) ||
            !in.number(present, 1) || present > 1 || !in.number(identity.device, 8) ||
            !in.number(identity.inode, 8) || !in.number(identity.born, 8))
            return std::nullopt;
        if (std::find(journal.names.begin(), journal.names.end(), name) != journal.names.end())
            return std::nullopt;
        identity.present = present == 1;
        journal.names.push_back(name);
        journal.initial.push_back(identity);
    }
    const std::size_t names = journal.names.size();
    if (!in.number(value, 2) || value > kMaxNames)
        return std::nullopt;
    for (std::uint64_t i = 0; i < value; ++i) {
        std::size_t from = 0;
        std::size_t to = 0;
        if (!in.index(from, names) || !in.index(to, names) || from == to)
            return std::nullopt;
        journal.moves.emplace_back(from, to);
    }
    if (!in.number(value, 2) || value > kMaxNames)
        return std::nullopt;
    for (std::uint64_t i = 0; i < value; ++i) {
        Replacement replacement;
        if (!in.index(replacement.name, names) || !in.maybeText(replacement.before) ||
            !in.maybeText(replacement.after))
            return std::nullopt;
        journal.replacements.push_back(std::move(replacement));
    }
    if (!in.number(value, 2) || value > kMaxNames)
        return std::nullopt;
    for (std::uint64_t i = 0; i < value; ++i) {
        std::size_t name = 0;
        if (!in.index(name, names))
            return std::nullopt;
        journal.removed.push_back(name);
    }
    if (!in.atEnd())
        return std::nullopt;
    // A replaced file is never also moved: its bytes alone tell how far it got.
    for (const Replacement& replacement : journal.replacements) {
        for (const auto& [from, to] : journal.moves) {
            if (replacement.name == from || replacement.name == to)
                return std::nullopt;
        }
    }
    return journal;
}

// --- how far a change has come ---------------------------------------------

// The identities after the first `steps` moves.
std::vector<Identity> afterMoves(const ChangeJournal& journal, std::size_t steps) {
    std::vector<Identity> state = journal.initial;
    for (std::size_t s = 0; s < steps; ++s) {
        const auto [from, to] = journal.moves[s];
        state[to] = state[from];
        state[from] = {};
    }
    return state;
}

// What a replaced file holds now: its bytes before the change, after it, or
// (when they are alike) both.
struct Holds {
    bool before = false;
    bool after = false;
};

Holds holds(const Replacement& replacement, const ChangeJournal& journal) {
    std::optional<std::string> now;
    try {
        now = bytesOf(journal.names[replacement.name], kMaxFileBytes);
    } catch (const StoreError&) {
        return {};
    }
    return {now == replacement.before, now == replacement.after};
}

// The number of moves made, when the folder is what the change leaves at some
// moment of it: the moves made in order with the replaced files as before, or,
// once every move is made, each replaced file before or after, and once the
// removed files start to go, every replacement made. nullopt when the folder is
// not like that: the journal was not written for it.
std::optional<std::size_t> progressOf(const ChangeJournal& journal) {
    // A replaced file is told by its bytes: a replacement gives it a new identity.
    std::vector<bool> replacedName(journal.names.size(), false);
    for (const Replacement& replacement : journal.replacements)
        replacedName[replacement.name] = true;
    std::vector<Identity> actual;
    for (std::size_t i = 0; i < journal.names.size(); ++i)
        actual.push_back(replacedName[i] ? journal.initial[i] : identityOf(journal.names[i]));
    bool allBefore = true;
    bool allAfter = true;
    bool eachBeforeOrAfter = true;
    for (const Replacement& replacement : journal.replacements) {
        const Holds now = holds(replacement, journal);
        allBefore = allBefore && now.before;
        allAfter = allAfter && now.after;
        eachBeforeOrAfter = eachBeforeOrAfter && (now.before || now.after);
    }
    const auto removedName = [&](std::size_t i) {
        return std::find(journal.removed.begin(), journal.removed.end(), i) !=
               journal.removed.end();
    };

    for (std::size_t steps = journal.moves.size() + 1; steps-- > 0;) {
        const std::vector<Identity> expected = afterMoves(journal, steps);
        const bool complete = steps == journal.moves.size();
        bool matches = complete ? eachBeforeOrAfter : allBefore;
        bool removing = false;
        for (std::size_t i = 0; matches && i < actual.size(); ++i) {
            if (actual[i] == expected[i])
                continue;
            if (complete && removedName(i) && !actual[i].present)
                removing = true;
            else
                matches = false;
        }
        if (matches && (!removing || allAfter))
            return steps;
    }
    return std::nullopt;
}

// --- carrying it out -------------------------------------------------------

// The journal lives in the local folder: a sync engine would carry one in the
// program folder to another computer, whose start would take it for its own.
// It is on the disk before the first file of the change moves.
void writeJournal(const ChangeJournal& journal) {
    replaceLocalFile(kJournalFile, encode(journal));
    syncLocalFolder();
}

// Only once every step of the change is on the disk.
void removeJournal() {
    if (::unlink(localPath(kJournalFile).c_str()) != 0 && errno != ENOENT) {
        const std::string reason = std::strerror(errno);
        throw StoreChangeError("cannot delete " + std::string(kJournalFile) + ": " + reason,
                               kJournalFile, reason);
    }
    syncLocalFolder();
}

// Gives every replaced file of the journal the bytes it had before the change or
// has after it, as `side` picks; a file without them goes.
void replaceAll(const ChangeJournal& journal, std::optional<std::string> Replacement::*side) {
    for (const Replacement& replacement : journal.replacements) {
        const std::string& name = journal.names[replacement.name];
        if (const std::optional<std::string>& bytes = replacement.*side)
            replaceFile(name, *bytes);
        else
            deleteFile(name);
    }
}

void forward(const ChangeJournal& journal, std::size_t done) {
    for (std::size_t s = done; s < journal.moves.size(); ++s)
        renameFile(journal.names[journal.moves[s].first], journal.names[journal.moves[s].second]);
    syncProgramFolder();
    syncKeptFolder();
    replaceAll(journal, &Replacement::after);
    syncProgramFolder();
    syncKeptFolder();
    // Every note is in its place: a set-aside file that will not go harms nothing.
    for (const std::size_t name : journal.removed)
        ::unlink(storePath(journal.names[name]).c_str());
    removeJournal();
}

void back(const ChangeJournal& journal, std::size_t done) {
    replaceAll(journal, &Replacement::before);
    for (std::size_t s = done; s-- > 0;)
        renameFile(journal.names[journal.moves[s].second], journal.names[journal.moves[s].first]);
    syncProgramFolder();
    syncKeptFolder();
    removeJournal();
}

// Puts back what the folder shows was done; throws when that cannot be done,
// with the journal marked so that the next start goes on putting back.
void putBack(ChangeJournal journal) {
    journal.direction = Direction::Back;
    writeJournal(journal);
    const std::optional<std::size_t> done = progressOf(journal);
    if (!done)
        throw StoreError("the store changed while it was being changed");
    back(journal, *done);
}

void setAside() {
    std::string name = kSetAsideJournalFile;
    for (int n = 2; n < 100 && identityAt(localPath(name)).present; ++n)
        name = std::string(kSetAsideJournalFile) + "." + std::to_string(n);
    std::rename(localPath(kJournalFile).c_str(), localPath(name).c_str());
    syncLocalFolder();
}

void removeUnfinishedJournal(const std::string& path) {
    if (isRegularFileAt(path))
        ::unlink(path.c_str());
}

// The set-aside files of this computer's changes that are over; none is read as
// a note. Another computer's are its own to clear.
void removeLeftOverSetAsideFiles() {
    removeOwnMarkedFiles(kSetAsideSuffix, [](std::string_view name, std::string_view) {
        return changeFileName(name);
    });
}

} // namespace

std::string setAsideFileName(const std::string& fileName) {
    return markedName(fileName, kSetAsideSuffix);
}

void StoreChange::move(const std::string& from, const std::string& to) {
    m_moves.push_back({from, to});
}

void StoreChange::remove(const std::string& name) {
    m_moves.push_back({name, setAsideFileName(name)});
    m_removed.push_back(setAsideFileName(name));
}

void StoreChange::replace(const std::string& name, std::optional<std::string> bytes) {
    m_replacements.push_back({name, std::move(bytes)});
}

// Reads the folder to put the change's steps into a journal.
struct ChangePlanner {
    static ChangeJournal plan(const StoreChange& change);
};

ChangeJournal ChangePlanner::plan(const StoreChange& change) {
    if (identityAt(localPath(kJournalFile)).present)
        throw StoreChangeError("an earlier change of the store is not finished", kJournalFile);
    ChangeJournal journal;
    std::map<std::string, std::size_t> indexOf;
    const auto nameIndex = [&](const std::string& name) {
        if (!changeFileName(name))
            throw StoreChangeError("not a store file: " + name, name);
        const auto [at, added] = indexOf.emplace(name, journal.names.size());
        if (added) {
            journal.names.push_back(name);
            journal.initial.push_back(identityOf(name));
        }
        return at->second;
    };
    for (const auto& move : change.m_moves) {
        const std::size_t from = nameIndex(move.from);
        journal.moves.emplace_back(from, nameIndex(move.to));
    }
    // Moves of files that are not there (at that point of the change) are left out.
    std::vector<std::pair<std::size_t, std::size_t>> made;
    std::vector<Identity> now = journal.initial;
    for (const auto& [from, to] : journal.moves) {
        if (!now[from].present)
            continue;
        now[to] = now[from];
        now[from] = {};
        made.emplace_back(from, to);
    }
    journal.moves = std::move(made);
    for (const std::string& name : change.m_removed) {
        const std::size_t index = nameIndex(name);
        if (index < now.size() && now[index].present)
            journal.removed.push_back(index);
    }
    for (const auto& replacement : change.m_replacements) {
        Replacement entry{nameIndex(replacement.name), {}, replacement.bytes};
        entry.before = bytesOf(replacement.name, kMaxFileBytes);
        if (entry.before != entry.after)
            journal.replacements.push_back(std::move(entry));
    }
    return journal;
}

void StoreChange::commit() const {
    ChangeJournal journal;
    try {
        journal = ChangePlanner::plan(*this);
    } catch (const StoreChangeError&) {
        throw;
    } catch (const StoreError& error) {
        throw StoreChangeError(error.what(), kJournalFile, error.reason());
    }
    if (journal.moves.empty() && journal.replacements.empty())
        return;

    try {
        writeJournal(journal);
    } catch (const StoreError& error) {
        try {
            ::unlink(localPath(kJournalFile).c_str());
        } catch (const StoreError&) {
        }
        throw StoreChangeError(error.what(), kJournalFile, error.reason());
    }
    try {
        forward(journal, 0);
    } catch (const StoreError& error) {
        const StoreChangeError* failed = dynamic_cast<const StoreChangeError*>(&error);
        const std::string fileName = failed ? failed->fileName() : std::string(kJournalFile);
        try {
            putBack(journal);
        } catch (const StoreError&) {
            // The journal stays: the next start goes on putting back.
        }
        throw StoreChangeError(error.what(), fileName, error.reason());
    }
}

InterruptedChange FinishInterruptedChange() {
    // Only this computer's own journal counts. One in the program folder (an
    // earlier version's, or one a sync engine brought from another computer) is
    // never replayed, and never touched: a rename or removal there would reach
    // the other computer too.
    std::optional<std::string> bytes;
    try {
        const std::string path = localPath(kJournalFile);
        // A journal whose own save was cut short never took its name, so nothing
        // was done after it. Only a file is removed: what else has that name
        // was never a save of ours.
        removeUnfinishedJournal(
            localPath(std::string(kJournalFile) + std::string(kUnfinishedSuffix)));
        if (!identityAt(path).present) {
            removeLeftOverSetAsideFiles();
            return InterruptedChange::None;
        }
        // Opened as a store file is: a FIFO, device, folder or link there is a
        // damaged journal, never waited on nor followed, and set aside below.
        bytes = readStoreFileStart(path, kMaxJournalBytes + 1);
        if (bytes && bytes->size() > kMaxJournalBytes)
            bytes.reset();
    } catch (const StoreError&) {
    }
    std::optional<ChangeJournal> journal = bytes ? decode(*bytes) : std::nullopt;
    std::optional<std::size_t> done;
    try {
        if (journal)
            done = progressOf(*journal);
    } catch (const StoreError&) {
    }
    if (!done) {
        try {
            setAside();
        } catch (const StoreError&) {
        }
        return InterruptedChange::SetAside;
    }
    try {
        if (journal->direction == Direction::Back)
            back(*journal, *done);
        else
            forward(*journal, *done);
    } catch (const StoreError&) {
        try {
            putBack(*journal);
        } catch (const StoreError&) {
            return InterruptedChange::Unfinished;
        }
    }
    removeLeftOverSetAsideFiles();
    return InterruptedChange::Finished;
}

} // namespace store
