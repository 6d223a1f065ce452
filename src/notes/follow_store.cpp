#include "follow_store.h"

#include "commands/control_center.h"
#include "commands/program_texts.h"
#include "notes/note_texts.h"
#include "notes/note_window.h"
#include "notes/shown_settings.h"
#include "notes/tell_kept_version.h"
#include "platform/folder_watcher.h"
#include "platform/loaded_windows.h"
#include "platform/message_box.h"
#include "store/category_files.h"
#include "store/conflict_copies.h"
#include "store/folder_listing.h"
#include "store/guarded.h"
#include "store/kept_duplicates.h"
#include "store/listed_notes_repair.h"
#include "store/note_salvage.h"
#include "store/note_versions.h"
#include "store/other_version.h"
#include "store/program_folder.h"
#include "store/settings.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <vector>

namespace {

// Long enough for an engine to bring the rest of a note, or a delete's last
// files, and short enough that a note that arrived is listed within two seconds.
constexpr int kSettledMs = 1000;

class StoreFollower : public QObject {
public:
    // Owned by the application, not by the Control Center: a folder watcher's end
    // waits on the kernel for milliseconds, which the exit need not pay. It ends
    // with the process.
    explicit StoreFollower(ControlCenter& controlCenter)
        : QObject(qApp), m_controlCenter(&controlCenter),
          m_folder(QString::fromStdString(store::programFolder())), m_watcher(m_folder, this),
          m_shownSettings(ReadShownSettings()) {
        connect(&m_watcher, &platform::FolderWatcher::changed, this, &StoreFollower::follow);
        m_settled.setSingleShot(true);
        m_settled.setInterval(kSettledMs);
        connect(&m_watcher, &platform::FolderWatcher::changed, &m_settled,
                qOverload<>(&QTimer::start));
        connect(&m_settled, &QTimer::timeout, this, &StoreFollower::listSettledNotes);
    }

