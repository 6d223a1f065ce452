#include "note_versions.h"

#include "folder_listing.h"
#include "note_record_groups.h"
#include "read_fully.h"
#include "record_file.h"
#include "store_error.h"
#include "store_file_open.h"
#include "text_form.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace store {

namespace {

// Where record k lies in the attribute file: the integer records first, then
// the string records, each at (k-1) times its own length.
struct ByteRange {
    std::size_t from;
    std::size_t size;
};
// The record number alone decides the group: record 11 starts at 10 integer record lengths, record
// 12 at 11 string record lengths.
ByteRange recordRange(int record) {
    const std::size_t length =
        record < NoteRecord::PadCaption.record ? kIntegerRecordLength : kStringRecordLength;
    return {std::size_t(record - 1) * length, length};
}

// Gives a view into `bytes`, which must outlive it. It is shorter than the record when the file
// ends inside it, and empty when the file ends before it.
std::string_view slice(const std::optional<std::string>& bytes, ByteRange range) {
    if (!bytes || bytes->size() <= range.from)
        return {};
    return std::string_view(*bytes).substr(range.from, range.size);
}

// The range is cleared first, so a shorter record leaves no tail of the old one. The record must
// be no longer than the range and must not be a view into `file`, whose bytes may move when it
// grows.
void putRecord(std::string& file, ByteRange range, std::string_view record) {
    if (file.size() < range.from + range.size)
        file.resize(range.from + range.size, '\0');
    std::fill_n(file.begin() + long(range.from), range.size, '\0');
    std::copy(record.begin(), record.end(), file.begin() + long(range.from));
}

} // namespace

NoteFileBytes ReadNoteFileBytes(NoteId id) {
    return {.attributes = ReadStoreFileBytesOrFail(noteAttributeFileName(id)),
            .text = ReadStoreFileBytesOrFail(noteTextFileName(id))};
}

NoteFileBytes ComposeNoteFiles(const NoteRecords& records, NoteText text) {
    RecordImage attributes{RecordImage::Empty{}};
    writeNoteRecords(attributes, records);
    return {.attributes = attributes.bytes(), .text = noteTextBytes(text)};
}

std::string ComposeNoteText(NoteText text) {
    return noteTextBytes(text);
}

StoredNoteRecords ParseNoteRecords(const std::optional<std::string>& attributeBytes) {
    if (!attributeBytes)
        return {};
    RecordFile file(RecordFile::InMemory{}, *attributeBytes, kIntegerRecordLength);
    return readNoteRecords(file);
}

std::string ParseNoteText(const std::optional<std::string>& textBytes) {
    if (!textBytes || textBytes->size() < 2)
        return {};
    return textOfStoredForm(std::string_view(*textBytes).substr(0, textBytes->size() - 2));
}

NoteMerge MergeNoteFiles(const NoteFileBytes& known, const NoteFileBytes& shownThen,
                         const NoteFileBytes& shownNow, const NoteFileBytes& onDisk,
                         const NoteRecordSet& ours) {
    NoteMerge result;
    // A file gone from under a note that is still there (the whole note deleted
    // is the follower's to see) is no change to take: this side's is written.
    if (!onDisk.attributes)
        result.merged.attributes = shownNow.attributes;
    std::string attributes = onDisk.attributes.value_or(std::string());
    for (int record = 1; record <= kNoteRecordCount; ++record) {
        const ByteRange range = recordRange(record);
        const std::string_view mine = slice(shownNow.attributes, range);
        if (ours.test(std::size_t(record)) ||
            !sameRecordBytes(mine, slice(shownThen.attributes, range))) {
            putRecord(attributes, range, mine);
            continue;
        }
        if (!sameRecordBytes(slice(onDisk.attributes, range), slice(known.attributes, range)))
            result.recordsTaken.set(std::size_t(record));
    }
    if (onDisk.attributes)
        result.merged.attributes = std::move(attributes);
    else
        result.recordsTaken.reset();

    const bool textChangedHere = shownNow.text != shownThen.text;
    const bool textChangedThere = onDisk.text && onDisk.text != known.text;
    if (textChangedHere || !onDisk.text) {
        result.merged.text = shownNow.text;
        result.textsClash = textChangedThere && onDisk.text != shownNow.text;
    } else {
        result.merged.text = onDisk.text;
        result.textTaken = textChangedThere;
    }
    return result;
}

std::vector<std::optional<NoteId>> FindMovedNotes(const std::vector<NoteOnDisk>& before,
                                                  const std::vector<NoteOnDisk>& after) {
    std::vector<std::optional<NoteId>> found(before.size());
    std::vector<bool> taken(after.size(), false);
    const auto claim = [&](std::size_t i, std::size_t j) {
        found[i] = after[j].id;
        taken[j] = true;
    };
    // Each note not found yet takes the first note not taken yet that matches.
    // Returns whether one was found.
    const auto pass = [&](auto matches) {
        bool any = false;
        for (std::size_t i = 0; i < before.size(); ++i) {
            if (found[i])
                continue;
            for (std::size_t j = 0; j < after.size(); ++j) {
                if (!taken[j] && matches(before[i], after[j])) {
                    claim(i, j);
                    any = true;
                    break;
                }
            }
        }
        return any;
    };
    // The same bytes where they were, then the same bytes elsewhere.
    pass([](const NoteOnDisk& b, const NoteOnDisk& a) {
        return a.id == b.id && a.bytes == b.bytes;
    });
    pass([](const NoteOnDisk& b, const NoteOnDisk& a) { return a.bytes == b.bytes; });
    // Then the same attribute file elsewhere, where the note's number now holds
    // another: a delete there moved the note down while its text was typed into
    // here, and the engine kept this side's text under the old number.
    const auto attributesChangedAt = [&](const NoteOnDisk& b) {
        for (const NoteOnDisk& a : after) {
            if (a.id == b.id)
                return a.bytes.attributes != b.bytes.attributes;
        }
        return true;
    };
    pass([&](const NoteOnDisk& b, const NoteOnDisk& a) {
        return b.bytes.attributes && a.id != b.id && a.bytes.attributes == b.bytes.attributes &&
               attributesChangedAt(b);
    });
    // Then the same text elsewhere, but only for a note whose number holds no
    // note for it any more: gone, or taken by another note that moved there. A
    // number that still holds an unclaimed note is this note changed in place
    // (another computer's version of it won a clash), and a note elsewhere with
    // this note's old text is a version kept beside it, not this note. Each move
    // found frees nothing but may take a number, so the passes repeat until the
    // chain of a renumbering has been followed to its end.
    const auto ownNumberHolds = [&](const NoteOnDisk& b) {
        for (std::size_t j = 0; j < after.size(); ++j) {
            if (after[j].id == b.id)
                return !taken[j];
        }
        return false;
    };
    while (pass([&](const NoteOnDisk& b, const NoteOnDisk& a) {
        return b.bytes.text && a.bytes.text == b.bytes.text && !ownNumberHolds(b);
    })) {
    }
    // Then whatever holds the note's number now.
    pass([](const NoteOnDisk& b, const NoteOnDisk& a) { return a.id == b.id; });
    return found;
}

} // namespace store
