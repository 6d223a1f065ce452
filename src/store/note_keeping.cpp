/*
 * Stores two window flags per note in a small file beside the note's own, using the same record
 * format. keepingIn and bytesOf convert between bytes and flags, and reading, writing and merging
 * are built on them. Reading turns a StoreError into the default, while writing and merging let it
 * through.
 */
#include "note_keeping.h"

#include "flag.h"
#include "folder_listing.h"
#include "note_files.h"
#include "record_file.h"
#include "replace_file.h"
#include "store_error.h"

namespace store {

namespace {

constexpr int kOnTopRecord = 1;
constexpr int kOnAllWorkspacesRecord = 2;

NoteKeeping keepingIn(std::string_view bytes) {
    const RecordFile file(RecordFile::InMemory{}, bytes, kIntegerRecordLength);
    return {.onTop = Flag(file.readInt16(kOnTopRecord)) != Flag::Off,
            .onAllWorkspaces = Flag(file.readInt16(kOnAllWorkspacesRecord)) != Flag::Off};
}

std::string bytesOf(const NoteKeeping& keeping) {
    // Starts from an empty image, so nothing of an earlier file is carried over.
    RecordImage image{RecordImage::Empty{}};
    image.write(kIntegerRecordLength,
                {{kOnTopRecord, flagRecord(flagOf(keeping.onTop))},
                 {kOnAllWorkspacesRecord, flagRecord(flagOf(keeping.onAllWorkspaces))}});
    return image.bytes();
}

} // namespace

std::string noteKeepingFileName(NoteId id) {
    return "Win" + noteAttributeFileName(id);
}

NoteKeeping ReadNoteKeeping(NoteId id) {
    try {
        const auto bytes = ReadStoreFileBytes(noteKeepingFileName(id));
        return bytes ? keepingIn(*bytes) : NoteKeeping{};
    } catch (const StoreError&) {
        return {};
    }
}

void WriteNoteKeeping(NoteId id, const NoteKeeping& keeping) {
    replaceFile(noteKeepingFileName(id), bytesOf(keeping));
    syncProgramFolder();
}

// If one side has only on-top set and the other only every-workspace, the result has both; a flag
// cleared on one side alone therefore stays set.
std::string MergeNoteKeeping(std::string_view file, std::string_view copy) {
    const NoteKeeping ours = keepingIn(file);
    const NoteKeeping theirs = keepingIn(copy);
    return bytesOf({.onTop = ours.onTop || theirs.onTop,
                    .onAllWorkspaces = ours.onAllWorkspaces || theirs.onAllWorkspaces});
}

} // namespace store
