// The windows' work beside a baseline measured in the same run: the start-up
// against its own timer waits, opening a note against showing an empty widget,
// an auto-save tick against the store writes it makes, and typing into a note
// against typing into a plain text editor. Run offscreen (QT_QPA_PLATFORM).

#include "bare_start.h"
#include "offscreen_program.h"
#include "ratio_report.h"
#include "store_image.h"

#include "commands/control_center.h"
#include "commands/control_center_access.h"
#include "notes/auto_save.h"
#include "notes/note_window.h"
#include "notes/open_note.h"
#include "notes/stored_note_text.h"
#include "platform/colors.h"
#include "platform/folder_watcher.h"
#include "platform/loaded_windows.h"
#include "platform/text_box.h"
#include "platform/timer.h"
#include "platform/twips.h"
#include "platform/window_state.h"
#include "resources/pictures.h"
#include "startup/startup_splash.h"
#include "store/note_files.h"
#include "store/note_versions.h"
#include "store/program_folder.h"
#include "store/text_form.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStatusBar>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Closes every loaded window, last loaded first, as the tests do between tests.
void closeAllWindows() {
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : platform::loadedWindows())
        windows.append(window);
    for (auto i = windows.size() - 1; i >= 0; --i) {
        if (windows[i])
            windows[i]->close();
    }
    for (const auto& window : windows)
        delete window.data();
    settle();
}

// How a store of 1, 5 or 15 notes is laid out: the full store has three
// categories of five notes, a smaller one a single category.
struct StoreShape {
    int categories;
    int notesPerCategory;
};
StoreShape shapeOf(int notes) {
    return notes >= 15 ? StoreShape{3, 5} : StoreShape{1, notes};
}

template <typename Visit> void forEachNote(int notes, Visit&& visit) {
    const StoreShape shape = shapeOf(notes);
    for (int c = 1; c <= shape.categories; ++c) {
        for (int n = 0; n < shape.notesPerCategory; ++n)
            visit(store::NoteId{c, n});
    }
}

// A fresh program folder with a store written by bench::writeNoteStore; gone
// with the object.
class Folder {
public:
    Folder(int (*textLength)(store::NoteId), bool open, int notes = 15)
        : m_path(bench::makeTempFolder("dederuv-bench")) {
        store::setProgramFolder(m_path);
        const StoreShape shape = shapeOf(notes);
        bench::writeNoteStore(shape.categories, shape.notesPerCategory, textLength, open);
    }
    ~Folder() { bench::removeFolder(m_path); }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

private:
    std::string m_path;
};

// The three phases run at once, as their timers would run them. Returns the
// waits the timers were set to, in seconds.
double runStartup() {
    auto* splash = new StartupSplash;
    double waits = splash->loadTimer->interval();
    splash->loadTimer->tickNow();
    waits += splash->reopenNotesTimer->interval();
    splash->reopenNotesTimer->tickNow();
    waits += splash->finishTimer->interval();
    splash->finishTimer->tickNow();
    return waits / 1000.0;
}

int shortText(store::NoteId) {
    return 500;
}
int longFirstNote(store::NoteId id) {
    return id == store::NoteId{1, 0} ? 30000 : 500;
}
int longText(store::NoteId) {
    return 30000;
}
// A text file far beyond what a note holds: damaged, or written by another
// program. A start must stay linear in what it reads.
constexpr int kOversizeTextLength = 1000000;
int oversizeText(store::NoteId) {
    return kOversizeTextLength;
}
int (*textOfLength(std::int64_t length))(store::NoteId) {
    if (length >= kOversizeTextLength)
        return oversizeText;
    return length >= 30000 ? longText : shortText;
}

// Counts the paints of text boxes' viewports, for as long as it lives: each
// window is timed up to its text's first paint. Both sides of a figure run with
// it, so that both pay its look at every event.
class TextPaints : public QObject {
public:
    TextPaints() { qApp->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && qobject_cast<QPlainTextEdit*>(watched->parent()))
            ++count;
        return false;
    }
};

