// Import and export against plain Qt, measured in the same run: importing a
// 30000-byte text file up to the note's window, against bare Qt and plain calls
// doing what the user sees of it and what it stores; listing a folder of 10000 files in the file
// list, against QDir::entryList of the same folder. Run offscreen (QT_QPA_PLATFORM).

#include "offscreen_program.h"
#include "ratio_report.h"
#include "store_image.h"

#include "commands/control_center.h"
#include "commands/control_center_access.h"
#include "notes/note_window.h"
#include "platform/file_list.h"
#include "platform/loaded_windows.h"
#include "platform/text_box.h"
#include "platform/timer.h"
#include "platform/volumes.h"
#include "startup/startup_splash.h"
#include "store/category_files.h"
#include "store/note_files.h"
#include "store/program_folder.h"
#include "transfer/import_wizard.h"
#include "transfer/transfer_commands.h"
#include "transfer/transfer_texts.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <benchmark/benchmark.h>

#include <chrono>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <unistd.h>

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

constexpr int kFileBytes = 30000;
constexpr int kFolderFiles = 10000;

// The files both sides read: a program folder, the home folder with the text file
// to import, and a folder of 10000 files.
struct Folders {
    std::string root = bench::makeTempFolder("dederuv-bench-transfer");
    QString program = QString::fromStdString(root) + "/program";
    QString local = QString::fromStdString(root) + "/local";
    QString home = QString::fromStdString(root) + "/home";
    QString many = QString::fromStdString(root) + "/many";
    QString textFile = home + "/import.txt";

    Folders() {
        QDir().mkpath(program);
        QDir().mkpath(local);
        QDir().mkpath(home);
        QDir().mkpath(many);
        QFile text(textFile);
        text.open(QIODevice::WriteOnly);
        text.write(QByteArray::fromStdString(bench::sampleText(kFileBytes)));
        for (int i = 0; i < kFolderFiles; ++i) {
            // Names in both cases, so that sorting them is some work.
            QFile file(many + QString("/%1 Note %2.txt").arg(i % 3 ? "note" : "Note").arg(i));
            file.open(QIODevice::WriteOnly);
        }
        // The import writes the store: the disk is not to be busy with these then.
        ::sync();
    }
    ~Folders() { bench::removeFolder(root); }
};

Folders* g_folders = nullptr;

// The program started on a store with one empty category, its timers ticked at once.
void startProgram() {
    store::setProgramFolder(g_folders->program.toStdString());
    store::setLocalFolder(g_folders->local.toStdString());
    bench::writeNoteStore(
        1, 0, [](store::NoteId) { return 0; }, false);
    platform::setVolumesForTest({QStringLiteral("/")}, g_folders->home);
    auto* splash = new StartupSplash;
    splash->loadTimer->tickNow();
    splash->reopenNotesTimer->tickNow();
    splash->finishTimer->tickNow();
    settle();
}

// What the store writes in a note's attribute file for a note as the import
// stores it, from one written through the store in a folder of its own.
QByteArray importedAttributeBytes() {
    const std::string folder = g_folders->root + "/attributes";
    QDir().mkpath(QString::fromStdString(folder));
    store::setProgramFolder(folder);
    bench::writeNoteStore(
        1, 1, [](store::NoteId) { return kFileBytes; }, true);
    QFile file(QString::fromStdString(store::storePath(store::noteAttributeFileName({1, 0}))));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// --- importing ------------------------------------------------------------------

// From the click on the file to the new note's window on screen: the wizard reads
// the file into its preview, Next, the title, Done (which stores the note and shows
// its window), and the event pass that paints it. Opening the wizard beforehand,
// and taking the note away afterwards, are not timed.
void importFile(benchmark::State& state) {
    startProgram();
    ControlCenter* cc = controlCenter();
    for (auto _ : state) {
        ShowImportWizard(*cc);
        settle();
        auto* wizard = platform::findLoadedWindow<ImportWizard>(kImportCaption);
        QListWidgetItem* item = wizard ? wizard->fileList->item(0) : nullptr;
        if (!item) {
            state.SkipWithError("the wizard did not list the file");
            break;
        }
        const QPoint at = wizard->fileList->visualItemRect(item).center();

        const auto start = Clock::now();
        QTest::mouseClick(wizard->fileList->viewport(), Qt::LeftButton, {}, at);
        wizard->nextButton->click();
        wizard->titleBox->setText(QStringLiteral("Imported"));
        wizard->doneButton->click();
        QCoreApplication::processEvents();
        state.SetIterationTime(secondsSince(start));

        const QList<NoteWindow*> pads = platform::loadedWindowsOf<NoteWindow>();
        if (pads.size() != 1 || !pads.front()->isVisible() ||
            pads.front()->textBox->textLength() != kFileBytes) {
            state.SkipWithError("the note's window did not show the file's text");
            break;
        }
        delete pads.front();
        while (cc->listedNoteCount() > 0)
            cc->removeListedNote({1, 0});
        store::WriteNoteCount(1, 0);
        // Gone from the disk too: the next start would count it back in.
        std::remove(store::storePath(store::noteTextFileName({1, 0})).c_str());
        std::remove(store::storePath(store::noteAttributeFileName({1, 0})).c_str());
        settle();
    }
    for (QWidget* window : platform::loadedWindows())
        window->close();
    settle();
}

// The bytes the store writes for a note as the import stores it: its attribute
// file, taken from a note written through the store beforehand.
QByteArray g_attributeBytes;

// A new file at `path` holding the bytes, flushed, and renamed over the old one,
// as the store replaces a file.
void replaceFlushed(const std::string& path, const char* bytes, std::size_t size) {
    const std::string fresh = path + ".new";
    const int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes, size) != ssize_t(size) || ::fsync(fd) != 0 ||
        ::close(fd) != 0 || std::rename(fresh.c_str(), path.c_str()) != 0)
        throw std::runtime_error("cannot write " + path);
}

