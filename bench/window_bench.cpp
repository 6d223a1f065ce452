// The windows' work beside a baseline measured in the same run: the start-up
// against its own timer waits, opening a note against showing an empty widget,
// an auto-save tick against the store writes it makes, and typing into a note
// against typing into a plain text editor. Run offscreen (QT_QPA_PLATFORM).

#include "ratio_report.h"
#include "store_image.h"

#include "control_center/cc.h"
#include "control_center/control_center_access.h"
#include "notes/auto_save.h"
#include "notes/open_note.h"
#include "notes/pad.h"
#include "notes/save_note_window.h"
#include "platform/colors.h"
#include "platform/loaded_windows.h"
#include "platform/message_box.h"
#include "platform/text_box.h"
#include "platform/timer.h"
#include "platform/window_state.h"
#include "resources/pictures.h"
#include "startup/startup.h"
#include "store/ansi_text.h"
#include "store/note_files.h"
#include "store/program_folder.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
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

// A fresh program folder with a store written by bench::writeNoteStore; gone
// with the object.
class Folder {
public:
    Folder(int (*textLength)(int, int), bool open)
        : m_path(bench::makeTempFolder("dederuv-bench")) {
        store::setProgramFolder(m_path);
        bench::writeNoteStore(3, 5, textLength, open);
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
    auto* splash = new Startup;
    double waits = splash->MainTimer->interval();
    splash->MainTimer->tickNow();
    waits += splash->CCTimer->interval();
    splash->CCTimer->tickNow();
    waits += splash->UnloadTimer->interval();
    splash->UnloadTimer->tickNow();
    return waits / 1000.0;
}

int shortText(int, int) {
    return 500;
}
int longFirstNote(int c, int n) {
    return c == 1 && n == 0 ? 30000 : 500;
}
int longText(int, int) {
    return 30000;
}

// --- start-up -------------------------------------------------------------------

void startupWork(benchmark::State& state) {
    const Folder folder(shortText, true);
    double phases[4] = {};
    for (auto _ : state) {
        const auto start = Clock::now();
        auto* splash = new Startup;
        const auto created = Clock::now();
        splash->MainTimer->tickNow();
        const auto loaded = Clock::now();
        splash->CCTimer->tickNow();
        const auto reopened = Clock::now();
        splash->UnloadTimer->tickNow();
        state.SetIterationTime(secondsSince(start));
        phases[0] += std::chrono::duration<double>(created - start).count();
        phases[1] += std::chrono::duration<double>(loaded - created).count();
        phases[2] += std::chrono::duration<double>(reopened - loaded).count();
        phases[3] += secondsSince(reopened);
        if (platform::loadedWindowsOf<Pad>().size() != 15)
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
void startupWorkAndPaint(benchmark::State& state) {
    const Folder folder(shortText, true);
    for (auto _ : state) {
        const auto start = Clock::now();
        runStartup();
        settle();
        state.SetIterationTime(secondsSince(start));
        closeAllWindows();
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
        QPointer<Startup> splash = new Startup;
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
        const auto start = Clock::now();
        OpenNote(1, 0);
        QCoreApplication::processEvents();
        state.SetIterationTime(secondsSince(start));
        const QList<Pad*> pads = platform::loadedWindowsOf<Pad>();
        if (pads.size() != 1 || !pads.front()->isVisible() ||
            pads.front()->STextBox->textLength() != 30000) {
            state.SkipWithError("OpenNote did not show the note with its text");
            break;
        }
        delete pads.front();
        settle();
    }
    closeAllWindows();
}

void showEmptyWidget(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = Clock::now();
        auto* widget = new QWidget;
        widget->show();
        QCoreApplication::processEvents();
        state.SetIterationTime(secondsSince(start));
        delete widget;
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
        boxes.back()->setText(QString::fromStdString(bench::noteText(1 + i / 5, i % 5, 30000)));
    }
    for (auto _ : state) {
        for (const auto& box : boxes) {
            const QString text = take(*box);
            const auto units = std::get<std::u16string_view>(storedNoteText(text));
            const auto bytes =
                std::make_unique_for_overwrite<char[]>(store::ansiCapacity(units.size()));
            benchmark::DoNotOptimize(store::toAnsi(units, bytes.get()));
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

int (*textOfLength(std::int64_t length))(int, int) {
    return length >= 30000 ? longText : shortText;
}

// The letter typing leaves at the end of every note in each of two versions: the
// store leaves a file alone that holds the bytes to be written already, so the
// tick and its baseline each write the version the other did not.
constexpr char kLastLetters[2] = {'x', 'y'};

std::string versionText(int c, int n, int length, int version) {
    std::string text = bench::noteText(c, n, length);
    text.back() = kLastLetters[version];
    return text;
}

// The SaveNoteFiles calls a tick makes, one per window, with the same values.
class FifteenSaves {
public:
    FifteenSaves(int length, int version) {
        for (int c = 1; c <= 3; ++c) {
            for (int n = 0; n < 5; ++n)
                m_saves.push_back(
                    {c, n, versionText(c, n, length, version), bench::noteTitle(c, n)});
        }
    }

    void run() const {
        for (const Save& s : m_saves)
            store::SaveNoteFiles(s.c, s.n,
                                 {.top = short(6600 + (s.c - 1) * 3000),
                                  .left = short(150 + s.n * 3600),
                                  .width = 3300,
                                  .height = 2400,
                                  .openFlag = -1,
                                  .backColor = 0x0080FFFF,
                                  .fontSize = 10.0f,
                                  .caption = s.title,
                                  .fontName = "DejaVu Sans",
                                  .statusText = "Created on 3/7/97"},
                                 s.text);
    }

private:
    struct Save {
        int c, n;
        std::string text, title;
    };
    std::vector<Save> m_saves;
};

// Each iteration times one tick and then, as its baseline, the fifteen saves it
// makes. Both write the same files on the same disk a moment apart, so that both
// see the same state of the disk, whose speed drifts more between runs than the
// tick's own work weighs. What each writes differs from what the other left: the
// windows end in one letter, the baseline's texts in the other.
void autoSaveTick(benchmark::State& state) {
    const int length = int(state.range(0));
    const Folder folder(textOfLength(length), true);
    const FifteenSaves baseline(length, 1);
    runStartup();
    settle();
    CC* cc = controlCenter();
    const QList<Pad*> pads = platform::loadedWindowsOf<Pad>();
    if (pads.size() != 15) {
        state.SkipWithError("the start-up did not reopen all fifteen notes");
        return;
    }
    // The letter typed last into every window, as typing puts it there.
    for (Pad* pad : pads) {
        QTextCursor cursor = pad->STextBox->textCursor();
        cursor.movePosition(QTextCursor::End);
        cursor.deletePreviousChar();
        cursor.insertText(QString(QChar(kLastLetters[0])));
    }
    double baselineSeconds = 0;
    for (auto _ : state) {
        // What typing leaves: every window marked, the timer running.
        for (Pad* pad : pads)
            pad->SaveNeeded->setText("SaveMe!");
        cc->AutoSaveTimer->setEnabled(true);
        auto start = Clock::now();
        RunAutoSaveTick(cc);
        state.SetIterationTime(secondsSince(start));
        if (pads.front()->SaveNeeded->text() != "Needed") {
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
    CC* cc = controlCenter();
    Pad* pad = nullptr;
    for (Pad* p : platform::loadedWindowsOf<Pad>()) {
        if (p->categoryNumber() == 1 && p->noteNumber() == 0)
            pad = p;
    }
    if (!pad || pad->STextBox->textLength() != 30000) {
        state.SkipWithError("the long note did not open with its text");
        closeAllWindows();
        return;
    }
    // Each timed character is the first since the last save, so it also starts
    // the auto-save timer; the timer never gets to tick.
    typeAtEnd(state, pad->STextBox, [cc] { cc->AutoSaveTimer->setEnabled(false); });
    closeAllWindows();
}

void typeIntoPlainEditor(benchmark::State& state) {
    const Folder folder(longFirstNote, true);
    // The note's text, size and font, in a plain editor of its own.
    QString text = QString::fromStdString(bench::noteText(1, 0, 30000));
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

// The offscreen platform cannot raise windows or pass on size hints, and says so
// for every window; everything else Qt says goes through.
QtMessageHandler g_qtMessages = nullptr;
void dropOffscreenLimits(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QLatin1String("This plugin does not support")))
        return;
    g_qtMessages(type, context, text);
}

} // namespace

int main(int argc, char** argv) {
    g_qtMessages = qInstallMessageHandler(dropOffscreenLimits);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dederuv"));
    // A box would wait for a click that never comes.
    platform::setMessageBoxHandler([](const platform::MessageBoxRequest& box) {
        std::fprintf(stderr, "message box: %s\n", qPrintable(box.text));
        return platform::answersOf(box.buttons).front();
    });

    using benchmark::RegisterBenchmark;
    RegisterBenchmark("Startup/work", startupWork)->UseManualTime()->Iterations(20);
    RegisterBenchmark("Startup/work+paint", startupWorkAndPaint)->UseManualTime()->Iterations(20);
    RegisterBenchmark("Startup/timer waits", startupWaits)->UseManualTime()->Iterations(3);
    RegisterBenchmark("Startup/with real timers", startupWithTimers)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    RegisterBenchmark("OpenNote(30000 chars)", openNote)->UseManualTime()->Repetitions(3);
    RegisterBenchmark("show empty QWidget", showEmptyWidget)->UseManualTime()->Repetitions(3);
    for (const int length : {500, 30000}) {
        // Five repetitions: the disk's waits make single ones spread widely.
        RegisterBenchmark("AutoSaveTick(15 windows)", autoSaveTick)
            ->Arg(length)
            ->UseManualTime()
            ->Repetitions(5);
    }
    RegisterBenchmark("resources::noteIcon", noteIcon)->Repetitions(3);
    RegisterBenchmark("15 texts to bytes/from the boxes", textsFromTheBoxes)->Repetitions(3);
    RegisterBenchmark("15 texts to bytes/from the documents", textsFromTheDocuments)
        ->Repetitions(3);
    RegisterBenchmark("type a character/note", typeIntoNote)->UseManualTime()->Repetitions(3);
    RegisterBenchmark("type a character/QPlainTextEdit", typeIntoPlainEditor)
        ->UseManualTime()
        ->Repetitions(3);

    return bench::runAndCompare(
        argc, argv,
        {{"Start-up work, 15 notes reopened (vs 2800 ms of waits)", "Startup/work",
          "Startup/timer waits", 0.02},
         {"  the same with the first event pass (painting)", "Startup/work+paint",
          "Startup/timer waits", 0.02},
         {"  one start with its timers really waiting", "Startup/with real timers",
          "Startup/timer waits", 0},
         {"OpenNote, 30000 characters, to shown window", "OpenNote(30000 chars)",
          "show empty QWidget", 0, 5e-3},
         {"Auto-save tick, 15 marked windows of 500 characters", "AutoSaveTick(15 windows)/500",
          "AutoSaveTick(15 windows)/500#baseline", 1.2},
         {"Auto-save tick, 15 marked windows of 30000 characters", "AutoSaveTick(15 windows)/30000",
          "AutoSaveTick(15 windows)/30000#baseline", 1.2},
         {"  where it goes: resources::noteIcon (share of OpenNote)", "resources::noteIcon",
          "OpenNote(30000 chars)", 0},
         {"  where it goes: 15 texts of 30000 characters to bytes (vs via the document)",
          "15 texts to bytes/from the boxes", "15 texts to bytes/from the documents", 0},
         {"Typing a character into a 30000-character note", "type a character/note",
          "type a character/QPlainTextEdit", 2.0}});
}