// The floor OpenNote is held against is bare Qt showing the same note: a
// BareNoteWindow, shown and painted once.

// --- start-up -------------------------------------------------------------------

void startupWork(benchmark::State& state) {
    const Folder folder(shortText, true);
    double phases[4] = {};
    for (auto _ : state) {
        const auto start = Clock::now();
        auto* splash = new StartupSplash;
        const auto created = Clock::now();
        splash->loadTimer->tickNow();
        const auto loaded = Clock::now();
        splash->reopenNotesTimer->tickNow();
        const auto reopened = Clock::now();
        splash->finishTimer->tickNow();
        state.SetIterationTime(secondsSince(start));
        phases[0] += std::chrono::duration<double>(created - start).count();
        phases[1] += std::chrono::duration<double>(loaded - created).count();
        phases[2] += std::chrono::duration<double>(reopened - loaded).count();
        phases[3] += secondsSince(reopened);
        if (platform::loadedWindowsOf<NoteWindow>().size() != 15)
            state.SkipWithError("the start-up did not reopen all fifteen notes");
        closeAllWindows();
    }
    // Where the time goes, in milliseconds per start: the splash window, then
    // each phase.
    const char* names[] = {"splash_ms", "main_ms", "reopen_ms", "unload_ms"};
    for (int i = 0; i < 4; ++i)
        state.counters[names[i]] = phases[i] * 1e3 / double(state.iterations());
}

// The same, with the event pass that follows: showing and painting the windows.
// Arguments: the notes reopened, their length.
void startupWorkAndPaint(benchmark::State& state) {
    const int notes = int(state.range(0));
    const Folder folder(textOfLength(state.range(1)), true, notes);
    // The first start on a store fills Qt's caches of its fonts and glyphs: a
    // warm-up, not a figure, on either side.
    runStartup();
    settle();
    closeAllWindows();
    for (auto _ : state) {
        const TextPaints painted;
        const auto start = Clock::now();
        runStartup();
        settle();
        state.SetIterationTime(secondsSince(start));
        if (platform::loadedWindowsOf<NoteWindow>().size() != notes || painted.count < notes)
            state.SkipWithError("the start-up did not show and paint every note");
        closeAllWindows();
    }
}

// One note whose text file holds a single word of the given length, as a
// damaged file or one written by another program may: no line, no space where a
// line could break. Shown whole, it costs in proportion to its length.
void startupOneWordAndPaint(benchmark::State& state) {
    const auto length = std::size_t(state.range(0));
    const Folder folder(shortText, true, 1);
    {
        std::ofstream text(store::storePath(store::noteTextFileName({1, 0})), std::ios::binary);
        text << std::string(length, 'x') << "\r\n";
    }
    for (auto _ : state) {
        const TextPaints painted;
        const auto start = Clock::now();
        runStartup();
        settle();
        state.SetIterationTime(secondsSince(start));
        const QList<NoteWindow*> pads = platform::loadedWindowsOf<NoteWindow>();
        if (pads.size() != 1 || painted.count < 1 ||
            std::size_t(pads.front()->textBox->textLength()) != length)
            state.SkipWithError("the start-up did not show and paint the note whole");
        closeAllWindows();
    }
}

// Its floor: as many bare windows with the same notes, opened one after the other,
// and the event pass that shows and paints them.
void bareWindowsOpened(benchmark::State& state) {
    const int notes = int(state.range(0));
    const Folder folder(textOfLength(state.range(1)), true, notes);
    {
        std::vector<std::unique_ptr<BareNoteWindow>> warmUp;
        forEachNote(notes, [&](store::NoteId id) {
            warmUp.push_back(std::make_unique<BareNoteWindow>(id));
            warmUp.back()->show();
        });
        settle();
    }
    settle();
    for (auto _ : state) {
        const TextPaints painted;
        const auto start = Clock::now();
        std::vector<std::unique_ptr<BareNoteWindow>> windows;
        forEachNote(notes, [&](store::NoteId id) {
            windows.push_back(std::make_unique<BareNoteWindow>(id));
            windows.back()->show();
        });
        settle();
        state.SetIterationTime(secondsSince(start));
        if (painted.count < notes)
            state.SkipWithError("the bare windows were not all painted");
        windows.clear();
        settle();
    }
}