    void follow();
    // Once the folder has been quiet for a while, what is on disk is what the
    // engine meant to bring: a note's file alone beyond the count is no longer
    // the first of a note on its way, and is listed.
    void listSettledNotes();
    const QString& folder() const { return m_folder; }
    // Another Control Center on the same folder (only tests and benchmarks start
    // more than one in a run).
    void followFor(ControlCenter& controlCenter) {
        m_controlCenter = &controlCenter;
        m_seen.clear();
        m_shownSettings = ReadShownSettings();
        m_settingsBytes.reset();
        m_repairedIndex.clear();
    }

private:
    QPointer<ControlCenter> m_controlCenter;
    QString m_folder;
    platform::FolderWatcher m_watcher;
    QTimer m_settled;
    // Every note's files as the last look found them, so that a note renumbered
    // elsewhere is told from one deleted there.
    std::vector<store::NoteOnDisk> m_seen;
    // The Control Center's settings as it shows them: another computer's
    // preferences are put into force when they arrive.
    std::optional<ShownSettings> m_shownSettings;
    // The settings file as the last look read it: most looks follow a note's
    // save, which leaves it as it is.
    std::optional<std::string> m_settingsBytes;
    // The store files' names and the index files' bytes when the last settled
    // repair was done.
    std::string m_repairedIndex;
    bool m_following = false;
};

// The follower of the program folder in use; it goes with its Control Center.
QPointer<StoreFollower>& follower() {
    static QPointer<StoreFollower> current;
    return current;
}

// What the settled repair reads of the folder: every store file's name, and
// the bytes of the count and title files.
std::string indexLook() {
    using namespace store;
    std::string look;
    for (const std::string& name : ListStoreFiles())
        look += name + '/';
    for (const std::string& name :
         {std::string(kCategoryCountFile), std::string(kCategoryTitleFile), noteTitleFileName(1),
          noteTitleFileName(2), noteTitleFileName(3)})
        look += ReadStoreFileBytes(name).value_or("-") + '/';
    return look;
}

constexpr int kFirstLookDelayMs = 1000;

// Every note whose files are in the folder, listed or not yet: an engine brings
// a delete's files and its count one by one, and a note is found while it is
// anywhere.
std::vector<store::NoteOnDisk> notesOnDisk() {
    using namespace store;
    std::vector<NoteOnDisk> notes;
    for (int c = 1; c <= kMaxCategories; ++c) {
        for (int n = 0; n < kMaxNotesPerCategory; ++n) {
            tryStep([&] {
                NoteFileBytes bytes = ReadNoteFileBytes({c, n});
                if (bytes.attributes || bytes.text)
                    notes.push_back({{c, n}, std::move(bytes)});
            });
        }
    }
    return notes;
}

// What the merge of conflict copies into the settings, category titles and
// note attribute files could not take from both sides, in one box.
void tellMergedCopies(const store::BroughtInCopies& brought) {
    QStringList told;
    QStringList groups;
    for (const store::SettingsGroup group : brought.settingsClashed) {
        groups << (group == store::SettingsGroup::ListColors    ? kListColorsGroup
                   : group == store::SettingsGroup::NewNoteLook ? kNewNoteLookGroup
                                                                : kOptionsGroup);
    }
    if (!groups.isEmpty())
        told << QString(kSettingsMergedText).arg(groups.join(kGroupSeparator));
    for (const store::CategoryTitleClash& clash : brought.categoryTitlesClashed) {
        const QString title = QString::fromStdString(clash.title);
        told << (clash.notTaken.empty() ? QString(kCategoryBothTitlesText).arg(title)
                                        : QString(kCategoryTitleNotTakenText)
                                              .arg(title, QString::fromStdString(clash.notTaken)));
    }
    for (const store::NoteId note : brought.noteLooksClashed) {
        std::string title;
        store::tryStep([&] { title = store::ReadNoteTitle(note); });
        told << QString(kNoteLookMergedText).arg(QString::fromStdString(title));
    }
    for (const std::string& title : brought.typingPutBack)
        told << QString(kTypingPutBackText).arg(QString::fromStdString(title));
    for (const store::KeptVersion& placed : brought.placedElsewhere) {
        if (!placed.note) {
            TellKeptVersion({}, placed);
            continue;
        }
        QString category;
        store::tryStep([&] {
            category = QString::fromStdString(store::ReadCategoryTitle(placed.note->category));
        });
        told << QString(kNotePlacedElsewhereText)
                    .arg(QString::fromStdString(placed.title), category);
    }
    if (told.isEmpty())
        return;
    // Told after the look has ended, as a kept version is.
    QTimer::singleShot(0, qApp, [text = told.join("\r\n\r\n")] {
        platform::messageBox(text, kProgramTitle, platform::Buttons::Ok,
                             platform::Icon::Information);
    });
}

void StoreFollower::follow() {
    if (m_following || !m_controlCenter || m_controlCenter->exiting())
        return;
    m_following = true;
    using namespace store;
    // An engine's conflict copies first: a text only a copy holds becomes a note
    // of its own, which the look below then finds like any note that arrived.
    BroughtInCopies brought;
    tryStep([&] { brought = BringInConflictCopies(); });
    for (const KeptVersion& version : brought.kept)
        TellKeptVersion({}, version);
    tellMergedCopies(brought);

    std::vector<NoteOnDisk> before = m_seen;
    std::vector<QPointer<NoteWindow>> windows;
    std::vector<std::size_t> windowNote;
    for (NoteWindow* pad : platform::loadedWindowsOf<NoteWindow>()) {
        if (!pad->knowsStoredFiles())
            continue;
        // A window knows its note's files better than the last look: its own
        // saves came after it.
        const NoteId id = pad->noteId();
        auto seen = std::find_if(before.begin(), before.end(),
                                 [&](const NoteOnDisk& note) { return note.id == id; });
        if (seen == before.end())
            seen = before.insert(before.end(), {id, {}});
        seen->bytes = *pad->storedFiles();
        windows.emplace_back(pad);
        windowNote.push_back(std::size_t(seen - before.begin()));
    }
    const std::vector<NoteOnDisk> after = notesOnDisk();
    const std::vector<std::optional<NoteId>> found = FindMovedNotes(before, after);

    // Every window takes its note's new number before any of them writes.
    std::vector<QPointer<NoteWindow>> deleted;
    for (std::size_t w = 0; w < windows.size(); ++w) {
        const std::optional<NoteId>& now = found[windowNote[w]];
        if (!now)
            deleted.push_back(windows[w]);
        else if (*now != windows[w]->noteId())
            windows[w]->setNoteIdentity(*now);
    }
    for (const QPointer<NoteWindow>& window : windows) {
        if (window && std::find(deleted.begin(), deleted.end(), window) == deleted.end())
            window->followStoredNote();
    }
    for (const QPointer<NoteWindow>& window : deleted) {
        if (window)
            window->noteDeletedElsewhere();
    }
    m_seen = after;
    if (m_controlCenter) {
        m_controlCenter->showStoredNotes();
        std::optional<std::string> settingsBytes = ReadStoreFileBytes(kSettingsFile);
        const bool settingsChanged = settingsBytes != m_settingsBytes;
        m_settingsBytes = std::move(settingsBytes);
        const std::optional<ShownSettings> settings =
            settingsChanged ? ReadShownSettings() : m_shownSettings;
        if (settings && settings != m_shownSettings) {
            m_shownSettings = settings;
            ApplyShownSettings(*m_controlCenter);
        }
    }
    m_following = false;
}

void StoreFollower::listSettledNotes() {
    if (m_following || !m_controlCenter || m_controlCenter->exiting())
        return;
    // The program's own saves put new versions of the same files in place: the
    // index and the names are what the repair reads, and while they are as the
    // last repair left them there is nothing for it to do.
    const std::string index = indexLook();
    if (index == m_repairedIndex)
        return;
    // What the repair moves or writes, the watcher tells as any change; the
    // look after it is the one to compare with.
    store::RepairStoreIndex();
    store::tryStep([] { store::RemoveDuplicateKeptVersions(); });
    for (NoteWindow* pad : platform::loadedWindowsOf<NoteWindow>())
        pad->followListedTitle();
    m_repairedIndex = indexLook();
}

} // namespace

void StartFollowingStore(ControlCenter& controlCenter) {
    NoteWindow::setFolderLook(FollowStoreChanges);
    if (follower() && follower()->folder() == QString::fromStdString(store::programFolder())) {
        follower()->followFor(controlCenter);
    } else {
        delete follower().data();
        follower() = new StoreFollower(controlCenter);
    }
    // What arrived while the program was not running (conflict copies among it)
    // is looked at a moment after the start, once its windows are up.
    QTimer::singleShot(kFirstLookDelayMs, follower().data(), [] {
        if (follower())
            follower()->follow();
    });
}

void FollowStoreChanges() {
    if (follower())
        follower()->follow();
}