// Its floor: the file read and decoded into a preview, a QPlainTextEdit in a
// dialog that is open already, as the wizard is; then a second top-level window
// holding the text, shown, and the note's two files written as the store writes
// them (each new file flushed and renamed, then the folder flushed), up to the
// event pass that paints the window.
void showInBareWindows(benchmark::State& state) {
    const std::string folder = g_folders->root + "/bare-store";
    QDir().mkpath(QString::fromStdString(folder));
    QDialog dialog;
    auto* preview = new QPlainTextEdit(&dialog);
    preview->setGeometry(10, 10, 300, 200);
    dialog.resize(420, 300);
    dialog.show();
    settle();
    for (auto _ : state) {
        const auto start = Clock::now();
        QFile file(g_folders->textFile);
        file.open(QIODevice::ReadOnly);
        QString text = QString::fromUtf8(file.readAll());
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        preview->setPlainText(text);
        QCoreApplication::processEvents();

        auto* window = new QPlainTextEdit;
        window->setPlainText(preview->toPlainText());
        // The size of a new note's window.
        window->resize(247, 247);
        window->show();
        const QByteArray bytes =
            window->toPlainText().replace(u'\n', QStringLiteral("\r\n")).toLatin1() + "\r\n";
        replaceFlushed(folder + "/" + store::noteAttributeFileName({1, 0}),
                       g_attributeBytes.constData(), std::size_t(g_attributeBytes.size()));
        replaceFlushed(folder + "/" + store::noteTextFileName({1, 0}), bytes.constData(),
                       std::size_t(bytes.size()));
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::fsync(dir);
        ::close(dir);
        QCoreApplication::processEvents();
        state.SetIterationTime(secondsSince(start));
        if (window->document()->characterCount() < kFileBytes / 2)
            state.SkipWithError("the window did not get the text");
        delete window;
        settle();
    }
}

// --- listing --------------------------------------------------------------------

void listInFileList(benchmark::State& state) {
    platform::FileList list;
    for (auto _ : state) {
        if (!list.setPath(g_folders->many) || list.count() != kFolderFiles)
            state.SkipWithError("the file list did not list the folder");
    }
}

void listWithQDir(benchmark::State& state) {
    const QDir folder(g_folders->many);
    for (auto _ : state) {
        const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System,
                                                   QDir::Name | QDir::IgnoreCase);
        if (names.size() != kFolderFiles)
            state.SkipWithError("QDir did not list the folder");
        benchmark::DoNotOptimize(names.data());
    }
}

} // namespace

int main(int argc, char** argv) {
    dropOffscreenNotices();
    QApplication app(argc, argv);
    answerMessageBoxesOnStderr();
    Folders folders;
    g_folders = &folders;
    g_attributeBytes = importedAttributeBytes();

    using benchmark::RegisterBenchmark;
    // Each import waits on two flushes, whose time drifts with the disk: more
    // repetitions than elsewhere.
    RegisterBenchmark("import 30000 bytes/to the note's window", importFile)
        ->UseManualTime()
        ->Iterations(20)
        ->Repetitions(9);
    RegisterBenchmark("import 30000 bytes/preview and window, bare", showInBareWindows)
        ->UseManualTime()
        ->Iterations(20)
        ->Repetitions(9);
    RegisterBenchmark("list 10000 files/file list", listInFileList)->Repetitions(5);
    RegisterBenchmark("list 10000 files/QDir::entryList", listWithQDir)->Repetitions(5);

    return bench::runAndCompare(
        argc, argv,
        {{"Importing a 30000-byte file, to the note's window",
          "import 30000 bytes/to the note's window", "import 30000 bytes/preview and window, bare",
          1.3},
         {"Listing a folder of 10000 files in the file list", "list 10000 files/file list",
          "list 10000 files/QDir::entryList", 1.5}});
}