// The floor of the start-up: bare Qt showing what the start shows, the splash
// window, the main window and the notes, and the event pass that paints them.
void bareStartShown(benchmark::State& state) {
    const int notes = int(state.range(0));
    const Folder folder(textOfLength(state.range(1)), true, notes);
    const StoreShape shape = shapeOf(notes);
    {
        const BareStart warmUp(shape.categories, shape.notesPerCategory);
        settle();
    }
    settle();
    for (auto _ : state) {
        const TextPaints painted;
        const auto start = Clock::now();
        auto bare = std::make_unique<BareStart>(shape.categories, shape.notesPerCategory);
        settle();
        state.SetIterationTime(secondsSince(start));
        if (painted.count < notes || !bare->mainWindow()->isVisible())
            state.SkipWithError("the bare start did not show and paint every window");
        bare.reset();
        settle();
    }
}

void startupWaits(benchmark::State& state) {
    const Folder folder(shortText, true);
    for (auto _ : state) {
        state.SetIterationTime(runStartup());
        closeAllWindows();
    }
}

// One start with the timers really waiting, from creating the splash window to
// the moment it has closed with the Control Center shown.
void startupWithTimers(benchmark::State& state) {
    const Folder folder(shortText, true);
    for (auto _ : state) {
        const auto start = Clock::now();
        QPointer<StartupSplash> splash = new StartupSplash;
        // Not a nested QEventLoop: the Control Center's close in an earlier
        // benchmark has asked the application to quit, which such a loop obeys.
        while (splash && secondsSince(start) < 10) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        state.SetIterationTime(secondsSince(start));
        if (splash || !controlCenter() || !controlCenter()->isVisible())
            state.SkipWithError("the start-up did not end within ten seconds");
        closeAllWindows();
    }
}

// --- opening a note -------------------------------------------------------------

void openNote(benchmark::State& state) {
    const Folder folder(longFirstNote, false);
    runStartup();
    settle();
    for (auto _ : state) {
        const TextPaints painted;
        const auto start = Clock::now();
        OpenNote({1, 0});
        QCoreApplication::processEvents();
        state.SetIterationTime(secondsSince(start));
        const QList<NoteWindow*> pads = platform::loadedWindowsOf<NoteWindow>();
        if (pads.size() != 1 || painted.count == 0 ||
            pads.front()->textBox->textLength() != 30000) {
            state.SkipWithError("OpenNote did not show and paint the note with its text");
            break;
        }
        delete pads.front();
        settle();
    }
    closeAllWindows();
}

void openBareWindow(benchmark::State& state) {
    const Folder folder(longFirstNote, false);
    for (auto _ : state) {
        const TextPaints painted;
        const auto start = Clock::now();
        auto* window = new BareNoteWindow({1, 0});
        window->show();
        QCoreApplication::processEvents();
        state.SetIterationTime(secondsSince(start));
        if (painted.count == 0 || window->box->document()->characterCount() < 29000)
            state.SkipWithError("the bare window did not show the note's text");
        delete window;
        settle();
    }
}

// --- pieces of the above, to show where their time goes -------------------------

// Every note window builds its window icon in its constructor.
void noteIcon(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(resources::noteIcon());
}

// What a save does with fifteen windows' texts of 30000 characters: turn each
// into the text file's bytes, from the box's own copy of its text or, as the
// baseline, from a walk through its document. Fifteen long documents do not stay
// in the processor's caches, so each walk waits on memory.
template <typename TakeText> void fifteenTexts(benchmark::State& state, TakeText&& take) {
    std::vector<std::unique_ptr<platform::MultiLineTextBox>> boxes;
    for (int i = 0; i < 15; ++i) {
        boxes.push_back(std::make_unique<platform::MultiLineTextBox>());
        boxes.back()->setText(QString::fromStdString(bench::noteText({1 + i / 5, i % 5}, 30000)));
    }
    for (auto _ : state) {
        for (const auto& box : boxes) {
            const QString text = take(*box);
            const auto units = std::get<std::u16string_view>(storedNoteText(text));
            benchmark::DoNotOptimize(store::storedForm(units, "\r\n"));
        }
    }
}

