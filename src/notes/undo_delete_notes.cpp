/*
 * Restores the notes of the most recent kept delete one at a time, so that one failed restore does
 * not stop the rest. Each note passes a check that its files are present, a choice of category and
 * the restore itself. A note that drops out for want of room or files is gathered by title;
 * another restore error is told at once. The gathered titles are told only after the list has been
 * refreshed.
 */
#include "undo_delete_notes.h"

#include "commands/control_center.h"
#include "commands/program_texts.h"
#include "notes/category_choice_dialog.h"
#include "notes/undo_delete_texts.h"
#include "platform/message_box.h"
#include "store/category_files.h"
#include "store/kept_deletes.h"
#include "store/records_now.h"
#include "store/undo_delete.h"

#include <optional>
#include <vector>

namespace {

// False also when either count cannot be had or the category no longer exists: a note kept from
// category 5 has no room once the store has 4. Both counts are asked for anew on each call, not
// held between notes.
bool hasRoom(int category) {
    const std::optional<std::int16_t> categories = store::CategoryCountNow();
    const std::optional<std::int16_t> count = store::NoteCountNow(category);
    return categories && category >= 1 && category <= *categories && count && *count >= 0 &&
           *count < store::kMaxNotesPerCategory;
}

std::vector<CategoryChoiceDialog::Offered> categoriesWithRoom() {
    std::vector<CategoryChoiceDialog::Offered> offered;
    for (int c = 1; c <= store::kMaxCategories; ++c) {
        if (hasRoom(c))
            offered.push_back({c, QString::fromStdString(store::CategoryTitleNow(c).value_or(""))});
    }
    return offered;
}

// The note's own category when it has room, else the one the user picks.
std::optional<int> categoryFor(const store::KeptNote& note, ControlCenter& cc) {
    if (hasRoom(note.category))
        return note.category;
    const std::vector<CategoryChoiceDialog::Offered> offered = categoriesWithRoom();
    if (offered.empty())
        return std::nullopt;
    const QString own =
        QString::fromStdString(store::CategoryTitleNow(note.category).value_or(note.categoryTitle));
    // Both titles go into one arg call, which fills %1 and %2 in a single pass, so a title that
    // itself holds "%2" is left as it is.
    return CategoryChoiceDialog::choose(
        QString(kChooseCategoryText).arg(QString::fromStdString(note.title), own), offered, &cc);
}

QString quoted(const QStringList& titles) {
    QStringList each;
    for (const QString& title : titles)
        each << QStringLiteral("\"%1\"").arg(title);
    return each.join(QStringLiteral(", "));
}

void tell(const QString& text) {
    platform::messageBox(text, kProgramTitle, platform::Buttons::Ok, platform::Icon::Exclamation);
}

} // namespace

void UndoLastDelete(ControlCenter& cc) {
    const std::vector<store::KeptDelete> deletes = store::ListKeptDeletes();
    // The command runs only while a delete is kept; another computer may have
    // brought one back since.
    if (deletes.empty())
        return;
    QStringList noRoom;
    QStringList notArrived;
    std::optional<store::NoteId> first;
    for (const store::KeptNote& note : deletes.front().notes) {
        const QString title = QString::fromStdString(note.title);
        if (!store::KeptFilesPresent(note)) {
            notArrived << title;
            continue;
        }
        const std::optional<int> category = categoryFor(note, cc);
        if (!category) {
            noRoom << title;
            continue;
        }
        // The answer of hasRoom may be out of date by now, so the restore can still report NoRoom
        // or Incomplete; such notes join the lists told at the end.
        try {
            const store::NoteId id = store::RestoreKeptNote(note, *category);
            if (!first)
                first = id;
        } catch (const store::RestoreError& error) {
            if (error.why() == store::RestoreError::Reason::NoRoom)
                noRoom << title;
            else if (error.why() == store::RestoreError::Reason::Incomplete)
                notArrived << title;
            else
                tell(QString(kRestoreFailedText)
                         .arg(title, QString::fromStdString(
                                         error.reason().empty() ? error.what() : error.reason())));
        }
    }
    cc.showStoredNotes();
    // Comes after showStoredNotes, so that the list has been refreshed before the note is selected
    // in it.
    if (first)
        cc.selectOnly(*first);
    if (!noRoom.isEmpty())
        tell(QString(kStayKeptText).arg(quoted(noRoom)));
    if (!notArrived.isEmpty())
        tell(QString(kNotArrivedText).arg(quoted(notArrived)));
}
