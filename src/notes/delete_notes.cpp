#include "delete_notes.h"

#include "commands/control_center.h"
#include "commands/program_texts.h"
#include "notes/note_texts.h"
#include "notes/note_window.h"
#include "notes/open_note.h"
#include "platform/loaded_windows.h"
#include "platform/message_box.h"
#include "store/category_files.h"
#include "store/records_now.h"
#include "store/remove_notes.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// The category's notes as the note title file and the count hold them now: a
// sync engine may have brought another computer's deletes, additions or new
// titles since the list showed them. What cannot be read now is taken from the
// list, and the store change meets the failure itself.
struct NotesNow {
    int count = 0;
    std::vector<std::optional<QString>> titles;

    std::optional<QString> title(int note) const {
        return note >= 0 && note < int(titles.size()) ? titles[std::size_t(note)] : std::nullopt;
    }
};

NotesNow readNotesNow(int category, const QStringList& listed) {
    NotesNow now;
    now.count = std::max<int>(0, store::NoteCountNow(category).value_or(int(listed.size())));
    for (int k = 0; k < now.count; ++k) {
        const std::optional<std::string> title = store::NoteTitleNow({category, k});
        now.titles.push_back(title ? std::optional(QString::fromStdString(*title)) : std::nullopt);
    }
    return now;
}

// The selected note is still the one the list showed under its number: there,
// with the title the list shows.
bool stillListed(const NotesNow& now, const ControlCenter::ListedNote& note) {
    if (note.id.note >= now.count)
        return false;
    const std::optional<QString> title = now.title(note.id.note);
    return !title || *title == note.title;
}

QString quotedTitles(const QStringList& titles) {
    QStringList quoted;
    for (const QString& title : titles)
        quoted << QStringLiteral("\"%1\"").arg(title);
    return quoted.join(QStringLiteral(", "));
}

// The window showing the note, found by the title it may carry: the store's, or
// the list's where the list has not followed the store yet.
NoteWindow* windowOf(store::NoteId id, const NotesNow& now, const QStringList& listed) {
    if (const std::optional<QString> title = now.title(id.note))
        if (NoteWindow* window = FindOpenNote(*title, id))
            return window;
    return id.note < listed.size() ? FindOpenNote(listed[id.note], id) : nullptr;
}

} // namespace

void DeleteSelectedNotes(ControlCenter& cc) {
    if (platform::messageBox(kDeleteQuestion, kProgramTitle, platform::Buttons::OkCancel) !=
        platform::Answer::Ok)
        return;

    const int c = cc.CurrentCategory();
    // Closing windows moves the list's selection: the notes are taken first.
    const QList<ControlCenter::ListedNote> selectedList = cc.selectedListedNotes();
    if (selectedList.isEmpty())
        return;
    const QStringList titles = cc.listedTitles();

    // A note that another computer deleted, moved or retitled since the list
    // showed it is not the note the user chose: it stays.
    const NotesNow now = readNotesNow(c, titles);
    std::vector<int> selected;
    QStringList left;
    for (const ControlCenter::ListedNote& note : selectedList) {
        if (stillListed(now, note))
            selected.push_back(note.id.note);
        else
            left << note.title;
    }
    const auto tellLeft = [&left] {
        if (!left.isEmpty())
            platform::messageBox(QString(kNotesLeftText).arg(quotedTitles(left)), kProgramTitle,
                                 platform::Buttons::Ok, platform::Icon::Exclamation);
    };
    if (selected.empty()) {
        tellLeft();
        return;
    }
    const auto isSelected = [&selected](int k) {
        return std::binary_search(selected.begin(), selected.end(), k);
    };

    // A closing window saves itself; those files go with the rest of the note.
    for (const int k : selected) {
        if (NoteWindow* window = windowOf({c, k}, now, titles))
            window->close();
    }

    // The files and records first, all or nothing: when they cannot all be moved
    // nothing else changes, so the list, the windows and the stored count keep
    // telling where every note is. The count and the titles left are the
    // store's, so that a note another computer added or retitled meanwhile stays.
    // The notes that go are kept, for Undo Delete.
    store::NoteRemoval removal{
        .category = c, .removed = selected, .count = now.count, .titlesLeft = {}, .keep = true};
    removal.categoryTitle = store::CategoryTitleNow(c).value_or("");
    for (int k = 0; k < now.count; ++k) {
        const std::string title =
            now.title(k).value_or(k < titles.size() ? titles[k] : QString()).toStdString();
        (isSelected(k) ? removal.titlesRemoved : removal.titlesLeft).push_back(title);
    }
    // The windows that move down are found by their numbers before the move.
    struct Renumbered {
        NoteWindow* window;
        int note;
    };
    std::vector<Renumbered> moving;
    int below = 0;
    for (int k = 0; k < now.count; ++k) {
        if (isSelected(k)) {
            ++below;
            continue;
        }
        if (below > 0)
            if (NoteWindow* window = windowOf({c, k}, now, titles))
                moving.push_back({window, k - below});
    }
    try {
        store::RemoveNotesAndRenumber(removal);
    } catch (const store::NoteMoveError& error) {
        const QString title =
            now.title(error.note())
                .value_or(error.note() >= 0 && error.note() < titles.size() ? titles[error.note()]
                                                                            : QString());
        platform::messageBox(QString(kDeleteMoveFailedText).arg(title), kProgramTitle,
                             platform::Buttons::Ok, platform::Icon::Exclamation);
        return;
    }

    for (const Renumbered& renumbered : moving)
        renumbered.window->setNoteIdentity({c, renumbered.note});
    for (auto k = selected.rbegin(); k != selected.rend(); ++k)
        cc.removeListedNote({c, *k});
    tellLeft();
}