void textsFromTheBoxes(benchmark::State& state) {
    fifteenTexts(state, [](const platform::MultiLineTextBox& box) { return box.documentText(); });
}

void textsFromTheDocuments(benchmark::State& state) {
    fifteenTexts(state,
                 [](const platform::MultiLineTextBox& box) { return box.document()->toRawText(); });
}

// --- auto-save ------------------------------------------------------------------

// The letter typing leaves at the end of every note in each of two versions: the
// store leaves a file alone that holds the bytes to be written already, so the
// tick and its baseline each write the version the other did not.
constexpr char kLastLetters[2] = {'x', 'y'};

std::string versionText(store::NoteId id, int length, int version) {
    std::string text = bench::noteText(id, length);
    text.back() = kLastLetters[version];
    return text;
}

// The SaveNoteFiles calls a tick or an exit makes, one per window, with the same
// values.
class NoteSaves {
public:
    NoteSaves(int notes, int length, int version) {
        forEachNote(notes, [&](store::NoteId id) {
            m_saves.push_back({id, versionText(id, length, version), bench::noteTitle(id)});
        });
    }

    void run() const {
        for (const Save& s : m_saves)
            store::SaveNoteFiles(s.id,
                                 {.top = short(6600 + (s.id.category - 1) * 3000),
                                  .left = short(150 + s.id.note * 3600),
                                  .width = 3300,
                                  .height = 2400,
                                  .openFlag = store::Flag::On,
                                  .backColor = 0x0080FFFF,
                                  .fontSize = 10.0f,
                                  .caption = s.title,
                                  .fontName = "DejaVu Sans",
                                  .statusText = "Created on 3/7/97"},
                                 s.text);
    }

private:
    struct Save {
        store::NoteId id;
        std::string text, title;
    };
    std::vector<Save> m_saves;
};

// The notes reopened at the start, each with the letter typed last that the
// version gives, as typing puts it there. Empty when a note did not open.
QList<NoteWindow*> startWithTypedNotes(int notes, int version) {
    runStartup();
    settle();
    const QList<NoteWindow*> pads = platform::loadedWindowsOf<NoteWindow>();
    if (pads.size() != notes)
        return {};
    for (NoteWindow* pad : pads) {
        QTextCursor cursor = pad->textBox->textCursor();
        cursor.movePosition(QTextCursor::End);
        cursor.deletePreviousChar();
        cursor.insertText(QString(QChar(kLastLetters[version])));
    }
    return pads;
}

// Each iteration times one tick and then, as its baseline, the saves it makes.
// Both write the same files on the same disk a moment apart, so that both see the
// same state of the disk, whose speed drifts more between runs than the tick's
// own work weighs. What each writes differs from what the other left: the
// windows end in one letter, the baseline's texts in the other. Arguments: the
// marked windows, their texts' length.
void autoSaveTick(benchmark::State& state) {
    const int notes = int(state.range(0));
    const int length = int(state.range(1));
    const Folder folder(textOfLength(length), true, notes);
    const NoteSaves baseline(notes, length, 1);
    const QList<NoteWindow*> pads = startWithTypedNotes(notes, 0);
    ControlCenter* cc = controlCenter();
    if (pads.isEmpty()) {
        state.SkipWithError("the start-up did not reopen every note");
        closeAllWindows();
        return;
    }
    double baselineSeconds = 0;
    for (auto _ : state) {
        // What typing leaves: every window marked, the timer running.
        for (NoteWindow* pad : pads)
            pad->setUnsaved(true);
        cc->requestAutoSave();
        auto start = Clock::now();
        RunAutoSaveTick(*cc);
        state.SetIterationTime(secondsSince(start));
        if (pads.front()->isUnsaved()) {
            state.SkipWithError("the tick did not save the marked windows");
            break;
        }
        start = Clock::now();
        baseline.run();
        baselineSeconds += secondsSince(start);
    }
    state.counters["baseline"] =
        benchmark::Counter(baselineSeconds, benchmark::Counter::kAvgIterations);
    closeAllWindows();
}

