/*
 * Reads, saves, moves and deletes the pair of files that hold one note: an attribute file of
 * numbered records and a text file. Whole-file reads of the attributes end in readNoteRecords,
 * where a record that fails becomes an empty optional, and the caller decides what that means:
 * ReadNoteLook throws, recordsOr fills the gap from a fallback. Both saves lay the records into a
 * RecordImage, which saveOver passes with the text's bytes to WriteNoteFileBytes. Integer and
 * string records use different record lengths, so each group is read and written at its own.
 */
#include "note_files.h"

#include "folder_listing.h"
#include "note_record_groups.h"
#include "note_versions.h"
#include "program_folder.h"
#include "read_fully.h"
#include "record_file.h"
#include "replace_file.h"
#include "store_error.h"
#include "store_file_open.h"
#include "text_form.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <tuple>
#include <type_traits>
#include <unistd.h>

namespace store {

namespace {

[[noreturn]] void fail(const std::string& what, const std::string& path) {
    throwSystemError(what, path);
}

// Closes the descriptor on each way out of a scope, a throw included. A negative value, from an
// open that failed, is left alone.
struct FileDescriptor {
    int fd;
    ~FileDescriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

// A missing source counts as done and leaves whatever stands under the target name; an existing
// source replaces it.
void moveFile(const std::string& from, const std::string& to) {
    if (std::rename(storePath(from).c_str(), storePath(to).c_str()) != 0 && errno != ENOENT)
        fail("cannot rename " + from + " to", to);
}

void removeFile(const std::string& name) {
    if (::unlink(storePath(name).c_str()) != 0 && errno != ENOENT)
        fail("cannot delete", name);
}

} // namespace

// The record's type picks the reader and the record length at compile time. The length must fit
// the kind, because record k starts at (k-1) times it: integer record 3, at 10 bytes each, starts
// at byte 20.
template <class Record> typename Record::Value ReadNoteAttribute(NoteId id, Record record) {
    const std::string file = noteAttributeFileName(id);
    if constexpr (std::is_same_v<Record, NoteTextRecord>) {
        try {
            return readTextRecord(file, kStringRecordLength, record.record);
        } catch (const StoreError&) {
            // An unreadable status text counts as empty, as in readNoteRecords; for the other
            // texts the failure goes on to the caller.
            if (record.record == NoteRecord::PadStatusText.record)
                return {};
            throw;
        }
    } else if constexpr (std::is_same_v<Record, NoteColorRecord>) {
        return readUInt32Record(file, kIntegerRecordLength, record.record);
    } else if constexpr (std::is_same_v<Record, NoteFloatRecord>) {
        return readFloatRecord(file, kIntegerRecordLength, record.record);
    } else {
        // The integer records and the flags, which are stored as integers.
        return typename Record::Value(readInt16Record(file, kIntegerRecordLength, record.record));
    }
}

// The template's body is visible only here, so these instantiations are what other sources link
// against. A new kind of record needs a line of its own.
template std::int16_t ReadNoteAttribute(NoteId, NoteIntRecord);
template Flag ReadNoteAttribute(NoteId, NoteFlagRecord);
template Color ReadNoteAttribute(NoteId, NoteColorRecord);
template float ReadNoteAttribute(NoteId, NoteFloatRecord);
template std::string ReadNoteAttribute(NoteId, NoteTextRecord);

StoredNoteLook ReadNoteLook(NoteId id) {
    const std::string file = noteAttributeFileName(id);
    const std::optional<std::string> bytes = ReadStoreFileBytesOrFail(file);
    if (!bytes) {
        // No system call has just failed here, so errno is set by hand before fail is called.
        errno = ENOENT;
        fail("cannot open", file);
    }
    const StoredNoteRecords stored = ParseNoteRecords(bytes);
    // The optionals are dereferenced below, so each must hold a value first. The status text is a
    // plain string, already empty when it could not be read.
    if (!stored.fontSize || !stored.fontBold || !stored.fontItalic || !stored.caption ||
        !stored.fontName) {
        errno = EINVAL;
        fail("cannot read the caption and font of", file);
    }
    return {.caption = *stored.caption,
            .fontName = *stored.fontName,
            .fontSize = *stored.fontSize,
            .fontBold = *stored.fontBold,
            .fontItalic = *stored.fontItalic,
            .statusText = stored.statusText};
}

namespace {

// One record's value, or nothing when it cannot be read.
template <typename Read> auto readOrNothing(Read read) -> std::optional<decltype(read())> {
    // Only a StoreError turns into nothing; other exceptions pass through.
    try {
        return read();
    } catch (const StoreError&) {
        return std::nullopt;
    }
}

} // namespace

// Expects a file set to the integer record length, as ParseNoteRecords opens it, and leaves it at
// the string length. Each read is wrapped on its own, so one bad record does not stop those after
// it.
StoredNoteRecords readNoteRecords(RecordFile& file) {
    StoredNoteRecords stored;
    const auto int16 = [&file](NoteIntRecord r) {
        return readOrNothing([&] { return file.readInt16(r.record); });
    };
    const auto flag = [&file](NoteFlagRecord r) {
        return readOrNothing([&] { return Flag(file.readInt16(r.record)); });
    };
    const auto color = [&file](NoteColorRecord r) {
        return readOrNothing([&] { return Color(file.readUInt32(r.record)); });
    };
    const auto text = [&file](NoteTextRecord r) {
        return readOrNothing([&] { return file.readText(r.record); });
    };
    using namespace NoteRecord;
    stored.top = int16(PadTop);
    stored.left = int16(PadLeft);
    stored.width = int16(PadWidth);
    stored.height = int16(PadHeight);
    stored.openFlag = flag(PadOpen);
    stored.backColor = color(PadBackColor);
    stored.windowState = int16(PadWindowState);
    stored.fontBold = flag(PadFontBold);
    stored.fontItalic = flag(PadFontItalic);
    stored.foreColor = color(PadForeColor);
    stored.fontSize = readOrNothing([&file] { return file.readFloat(PadFontSize.record); });
    // Must come after the last integer read and before the first text: the length decides at which
    // byte a record number lands.
    file.useRecordLength(kStringRecordLength);
    stored.caption = text(PadCaption);
    stored.fontName = text(PadFontName);
    stored.statusText = text(PadStatusText).value_or(std::string());
    return stored;
}

namespace {

// The records that may fail to read, in the file's order: the same names in
// what was read and in what is written.
template <class Records> auto fallibleRecordsOf(Records& r) {
    // Ties references, so recordsOr can assign through the result. The status text is left out
    // because it has no empty state to fall back from.
    return std::tie(r.top, r.left, r.width, r.height, r.openFlag, r.backColor, r.windowState,
                    r.fontBold, r.fontItalic, r.foreColor, r.fontSize, r.caption, r.fontName);
}

} // namespace

// With a stored width of 200 and no readable top, over a fallback of width 300 and top 40, the
// result has width 200 and top 40.
NoteRecords recordsOr(const StoredNoteRecords& stored, const NoteRecords& fallback) {
    NoteRecords records = fallback;
    // Each record that was read takes the fallback's place.
    std::apply(
        [&stored](auto&... into) {
            // The two packs are paired by position, which is why both come from fallibleRecordsOf.
            // An empty optional yields the value already in place, so that assignment changes
            // nothing.
            std::apply([&into...](const auto&... read) { ((into = read.value_or(into)), ...); },
                       fallibleRecordsOf(stored));
        },
        fallibleRecordsOf(records));
    // Taken even when empty: an unreadable status text does not bring back the fallback's.
    records.statusText = stored.statusText;
    return records;
}

StoredNoteRecords ReadNoteRecords(NoteId id) {
    return ReadNoteRecordsFrom(noteAttributeFileName(id));
}

StoredNoteRecords ReadNoteRecordsFrom(const std::string& attributeFile) {
    // When there are no bytes to parse, the records come back empty instead of failing.
    return ParseNoteRecords(ReadStoreFileBytes(attributeFile));
}

std::string ReadNoteText(NoteId id) {
    const std::string path = storePath(noteTextFileName(id));
    struct stat info {};
    const FileDescriptor file{openStoreFile(path, O_RDONLY, &info)};
    if (file.fd < 0)
        fail("cannot open", path);
    // Guards the subtraction below: a size of 1 would give -1, which becomes a huge std::size_t. A
    // size of exactly 2 is a valid, empty text.
    if (info.st_size < 2) {
        errno = EINVAL;
        fail("note text file too short:", path);
    }
    std::string bytes(std::size_t(info.st_size - 2), '\0');
    const long got = readFully(file.fd, bytes.data(), bytes.size());
    if (got < 0)
        fail("cannot read", path);
    // The file may have shrunk since its size was taken; this cuts off the zeros that were not
    // read over.
    bytes.resize(std::size_t(got));
    return textOfStoredForm(std::move(bytes));
}

// The integer group goes first, so a text that is too long fails with the numbers already in the
// image; saveOver relies on that.
void writeNoteRecords(RecordImage& attributes, const NoteRecords& r) {
    attributes.write(kIntegerRecordLength,
                     {{NoteRecord::PadTop.record, r.top},
                      {NoteRecord::PadLeft.record, r.left},
                      {NoteRecord::PadWidth.record, r.width},
                      {NoteRecord::PadHeight.record, r.height},
                      {NoteRecord::PadOpen.record, flagRecord(r.openFlag)},
                      {NoteRecord::PadBackColor.record, r.backColor},
                      {NoteRecord::PadWindowState.record, r.windowState},
                      {NoteRecord::PadFontBold.record, flagRecord(r.fontBold)},
                      {NoteRecord::PadFontItalic.record, flagRecord(r.fontItalic)},
                      {NoteRecord::PadForeColor.record, r.foreColor},
                      {NoteRecord::PadFontSize.record, r.fontSize}});
    attributes.write(kStringRecordLength, {{NoteRecord::PadCaption.record, r.caption},
                                           {NoteRecord::PadFontName.record, r.fontName},
                                           {NoteRecord::PadStatusText.record, r.statusText}});
}

// The closing CR LF is the two bytes ReadNoteText and ParseNoteText cut off, so even an empty text
// makes a two-byte file.
std::string noteTextBytes(NoteText text) {
    if (const auto* utf16 = std::get_if<std::u16string_view>(&text))
        return storedForm(*utf16, "\r\n");
    const std::string_view utf8 = std::get<std::string_view>(text);
    std::string bytes;
    bytes.reserve(utf8.size() + 2);
    appendStoredForm(bytes, utf8);
    bytes += "\r\n";
    return bytes;
}

namespace {

// The save of a note over the attribute file's image: a file that holds the new
// bytes already (known, or found so) is left alone.
NoteFileBytes saveOver(NoteId id, RecordImage& attributes, const NoteFileBytes* current,
                       const NoteRecords& r, NoteText text) {
    try {
        writeNoteRecords(attributes, r);
    } catch (const StoreError&) {
        // A text too long for its record: what was written before it stays
        // written, and the text file is not touched.
        if (attributes.replaceFile())
            syncProgramFolder();
        throw;
    }
    // Both files' bytes are complete before either is replaced, so a failure while converting the
    // text leaves the pair on disk as it was.
    NoteFileBytes written{.attributes = attributes.bytes(), .text = noteTextBytes(text)};
    WriteNoteFileBytes(id, written, current);
    return written;
}

} // namespace

void WriteNoteFileBytes(NoteId id, const NoteFileBytes& bytes, const NoteFileBytes* current) {
    bool replaced = false;
    // A null current means nothing is known of the disk, so the file is written. A current without
    // this file differs from one with bytes, so a missing file gets created.
    if (bytes.attributes && (!current || current->attributes != bytes.attributes))
        replaced |= replaceFile(noteAttributeFileName(id), *bytes.attributes);
    if (bytes.text && (!current || current->text != bytes.text))
        replaced |= replaceFile(noteTextFileName(id), *bytes.text);
    // One flush of the folder brings both renames to the disk.
    if (replaced)
        syncProgramFolder();
}

NoteFileBytes SaveNoteFiles(NoteId id, const NoteRecords& r, NoteText text) {
    RecordImage attributes(noteAttributeFileName(id));
    return saveOver(id, attributes, nullptr, r, text);
}

NoteFileBytes SaveNoteFilesOver(NoteId id, const NoteFileBytes& current, const NoteRecords& r,
                                NoteText text) {
    // A missing attribute file starts as an empty image; otherwise the records are laid over the
    // bytes already read.
    RecordImage attributes(noteAttributeFileName(id), current.attributes.value_or(std::string()));
    return saveOver(id, attributes, &current, r, text);
}

// Existing targets are overwritten, so closing a gap has to run upward: note 3 to 2 first, then 4
// to 3.
void RenameNoteFiles(const NoteFilesMove& move) {
    const auto [from, to] = move;
    moveFile(noteAttributeFileName(from), noteAttributeFileName(to));
    moveFile(noteTextFileName(from), noteTextFileName(to));
}

// A failure other than a missing file throws at once, so the text file is not tried when the
// attribute file cannot be deleted.
void DeleteNoteFiles(NoteId id) {
    removeFile(noteAttributeFileName(id));
    removeFile(noteTextFileName(id));
}

} // namespace store
