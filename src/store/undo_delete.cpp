#include "undo_delete.h"

#include "category_files.h"
#include "folder_listing.h"
#include "kept_deletes.h"
#include "note_files.h"
#include "note_keeping.h"
#include "record_file.h"
#include "records_now.h"
#include "store_change.h"

namespace store {

NoteId RestoreKeptNote(const KeptNote& kept, int category) {
    // Read just before the change: another computer may have added notes or
    // removed the category since the Control Center showed them.
    const std::optional<std::int16_t> categories = CategoryCountNow();
    const std::optional<std::int16_t> count = NoteCountNow(category);
    if (!categories || category < 1 || category > *categories || !count || *count < 0 ||
        *count >= kMaxNotesPerCategory)
        throw RestoreError(RestoreError::Reason::NoRoom, "no room in the category");
    if (!KeptFilesPresent(kept))
        throw RestoreError(RestoreError::Reason::Incomplete, "the kept files are not all there");

    const NoteId id{category, *count};
    RecordImage titles(noteTitleFileName(category));
    titles.write(kStringRecordLength, id.note + 1, kept.title);
    RecordImage counts(kCategoryCountFile);
    counts.write(kIntegerRecordLength, category, std::int16_t(id.note + 1));

    StoreChange change;
    change.move(keptAttributeFileName(kept), noteAttributeFileName(id));
    change.move(keptTextFileName(kept), noteTextFileName(id));
    // The window keeping comes back with the note; one a delete of the earlier
    // version left at this number goes.
    change.remove(noteKeepingFileName(id));
    if (StoreNameTaken(keptKeepingFileName(kept)))
        change.move(keptKeepingFileName(kept), noteKeepingFileName(id));
    change.replace(noteTitleFileName(category), titles.bytes());
    change.replace(kCategoryCountFile, counts.bytes());
    change.replace(keptRecordFileName(kept), std::nullopt);
    try {
        change.commit();
    } catch (const StoreChangeError& error) {
        throw RestoreError(RestoreError::Reason::Failed, error.what(), error.reason());
    }
    return id;
}

} // namespace store