// --- exit -----------------------------------------------------------------------

// Closing the Control Center with every note open and changed: each note saves
// itself as it closes. The baseline, in the same iteration, makes the same saves
// and closes as many bare windows holding the same notes. Arguments as above.
void exitWithNotes(benchmark::State& state) {
    const int notes = int(state.range(0));
    const int length = int(state.range(1));
    const Folder folder(textOfLength(length), true, notes);
    const NoteSaves baseline(notes, length, 1);
    double baselineSeconds = 0;
    for (auto _ : state) {
        if (startWithTypedNotes(notes, 0).isEmpty()) {
            state.SkipWithError("the start-up did not reopen every note");
            break;
        }
        auto start = Clock::now();
        controlCenter()->close();
        settle();
        state.SetIterationTime(secondsSince(start));
        if (!platform::loadedWindowsOf<NoteWindow>().isEmpty()) {
            state.SkipWithError("the exit left a note open");
            break;
        }
        closeAllWindows();
        std::vector<std::unique_ptr<BareNoteWindow>> windows;
        forEachNote(notes, [&](store::NoteId id) {
            windows.push_back(std::make_unique<BareNoteWindow>(id));
            windows.back()->show();
        });
        settle();
        start = Clock::now();
        baseline.run();
        for (const auto& window : windows)
            window->close();
        windows.clear();
        settle();
        baselineSeconds += secondsSince(start);
    }
    state.counters["baseline"] =
        benchmark::Counter(baselineSeconds, benchmark::Counter::kAvgIterations);
    closeAllWindows();
}

// --- a change made elsewhere ----------------------------------------------------

// Runs the event loop, waiting for events rather than spinning, for `ms`
// milliseconds.
void runEventsFor(int ms) {
    bool over = false;
    QTimer::singleShot(ms, qApp, [&over] { over = true; });
    while (!over) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Long enough for the watcher to tell of the last change and for what that
// sets off to end: the window's own save of what it took is a change of the
// folder in turn, told and looked at once more.
constexpr int kQuietMs = 3 * platform::FolderWatcher::kSettleMs + 100;

// Sees the first paint of a text box that shows the text given, for as long as
// it lives.
class ShownText : public QObject {
public:
    ShownText(platform::MultiLineTextBox* box, QString text) : m_box(box), m_text(std::move(text)) {
        qApp->installEventFilter(this);
    }
    bool seen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched == m_box->viewport() &&
            m_box->text() == m_text)
            seen = true;
        return false;
    }

private:
    platform::MultiLineTextBox* m_box;
    QString m_text;
};

// Puts another computer's text of the note in place as a sync engine does: a
// new file beside the old one, given the old one's modification time, renamed
// over it. Returns the moment of the rename; nullopt when a step failed.
std::optional<Clock::time_point> writeTextAsAnotherComputer(store::NoteId id,
                                                            const std::string& text) {
    const std::string name = store::noteTextFileName(id);
    const std::string target = store::storePath(name);
    const std::string incoming = store::storePath(".syncthing." + name + ".tmp");
    {
        std::ofstream file(incoming, std::ios::binary);
        file << store::ComposeNoteText(std::string_view(text));
        if (!file.flush())
            return std::nullopt;
    }
    struct stat old {};
    if (::stat(target.c_str(), &old) != 0)
        return std::nullopt;
    const timespec times[2] = {old.st_atim, old.st_mtim};
    if (::utimensat(AT_FDCWD, incoming.c_str(), times, 0) != 0)
        return std::nullopt;
    const auto renamed = Clock::now();
    if (std::rename(incoming.c_str(), target.c_str()) != 0)
        return std::nullopt;
    return renamed;
}

