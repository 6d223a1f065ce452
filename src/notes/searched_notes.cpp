/*
 * Supplies the search with the texts of the listed notes and moves a note window's selection to a
 * match. The words of the last search live in one list shared by the whole program:
 * setLastSearchWords fills it and SelectNextMatch reads it. SelectFirstMatch takes its words as an
 * argument and does not remember them.
 */
#include "searched_notes.h"

#include "notes/note_window.h"
#include "notes/open_note.h"
#include "platform/text_box.h"
#include "store/category_files.h"
#include "store/guarded.h"
#include "store/note_files.h"
#include "store/note_salvage.h"

#include <algorithm>
#include <string>

namespace {

QStringList& lastWords() {
    // Created at the first call and kept until the program ends, so a reference from
    // lastSearchWords also shows words set later.
    static QStringList words;
    return words;
}

void selectMatch(NoteWindow& window, const QStringList& words, qsizetype from) {
    platform::MultiLineTextBox& box = *window.textBox;
    // Without a match the window keeps its selection.
    const std::optional<TextMatch> match = nextMatch(box.text(), words, from);
    if (!match)
        return;
    box.setSelStart(int(match->start));
    box.setSelLength(int(match->length));
    box.ensureCursorVisible();
}

} // namespace

std::vector<SearchedNote> ReadSearchedNotes() {
    using namespace store;
    std::vector<SearchedNote> notes;
    int categories = 0;
    // A damaged count is held to what the Control Center lists.
    tryStep([&] { categories = std::clamp<int>(ListedCategoryCount(), 0, kMaxCategories); });
    // Categories count from 1 and notes from 0: the first note of the first category is {1, 0}. If
    // the category count could not be read it is still 0, and the result is empty.
    for (int category = 1; category <= categories; ++category) {
        std::string categoryTitle;
        tryStep([&] { categoryTitle = ReadCategoryTitle(category); });
        int count = 0;
        tryStep(
            [&] { count = std::clamp<int>(ListedNoteCount(category), 0, kMaxNotesPerCategory); });
        for (int note = 0; note < count; ++note) {
            const NoteId id{category, note};
            std::string title;
            // A title that cannot be read stays empty, so that note is left out just like one with
            // an empty title.
            tryStep([&] { title = ListedNoteTitle(id); });
            if (title.empty())
                continue;
            SearchedNote searched{.id = id,
                                  .category = QString::fromStdString(categoryTitle),
                                  .title = QString::fromStdString(title),
                                  .text = {}};
            if (NoteWindow* open = FindOpenNote(searched.title, id))
                searched.text = open->textBox->text();
            else
                tryStep([&] { searched.text = QString::fromStdString(ReadNoteText(id)); });
            notes.push_back(std::move(searched));
        }
    }
    return notes;
}

const QStringList& lastSearchWords() {
    return lastWords();
}

void setLastSearchWords(const QStringList& words) {
    lastWords() = words;
}

void SelectNextMatch(NoteWindow& window) {
    const platform::MultiLineTextBox& box = *window.textBox;
    // Starts at the end of the selection, so the match just selected is not found again: a
    // selection at 10 of length 4 searches on from 14.
    selectMatch(window, lastWords(), box.selStart() + box.selLength());
}

void SelectFirstMatch(NoteWindow& window, const QStringList& words) {
    selectMatch(window, words, 0);
}
