// Finding notes by their words with every note full (15 notes of 30000
// characters), beside a plain search of the same texts: the same files read with
// POSIX calls and searched for the same words as bytes, case and accents counting.
// The find window's answer to a keystroke is also set against the 50 ms in which
// a list that follows the typing still feels immediate.

#include "offscreen_program.h"
#include "plain_read.h"
#include "ratio_report.h"
#include "store_image.h"

#include "notes/find_window.h"
#include "notes/note_search.h"
#include "notes/searched_notes.h"
#include "platform/text_box.h"
#include "store/note_files.h"
#include "store/program_folder.h"

#include <QApplication>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kCategories = 3;
constexpr int kNotesPerCategory = 5;
constexpr int kFullNote = 30000;
constexpr double kKeystrokeCeiling = 0.050;

// Words every sample note holds, so that every note is found and its line shown:
// the most a search does.
const char* const kQuery = "Water plants TUESDAY";
const std::vector<std::string> kPlainWords = {"water", "plants", "Tuesday"};

int fullNote(store::NoteId) {
    return kFullNote;
}

void plainSearch(benchmark::State& state) {
    for (auto _ : state) {
        int found = 0;
        for (int c = 1; c <= kCategories; ++c) {
            for (int n = 0; n < kNotesPerCategory; ++n) {
                const std::string text =
                    readWhole(store::storePath(store::noteTextFileName({c, n})));
                bool all = true;
                for (const std::string& word : kPlainWords)
                    all = all && text.find(word) != std::string::npos;
                found += all;
            }
        }
        benchmark::DoNotOptimize(found);
    }
}

void findInStore(benchmark::State& state) {
    const QStringList words = searchWords(kQuery);
    for (auto _ : state) {
        const std::vector<FoundNote> found = findNotes(ReadSearchedNotes(), words);
        if (found.size() != std::size_t(kCategories * kNotesPerCategory))
            state.SkipWithError("not every note was found");
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["ceiling"] = kKeystrokeCeiling;
}

// One keystroke in the find window: the words change, the list is filled afresh.
void keystrokeInFindWindow(benchmark::State& state) {
    FindWindow window;
    window.show();
    QApplication::processEvents();
    const QString typed = QString::fromLatin1(kQuery);
    bool longer = false;
    for (auto _ : state) {
        longer = !longer;
        window.wordsBox->setText(longer ? typed : typed.chopped(1));
        if (window.foundList->topLevelItemCount() != kCategories * kNotesPerCategory)
            state.SkipWithError("not every note was listed");
        QApplication::processEvents();
    }
    state.counters["ceiling"] = kKeystrokeCeiling;
}

} // namespace

int main(int argc, char** argv) {
    dropOffscreenNotices();
    QApplication app(argc, argv);
    answerMessageBoxesOnStderr();
    const std::string folder = bench::makeTempFolder("dederuv-bench-find");
    store::setProgramFolder(folder);
    bench::writeNoteStore(kCategories, kNotesPerCategory, fullNote, false);

    using benchmark::RegisterBenchmark;
    RegisterBenchmark("find/15 full notes", findInStore)->Repetitions(5);
    RegisterBenchmark("find/plain search", plainSearch)->Repetitions(5);
    RegisterBenchmark("find/keystroke in the find window", keystrokeInFindWindow)->Repetitions(5);
    const int code = bench::runAndCompare(
        argc, argv,
        {{"Find over 15 notes of 30000 characters, against a plain search of the same texts",
          "find/15 full notes", "find/plain search", 50.0},
         {"  the same against 50 ms", "find/15 full notes", "find/15 full notes#ceiling", 1.0},
         {"A keystroke in the find window, 15 notes of 30000 characters (against 50 ms)",
          "find/keystroke in the find window", "find/keystroke in the find window#ceiling", 1.0}});
    bench::removeFolder(folder);
    return code;
}