// The program as the start leaves it, following the folder, with note 1.0's
// window open; each iteration brings a new text of that note from elsewhere
// and times it from the rename to the first paint of the window's text box
// with that text. What a sync engine takes to bring it is not in the figure.
// Argument: the notes in the store.
void changeElsewhereShown(benchmark::State& state) {
    const int notes = int(state.range(0));
    const Folder folder(shortText, false, notes);
    runStartup();
    settle();
    OpenNote({1, 0});
    runEventsFor(kQuietMs);
    const QList<NoteWindow*> pads = platform::loadedWindowsOf<NoteWindow>();
    if (pads.size() != 1 || !controlCenter()) {
        state.SkipWithError("the start-up did not leave note 1.0 open beside the Control Center");
        closeAllWindows();
        return;
    }
    QPointer<NoteWindow> pad = pads.front();
    int edition = 0;
    for (auto _ : state) {
        ++edition;
        const std::string text = "Changed elsewhere, edition " + std::to_string(edition) + "\r\n" +
                                 bench::sampleText(470, edition);
        const ShownText shown(pad->textBox, QString::fromStdString(text));
        const std::optional<Clock::time_point> renamed = writeTextAsAnotherComputer({1, 0}, text);
        if (!renamed) {
            state.SkipWithError("the text from elsewhere could not be put in place");
            break;
        }
        QTimer limit;
        limit.setSingleShot(true);
        limit.start(10000);
        while (!shown.seen && limit.isActive() && pad) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        state.SetIterationTime(secondsSince(*renamed));
        if (!shown.seen) {
            state.SkipWithError("the window did not show the text from elsewhere within 10 s");
            break;
        }
        runEventsFor(kQuietMs);
    }
    // The most the figure may be, in seconds, for the closing table.
    state.counters["ceiling"] = 2.0;
    closeAllWindows();
}

// --- typing ---------------------------------------------------------------------

// Types one character at the end of a 30000-character text: the last character
// is taken away first (not timed), so that the box, full at 30000, has room.
template <typename Prepare>
void typeAtEnd(benchmark::State& state, QPlainTextEdit* box, Prepare&& prepare) {
    box->window()->activateWindow();
    box->setFocus();
    settle();
    for (auto _ : state) {
        QTextCursor cursor = box->textCursor();
        cursor.movePosition(QTextCursor::End);
        cursor.deletePreviousChar();
        box->setTextCursor(cursor);
        prepare();
        settle();
        const auto start = Clock::now();
        QTest::keyClick(box, 'q');
        QCoreApplication::processEvents();
        state.SetIterationTime(secondsSince(start));
    }
    if (!box->toPlainText().endsWith(u'q'))
        state.SkipWithError("the typed character did not reach the text");
}

void typeIntoNote(benchmark::State& state) {
    const Folder folder(longFirstNote, true);
    runStartup();
    settle();
    ControlCenter* cc = controlCenter();
    NoteWindow* pad = nullptr;
    for (NoteWindow* p : platform::loadedWindowsOf<NoteWindow>()) {
        if (p->noteId().category == 1 && p->noteId().note == 0)
            pad = p;
    }
    if (!pad || pad->textBox->textLength() != 30000) {
        state.SkipWithError("the long note did not open with its text");
        closeAllWindows();
        return;
    }
    // Each timed character is the first since the last save, so it also starts
    // the auto-save timer; the timer never gets to tick.
    typeAtEnd(state, pad->textBox, [cc] { cc->autoSaveTaken(); });
    closeAllWindows();
}

void typeIntoPlainEditor(benchmark::State& state) {
    const Folder folder(longFirstNote, true);
    // The note's text, size and font, in a plain editor of its own.
    QString text = QString::fromStdString(bench::noteText({1, 0}, 30000));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QPlainTextEdit box;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(10.0);
    box.setFont(font);
    box.setPlainText(text);
    box.resize(220, 160 - 25);
    box.show();
    typeAtEnd(state, &box, [] {});
}

} // namespace

