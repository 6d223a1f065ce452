#include "delete_notes.h"

#include "control_center/control_center.h"
#include "control_center/program_texts.h"
#include "notes/note_texts.h"
#include "notes/open_note.h"
#include "notes/pad.h"
#include "platform/loaded_windows.h"
#include "platform/message_box.h"
#include "store/category_files.h"
#include "store/remove_notes.h"

#include <algorithm>
#include <vector>

namespace {

QString moveFailedText(const QString& title) {
    return QStringLiteral("The files of the note \"%1\" could not be moved in Dederuv's folder, "
                          "so no note was deleted.")
        .arg(title);
}

} // namespace

void DeleteSelectedNotes(ControlCenter& cc) {
    if (platform::messageBox(kDeleteQuestion, kProgramTitle, platform::Buttons::OkCancel) !=
        platform::Answer::Ok)
        return;

    const int c = cc.CurrentCategory();
    // Closing windows moves the list's selection: the notes are taken first.
    const QList<int> selectedList = cc.selectedNotes();
    if (selectedList.isEmpty())
        return;
    const std::vector<int> selected(selectedList.begin(), selectedList.end());
    const QStringList titles = cc.listedTitles();
    const int count = int(titles.size());

    // A closing window saves itself; those files go with the rest of the note.
    for (const int k : selected) {
        if (Pad* window = FindOpenNoteWindow(titles[k], {c, k}))
            window->close();
    }

    // The files and records first, all or nothing: when they cannot all be moved
    // nothing else changes, so the list, the windows and the stored count keep
    // telling where every note is.
    store::NoteRemoval removal{
        .category = c, .removed = selected, .count = count, .titlesLeft = {}};
    for (int k = 0; k < count; ++k) {
        if (!std::binary_search(selected.begin(), selected.end(), k))
            removal.titlesLeft.push_back(titles[k].toStdString());
    }
    try {
        store::RemoveNotesAndRenumber(removal);
    } catch (const store::NoteMoveError& error) {
        const QString title =
            error.note() >= 0 && error.note() < count ? titles[error.note()] : QString();
        platform::messageBox(moveFailedText(title), kProgramTitle, platform::Buttons::Ok,
                             platform::Icon::Exclamation);
        return;
    }

    int below = 0;
    for (int k = 0; k < count; ++k) {
        if (std::binary_search(selected.begin(), selected.end(), k)) {
            ++below;
            continue;
        }
        if (below == 0)
            continue;
        if (Pad* window = FindOpenNoteWindow(titles[k], {c, k}))
            window->setNoteIdentity({c, k - below});
    }
    for (auto k = selected.rbegin(); k != selected.rend(); ++k)
        cc.removeListedNote(*k);
}
