#include "new_note.h"

#include "category_files.h"
#include "folder_listing.h"
#include "note_keeping.h"
#include "note_record_groups.h"
#include "program_folder.h"
#include "record_file.h"
#include "replace_file.h"
#include "store_change.h"
#include "store_error.h"
#include "text_form.h"

#include <unistd.h>

namespace store {

namespace {

// A new note's attribute file holds nothing but its records: the image starts
// from the file it is staged under, gone by then.
std::string attributeBytes(const std::string& stagedFile, const NoteRecords& r) {
    ::unlink(storePath(stagedFile).c_str());
    RecordImage attributes(stagedFile);
    writeNoteRecords(attributes, r);
    return attributes.bytes();
}

} // namespace

void StoreNewNote(NoteId id, const NoteRecords& records, std::string_view text,
                  const std::string& title) {
    const std::string attributeFile = noteAttributeFileName(id);
    const std::string textFile = noteTextFileName(id);
    // The change's moves would go over them: a note that arrived from another
    // computer, or one file of it, is never written over.
    for (const std::string& file : {attributeFile, textFile}) {
        if (StoreNameTaken(file))
            throw StoreError("note " + std::to_string(id.note + 1) + " of category " +
                                 std::to_string(id.category) + " is on disk already",
                             "another note has that number");
    }

    RecordImage titles(noteTitleFileName(id.category));
    titles.write(kStringRecordLength, id.note + 1, title);
    RecordImage counts(kCategoryCountFile);
    counts.write(kIntegerRecordLength, id.category, std::int16_t(id.note + 1));
    std::string textBytes;
    textBytes.reserve(text.size() + 2);
    appendStoredForm(textBytes, text);
    textBytes += "\r\n";

    const auto removeStaged = [&] {
        ::unlink(storePath(unfinishedSaveName(attributeFile)).c_str());
        ::unlink(storePath(unfinishedSaveName(textFile)).c_str());
    };
    try {
        writeUnfinishedSave(attributeFile,
                            attributeBytes(unfinishedSaveName(attributeFile), records));
        writeUnfinishedSave(textFile, textBytes);
        StoreChange change;
        change.move(unfinishedSaveName(attributeFile), attributeFile);
        change.move(unfinishedSaveName(textFile), textFile);
        change.replace(noteTitleFileName(id.category), titles.bytes());
        change.replace(kCategoryCountFile, counts.bytes());
        // A new note is kept neither on top nor on every workspace, whatever a
        // note that had its number once left behind.
        change.remove(noteKeepingFileName(id));
        change.commit();
    } catch (const StoreError&) {
        removeStaged();
        throw;
    }
}

} // namespace store
