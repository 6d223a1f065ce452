#include "other_version.h"

#include "category_files.h"
#include "listed_notes_repair.h"
#include "new_note.h"
#include "note_salvage.h"
#include "program_folder.h"
#include "read_fully.h"
#include "record_file.h"
#include "store_error.h"
#include "text_form.h"
#include "write_fully.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace store {

namespace {

// The characters a title record and a caption record hold.
constexpr std::size_t kTitleRoom = std::size_t(kStringRecordLength) - 2;
// A kept file's name in bytes, well inside the 255 a file system allows: a
// title of 98 characters may take three bytes for each in UTF-8.
constexpr std::size_t kKeptNameRoom = 200;
// Enough names to try before a folder of kept files counts as one that takes no
// more; no person keeps that many versions of one note.
constexpr int kMostKeptNames = 1000;

struct FileDescriptor {
    int fd = -1;
    ~FileDescriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

// The title as a file name of its own in the kept folder: no folder separator,
// no control character, not hidden, and short enough for any file system.
std::string keptFileStem(const std::string& title) {
    std::string stem;
    for (const char c : title)
        stem += (c == '/' || (unsigned char)c < 0x20 || c == 0x7F) ? '_' : c;
    if (stem.empty() || stem.front() == '.')
        stem.insert(stem.begin(), '_');
    if (stem.size() > kKeptNameRoom) {
        std::size_t cut = kKeptNameRoom;
        // Back to the start of a UTF-8 character.
        while (cut > 0 && ((unsigned char)stem[cut] & 0xC0) == 0x80)
            --cut;
        stem.resize(cut);
    }
    return stem;
}

// Whether the file at `path` holds exactly these bytes.
bool holds(const std::string& path, std::string_view bytes) {
    const FileDescriptor file{
        ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (file.fd < 0)
        return false;
    struct stat info {};
    if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        std::size_t(info.st_size) != bytes.size())
        return false;
    return readsExactly(file.fd, bytes);
}

void syncFolder(const std::string& folder) {
    const FileDescriptor dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd < 0 || (::fsync(dir.fd) != 0 && errno != EINVAL && errno != ENOTSUP))
        throwSystemError("cannot flush", folder);
}

// Creates the file, never in place of another (O_EXCL); false when the name is
// taken. A write that fails takes the new file away again.
bool createKeptFile(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno == EEXIST)
            return false;
        throwSystemError("cannot create", path);
    }
    writeNewFileAndClose(fd, bytes, path);
    return true;
}

std::string keepAsFile(const std::string& title, std::string_view text) {
    const std::string folder = storePath(kKeptVersionsFolder);
    if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST)
        throwSystemError("cannot create", folder);
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        errno = ENOTDIR;
        throwSystemError("cannot keep a version in", folder);
    }
    const std::string stem = folder + "/" + keptFileStem(title);
    for (int n = 1; n <= kMostKeptNames; ++n) {
        const std::string path =
            stem + (n == 1 ? std::string() : " (" + std::to_string(n) + ")") + ".txt";
        if (holds(path, text))
            return path;
        if (createKeptFile(path, text)) {
            syncFolder(folder);
            return path;
        }
    }
    errno = EEXIST;
    throwSystemError("no free name for a kept version in", folder);
}

} // namespace

std::string KeptVersionTitle(std::string_view caption, std::string_view from) {
    const std::string suffix = from.empty() ? std::string() : " (" + std::string(from) + ")";
    const std::string_view title = caption.empty() ? std::string_view(kUntitledNote) : caption;
    // The title is cut, not the suffix that says where the version came from; a
    // text Windows-1252 cannot hold takes the mark and more bytes a character, so
    // the room left for the title is found by trying.
    for (std::size_t room = kTitleRoom; room > 0; --room) {
        std::string both = std::string(fittingStart(title, room)) + suffix;
        if (storedForm(both).size() <= kTitleRoom)
            return both;
    }
    return std::string(fittingStart(std::string(title) + suffix, kTitleRoom));
}

KeptVersion KeepOtherVersion(const OtherVersion& version, std::string_view from) {
    KeptVersion kept{.note = std::nullopt,
                     .title = KeptVersionTitle(version.records.caption, from),
                     .keptFile = {}};
    NoteRecords records = version.records;
    records.caption = kept.title;

    const int categories = ListedCategoryCount();
    const int own = version.of.category;
    const int first = own >= 1 && own <= categories ? own : 1;
    for (int i = 0; i < categories; ++i) {
        const int category = (first - 1 + i) % categories + 1;
        const std::optional<int> free = NewNoteNumber(category);
        if (!free)
            continue;
        const int note = *free;
        try {
            StoreNewNote({category, note}, records, version.text, kept.title);
            kept.note = NoteId{.category = category, .note = note};
            return kept;
        } catch (const StoreError&) {
            // This category's files take no new note now (a damaged title file,
            // no room on the disk): another category or the text file may.
        }
    }
    kept.keptFile = keepAsFile(kept.title, version.text);
    return kept;
}

} // namespace store
