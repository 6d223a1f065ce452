#include "conflict_copies.h"

#include "category_files.h"
#include "folder_listing.h"
#include "guarded.h"
#include "listed_notes_repair.h"
#include "new_note_records.h"
#include "note_files.h"
#include "note_keeping.h"
#include "note_salvage.h"
#include "note_versions.h"
#include "program_folder.h"
#include "record_file.h"
#include "replace_file.h"
#include "settings.h"
#include "store_error.h"
#include "text_form.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <unistd.h>

namespace store {

namespace {

struct Copy {
    std::string name;
    ConflictCopyName of;
};

// The note text as a note's text file holds it: the bytes before the last CR LF.
std::string_view textPart(std::string_view bytes) {
    return bytes.ends_with("\r\n") ? bytes.substr(0, bytes.size() - 2) : bytes;
}

NoteRecords recordsFrom(const std::string& attributeFile) {
    return recordsOr(ReadNoteRecordsFrom(attributeFile), NewNoteRecords());
}

// The text files of the listed notes, by their bytes.
std::set<std::string> listedTexts() {
    std::set<std::string> texts;
    const int categories = ListedCategoryCount();
    for (int c = 1; c <= categories && c <= kMaxCategories; ++c) {
        const int notes = std::min<int>(ListedNoteCount(c), kMaxNotesPerCategory);
        for (int n = 0; n < notes; ++n) {
            if (auto bytes = ReadStoreFileBytes(noteTextFileName({c, n})))
                texts.insert(std::move(*bytes));
        }
    }
    return texts;
}

// A note whose files clashed may have its title entry from one computer and its
// files from the other: it is listed under the caption its files hold.
void listUnderCaption(NoteId note) {
    if (note.note >= ListedNoteCount(note.category) || !NoteFilesExist(note))
        return;
    tryStep([&] {
        const std::string caption = ReadNoteAttribute(note, NoteRecord::PadCaption);
        std::string title;
        tryStep([&] { title = ReadNoteTitle(note); });
        if (!caption.empty() && caption != title)
            WriteNoteTitle(note, caption);
    });
}

void removeCopy(const std::string& name) {
    ::unlink(storePath(name).c_str());
}

// Writes a merged file, flushed, where it differs from what the file holds.
void writeMerged(const std::string& fileName, const std::string& bytes) {
    if (replaceFile(fileName, bytes))
        syncProgramFolder();
}

template <typename T> void addOnce(std::vector<T>& list, const T& item) {
    if (std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}

// Whether any listed note has this title.
bool listedTitle(const std::string& title) {
    const int categories = ListedCategoryCount();
    for (int c = 1; c <= categories && c <= kMaxCategories; ++c) {
        const int notes = std::min<int>(ListedNoteCount(c), kMaxNotesPerCategory);
        for (int n = 0; n < notes; ++n) {
            bool same = false;
            tryStep([&] { same = ReadNoteTitle({c, n}) == title; });
            if (same)
                return true;
        }
    }
    return false;
}

// The other computer gave the note another title: it is kept as a note of its
// own under that title, with the note's text and look, so that the user finds
// both and chooses. Once: a note of either title listed already is it. False
// when it could not be kept now (the copy then stays for the next look).
bool keepOtherTitle(NoteId note, const std::string& title, BroughtInCopies& result) {
    if (title.empty() || listedTitle(title) ||
        listedTitle(KeptVersionTitle(title, kFromConflictCopy)))
        return true;
    try {
        NoteRecords records = recordsFrom(noteAttributeFileName(note));
        records.caption = title;
        records.openFlag = kClosedByUser;
        const OtherVersion version{.of = note, .records = records, .text = ReadNoteText(note)};
        result.kept.push_back(KeepOtherVersion(version, kFromConflictCopy));
        return true;
    } catch (const StoreError&) {
        return false;
    }
}

// Whether `now` is `old` with something typed into it at one place: the whole of
// the old text stands before and after what was added.
bool continues(std::string_view old, std::string_view now) {
    if (old.empty() || now.size() <= old.size())
        return false;
    std::size_t prefix = 0;
    while (prefix < old.size() && old[prefix] == now[prefix])
        ++prefix;
    std::size_t suffix = 0;
    while (prefix + suffix < old.size() &&
           old[old.size() - 1 - suffix] == now[now.size() - 1 - suffix])
        ++suffix;
    return prefix + suffix == old.size();
}

// The one note before `note` in its category whose text `text` continues.
std::optional<int> continuedNoteBefore(NoteId note, std::string_view text) {
    std::optional<int> found;
    for (int m = 0; m < note.note; ++m) {
        const auto bytes = ReadStoreFileBytes(noteTextFileName({note.category, m}));
        if (!bytes || !continues(textPart(*bytes), textPart(text)))
            continue;
        if (found)
            return std::nullopt;
        found = m;
    }
    return found;
}

// One computer deleted a note and moved the later ones down while the other
// typed into one of them: the typing landed in the file of the note's old
// number, now another note's, and the engine set one of the two texts aside.
// The typed text continues the moved note's text, now one number down or more:
// it goes back there, and the note at `note` gets its own text again. Nothing
// is lost: the text replaced in the moved note is the very text the typing went
// on from.
bool putBackRenumberedTyping(NoteId note, const std::string& copyBytes, BroughtInCopies& result) {
    const std::string textFile = noteTextFileName(note);
    const auto fileBytes = ReadStoreFileBytes(textFile);
    if (!fileBytes)
        return false;
    const auto titleOf = [&](int m) {
        std::string title;
        tryStep([&] { title = ReadNoteTitle({note.category, m}); });
        return title;
    };
    if (const auto typedInto = continuedNoteBefore(note, copyBytes)) {
        writeMerged(noteTextFileName({note.category, *typedInto}), copyBytes);
        result.typingPutBack.push_back(titleOf(*typedInto));
        return true;
    }
    if (const auto typedInto = continuedNoteBefore(note, *fileBytes)) {
        writeMerged(noteTextFileName({note.category, *typedInto}), *fileBytes);
        writeMerged(textFile, copyBytes);
        result.typingPutBack.push_back(titleOf(*typedInto));
        return true;
    }
    return false;
}

// The entries of a note title file's bytes.
std::optional<std::string> entryIn(std::string_view titleFile, int note) {
    std::optional<std::string> entry;
    tryStep([&] {
        entry =
            RecordFile(RecordFile::InMemory{}, titleFile, kStringRecordLength).readText(note + 1);
    });
    return entry;
}

// How many notes of the category but `note` a version of its title file lists
// under their own captions.
int notesListedAsTheyAre(NoteId note, std::string_view titleFile) {
    int agreeing = 0;
    for (int m = 0; m < kMaxNotesPerCategory; ++m) {
        if (m == note.note || !NoteFilesExist({note.category, m}))
            continue;
        std::string caption;
        tryStep([&] { caption = ReadNoteAttribute({note.category, m}, NoteRecord::PadCaption); });
        if (!caption.empty() && entryIn(titleFile, m) == caption)
            ++agreeing;
    }
    return agreeing;
}

enum class Placing { AsFound, CopyTookTheNumber, Failed };

// Two notes met at one number: a new note written on one computer and, on the
// other, a note that a category removal there moved down from the next
// category. The engine kept one in the folder at random. The category's other
// notes came from one side: the note of the side whose title list lists them
// keeps the number, in its place among them, and the other goes after them
// (and is told as a note placed elsewhere). Kept first, then written over: the
// note that leaves the number is a note of its own before its files change.
Placing placeByTheCategorysNotes(NoteId note, const Copy& textCopy, const Copy& attributesCopy,
                                 const std::vector<Copy>& copies, BroughtInCopies& result) {
    const std::string titleFile = noteTitleFileName(note.category);
    const auto titleCopy = std::find_if(copies.begin(), copies.end(), [&](const Copy& c) {
        return c.of.original == titleFile && SameClash(c.of.tag, textCopy.of.tag);
    });
    if (titleCopy == copies.end())
        return Placing::AsFound;
    const auto fileTitles = ReadStoreFileBytes(titleFile);
    const auto copyTitles = ReadStoreFileBytes(titleCopy->name);
    const auto copyAttributes = ReadStoreFileBytes(attributesCopy.name);
    const auto copyText = ReadStoreFileBytes(textCopy.name);
    if (!fileTitles || !copyTitles || !copyAttributes || !copyText ||
        notesListedAsTheyAre(note, *copyTitles) <= notesListedAsTheyAre(note, *fileTitles))
        return Placing::AsFound;
    try {
        const OtherVersion found{.of = note,
                                 .records = recordsFrom(noteAttributeFileName(note)),
                                 .text = ReadNoteText(note)};
        result.placedElsewhere.push_back(KeepOtherVersion(found, ""));
        writeMerged(noteAttributeFileName(note), *copyAttributes);
        writeMerged(noteTextFileName(note), *copyText);
        WriteNoteTitle(note, recordsFrom(attributesCopy.name).caption);
        return Placing::CopyTookTheNumber;
    } catch (const StoreError&) {
        return Placing::Failed;
    }
}

// The caption of each note of the category, where its attribute file holds one.
std::vector<std::optional<std::string>> captionsOf(int category) {
    std::vector<std::optional<std::string>> captions;
    for (int n = 0; n < kMaxNotesPerCategory; ++n) {
        const auto bytes = ReadStoreFileBytes(noteAttributeFileName({category, n}));
        captions.push_back(bytes ? ParseNoteRecords(bytes).caption : std::nullopt);
    }
    return captions;
}

} // namespace

BroughtInCopies BringInConflictCopies() {
    std::vector<Copy> copies;
    for (const std::string& name : ListStoreFiles()) {
        if (auto of = ParseConflictCopyName(name))
            copies.push_back({name, std::move(*of)});
    }
    if (copies.empty())
        return {};

    // Every note on disk is listed before a kept version is added after them.
    RepairListedNotes();
    for (const Copy& copy : copies) {
        if (const auto note = NoteOfAttributeFile(copy.of.original))
            listUnderCaption(*note);
        else if (const auto text = NoteOfTextFile(copy.of.original))
            listUnderCaption(*text);
    }

    BroughtInCopies result;
    // Copies that stay for the next time, and those taken whole by a kept note.
    std::set<std::string> staying;
    std::set<std::string> taken;

    // The settings first: a note's untouched records come from them.
    for (const std::string_view original : {kSettingsFile, kCategoryTitleFile}) {
        for (const Copy& copy : copies) {
            if (copy.of.original != original)
                continue;
            const auto bytes = ReadStoreFileBytes(copy.name);
            const bool merged =
                bytes && tryStep([&] {
                    const std::string file = ReadStoreFileBytes(copy.of.original).value_or("");
                    if (original == kSettingsFile) {
                        const SettingsMerge merge = MergeSettingsFile(file, *bytes);
                        writeMerged(copy.of.original, merge.merged);
                        for (const SettingsGroup group : merge.clashed)
                            addOnce(result.settingsClashed, group);
                    } else {
                        CategoryTitlesMerge merge = MergeCategoryTitles(file, *bytes);
                        writeMerged(copy.of.original, merge.merged);
                        for (CategoryTitleClash& clash : merge.clashed)
                            result.categoryTitlesClashed.push_back(std::move(clash));
                    }
                });
            if (!merged)
                staying.insert(copy.name);
        }
    }

    std::set<std::string> held = listedTexts();
    for (const Copy& copy : copies) {
        const auto note = NoteOfTextFile(copy.of.original);
        if (!note)
            continue;
        const std::string attributeFile = noteAttributeFileName(*note);
        const auto attributesCopy = std::find_if(copies.begin(), copies.end(), [&](const Copy& c) {
            return c.of.original == attributeFile && SameClash(c.of.tag, copy.of.tag);
        });
        const auto stay = [&] {
            staying.insert(copy.name);
            if (attributesCopy != copies.end())
                staying.insert(attributesCopy->name);
        };
        const auto bytes = ReadStoreFileBytes(copy.name);
        if (!bytes) {
            stay();
            continue;
        }
        const std::string asStored = std::string(textPart(*bytes)) + "\r\n";
        if (held.count(*bytes) || held.count(asStored))
            continue;
        bool putBack = false;
        if (attributesCopy == copies.end() &&
            tryStep([&] { putBack = putBackRenumberedTyping(*note, *bytes, result); }) && putBack) {
            held = listedTexts();
            continue;
        }
        OtherVersion version{
            .of = *note, .records = {}, .text = textOfStoredForm(textPart(*bytes))};
        if (attributesCopy != copies.end())
            version.records = recordsFrom(attributesCopy->name);
        else if (NoteFilesExist(*note) || ReadStoreFileBytes(attributeFile))
            version.records = recordsFrom(attributeFile);
        else
            version.records = NewNoteRecords();
        // Both sides added a note at the same number: the copy is a note of its
        // own and keeps its title. A version of the same note is titled as one.
        std::string winner;
        if (ReadStoreFileBytes(attributeFile))
            tryStep([&] { winner = recordsFrom(attributeFile).caption; });
        const bool ownNote = attributesCopy != copies.end() && !version.records.caption.empty() &&
                             version.records.caption != winner;
        if (ownNote) {
            const auto placed =
                placeByTheCategorysNotes(*note, copy, *attributesCopy, copies, result);
            if (placed == Placing::Failed) {
                stay();
                continue;
            }
            if (placed == Placing::CopyTookTheNumber) {
                held = listedTexts();
                taken.insert(attributesCopy->name);
                continue;
            }
        }
        try {
            result.kept.push_back(KeepOtherVersion(version, ownNote ? "" : kFromConflictCopy));
        } catch (const StoreError&) {
            stay();
            continue;
        }
        held.insert(asStored);
        // The kept note took the attribute file's copy whole.
        if (attributesCopy != copies.end())
            taken.insert(attributesCopy->name);
    }

    // Attribute files' copies that no kept note took merge into their notes.
    const NoteRecords untouched = NewNoteRecords();
    for (const Copy& copy : copies) {
        const auto note = NoteOfAttributeFile(copy.of.original);
        if (!note || staying.count(copy.name) || taken.count(copy.name))
            continue;
        const auto bytes = ReadStoreFileBytes(copy.name);
        const auto file = ReadStoreFileBytes(copy.of.original);
        if (!bytes) {
            staying.insert(copy.name);
            continue;
        }
        if (!file)
            continue;
        const NoteAttributesMerge merge = MergeNoteAttributes(*file, *bytes, untouched);
        if (!tryStep([&] { writeMerged(copy.of.original, merge.merged); })) {
            staying.insert(copy.name);
            continue;
        }
        if (merge.lookClashed)
            addOnce(result.noteLooksClashed, *note);
        if (merge.otherCaption && !keepOtherTitle(*note, *merge.otherCaption, result))
            staying.insert(copy.name);
    }

    // How a note's window is kept merges into its file; a copy of a note that is
    // gone goes with it.
    for (const Copy& copy : copies) {
        const auto note = NoteOfKeepingFile(copy.of.original);
        if (!note)
            continue;
        const auto bytes = ReadStoreFileBytes(copy.name);
        const bool merged =
            bytes && tryStep([&] {
                if (!ReadStoreFileBytes(noteAttributeFileName(*note)))
                    return;
                const auto file = ReadStoreFileBytes(copy.of.original);
                writeMerged(copy.of.original, MergeNoteKeeping(file.value_or(""), *bytes));
            });
        if (!merged)
            staying.insert(copy.name);
    }

    // The title lists last: they follow the captions the merges above settled.
    for (const Copy& copy : copies) {
        const auto category = CategoryOfNoteTitleFile(copy.of.original);
        if (!category)
            continue;
        const auto bytes = ReadStoreFileBytes(copy.name);
        const auto file = ReadStoreFileBytes(copy.of.original);
        NoteTitlesMerge merge;
        const bool merged = bytes && tryStep([&] {
                                if (!file)
                                    return;
                                merge = MergeNoteTitles(*file, *bytes, captionsOf(*category));
                                writeMerged(copy.of.original, merge.merged);
                            });
        if (!merged) {
            staying.insert(copy.name);
            continue;
        }
        for (const OtherNoteTitle& other : merge.otherTitles) {
            if (!keepOtherTitle({*category, other.note}, other.title, result))
                staying.insert(copy.name);
        }
    }

    for (const Copy& copy : copies) {
        if (!staying.count(copy.name))
            removeCopy(copy.name);
    }
    return result;
}

} // namespace store