int main(int argc, char** argv) {
    dropOffscreenNotices();
    QApplication app(argc, argv);
    answerMessageBoxesOnStderr();

    using benchmark::RegisterBenchmark;
    // Every figure is the median of its repetitions; those that wait on the disk
    // spread most, and all get the same number.
    constexpr int kRepetitions = 9;
    RegisterBenchmark("Startup/work", startupWork)
        ->UseManualTime()
        ->Iterations(10)
        ->Repetitions(kRepetitions);
    RegisterBenchmark("Startup/timer waits", startupWaits)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(kRepetitions);
    RegisterBenchmark("Startup/with real timers", startupWithTimers)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(5)
        ->Unit(benchmark::kMillisecond);
    RegisterBenchmark("OpenNote(30000 chars)", openNote)
        ->UseManualTime()
        ->Repetitions(kRepetitions);
    RegisterBenchmark("bare window(30000 chars)", openBareWindow)
        ->UseManualTime()
        ->Repetitions(kRepetitions);
    // The start, the auto-save tick and the exit, with 1, 5 and 15 notes open of
    // 500 and of 30000 characters.
    const std::vector<std::pair<int, int>> stores = {{1, 500},   {5, 500},   {15, 500},
                                                     {1, 30000}, {5, 30000}, {15, 30000}};
    for (const auto& [notes, length] : stores) {
        // A start of one note is short: more of them make a repetition.
        const int starts = notes == 1 ? 20 : 10;
        RegisterBenchmark("Startup/work+paint", startupWorkAndPaint)
            ->Args({notes, length})
            ->UseManualTime()
            ->Iterations(starts)
            ->Repetitions(kRepetitions);
        RegisterBenchmark("bare start shown", bareStartShown)
            ->Args({notes, length})
            ->UseManualTime()
            ->Iterations(starts)
            ->Repetitions(kRepetitions);
        RegisterBenchmark("bare windows opened", bareWindowsOpened)
            ->Args({notes, length})
            ->UseManualTime()
            ->Iterations(starts)
            ->Repetitions(kRepetitions);
        RegisterBenchmark("AutoSaveTick", autoSaveTick)
            ->Args({notes, length})
            ->UseManualTime()
            ->Repetitions(kRepetitions);
        RegisterBenchmark("Exit", exitWithNotes)
            ->Args({notes, length})
            ->UseManualTime()
            ->Iterations(5)
            ->Repetitions(kRepetitions);
    }
    // One note whose text file holds 1 MB.
    RegisterBenchmark("Startup/work+paint", startupWorkAndPaint)
        ->Args({1, kOversizeTextLength})
        ->UseManualTime()
        ->Iterations(10)
        ->Repetitions(kRepetitions);
    RegisterBenchmark("bare windows opened", bareWindowsOpened)
        ->Args({1, kOversizeTextLength})
        ->UseManualTime()
        ->Iterations(10)
        ->Repetitions(kRepetitions);
    for (const int length : {30000, kOversizeTextLength}) {
        RegisterBenchmark("Startup/one word+paint", startupOneWordAndPaint)
            ->Arg(length)
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(5);
    }
    // A change from elsewhere shown in an open window, with 15 notes in the store
    // and with that note alone. Each change is timed on its own.
    for (const int notes : {15, 1}) {
        RegisterBenchmark("change elsewhere shown", changeElsewhereShown)
            ->Arg(notes)
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(kRepetitions)
            ->Unit(benchmark::kMillisecond);
    }
    RegisterBenchmark("resources::noteIcon", noteIcon)->Repetitions(kRepetitions);
    RegisterBenchmark("15 texts to bytes/from the boxes", textsFromTheBoxes)
        ->Repetitions(kRepetitions);
    RegisterBenchmark("15 texts to bytes/from the documents", textsFromTheDocuments)
        ->Repetitions(kRepetitions);
    RegisterBenchmark("type a character/note", typeIntoNote)
        ->UseManualTime()
        ->Repetitions(kRepetitions);
    RegisterBenchmark("type a character/QPlainTextEdit", typeIntoPlainEditor)
        ->UseManualTime()
        ->Repetitions(kRepetitions);

    std::vector<bench::Comparison> comparisons = {
        {"OpenNote, 30000 characters, to the window shown and painted", "OpenNote(30000 chars)",
         "bare window(30000 chars)", 1.3},
        {"  where it goes: resources::noteIcon (share of OpenNote)", "resources::noteIcon",
         "OpenNote(30000 chars)", 0},
        {"Start-up work, 15 notes reopened, against its fixed waits", "Startup/work",
         "Startup/timer waits", 0.02},
        {"  one start with its timers really waiting", "Startup/with real timers",
         "Startup/timer waits", 0},
    };
    // The start-up is held against bare Qt showing the same windows at every size;
    // beside it, the notes alone against bare windows show what the splash window
    // and the Control Center add. The auto-save and the exit hold their goals for
    // fifteen notes; the rows for one and five show how they grow.
    for (const auto& [notes, length] : stores) {
        const std::string args = "/" + std::to_string(notes) + "/" + std::to_string(length);
        const std::string what = std::to_string(notes) + (notes == 1 ? " note" : " notes") +
                                 " of " + std::to_string(length) + " characters";
        const bool full = notes == 15;
        comparisons.push_back({"Start-up, " + what + ", shown and painted",
                               "Startup/work+paint" + args, "bare start shown" + args, 1.3});
        comparisons.push_back({"  against the bare note windows alone", "Startup/work+paint" + args,
                               "bare windows opened" + args, 0});
        comparisons.push_back({"Auto-save tick, " + what + " marked", "AutoSaveTick" + args,
                               "AutoSaveTick" + args + "#baseline", full ? 1.15 : 0});
        comparisons.push_back({"Exit, " + what + " open and changed", "Exit" + args,
                               "Exit" + args + "#baseline", full ? 1.3 : 0});
    }
    // 33 times the characters, most of the cost Qt's own building of a document of
    // that many lines: bare windows take some twenty times as long for it.
    const std::string oversize = "/1/" + std::to_string(kOversizeTextLength);
    comparisons.push_back({"Start-up, 1 note of 1 MB against 1 note of 30000 characters",
                           "Startup/work+paint" + oversize, "Startup/work+paint/1/30000", 8.0});
    comparisons.push_back({"  bare windows, 1 MB against 30000 characters",
                           "bare windows opened" + oversize, "bare windows opened/1/30000", 0});
    comparisons.push_back({"Start-up, 1 note of 1 MB, shown and painted",
                           "Startup/work+paint" + oversize, "bare windows opened" + oversize, 0});
    // Linear: the characters are 33 times as many; laid out the slow way, a word
    // of 1 MB would take a thousand times as long.
    comparisons.push_back({"Start-up, a 1 MB word against a 30000-character one",
                           "Startup/one word+paint/" + std::to_string(kOversizeTextLength),
                           "Startup/one word+paint/30000", 50.0});
    comparisons.push_back({"  where it goes: 15 texts of 30000 characters to bytes (vs via the "
                           "document)",
                           "15 texts to bytes/from the boxes",
                           "15 texts to bytes/from the documents", 0});
    // Against a fixed ceiling of 2 s, not a baseline: the watcher's wait for a
    // burst to end is most of it.
    comparisons.push_back({"Change on disk shown in its window, 15 notes, sync engine's delay out",
                           "change elsewhere shown/15", "change elsewhere shown/15#ceiling", 1.0});
    comparisons.push_back({"  the same with no other notes (against 2 s)",
                           "change elsewhere shown/1", "change elsewhere shown/1#ceiling", 0});
    comparisons.push_back({"Typing a character into a 30000-character note",
                           "type a character/note", "type a character/QPlainTextEdit", 2.0});
    return bench::runAndCompare(argc, argv, comparisons);
}
