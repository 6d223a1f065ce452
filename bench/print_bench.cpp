// Printing a note to PDF through the runtime's print document beside Qt's own
// QTextDocument::print of the same text to a PDF QPrinter: the ratio is what the
// line-by-line layout and painting cost over Qt's document printing. Run
// offscreen (QT_QPA_PLATFORM).

#include "ratio_report.h"
#include "store_image.h"

#include "platform/printer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

namespace {

constexpr int kLength = 30000;
const QString kTitle = QStringLiteral("Note 1.0");

QString g_folder;

// A note's text: lines as typed (short, CR LF), or long paragraphs that wrap
// over many printed lines.
QString noteText(bool longParagraphs) {
    QString text = QString::fromStdString(bench::sampleText(kLength, 3));
    if (longParagraphs) {
        // Every fifth break stays; the others join their lines with a blank.
        int breaks = 0;
        for (qsizetype at = text.indexOf(QStringLiteral("\r\n")); at >= 0;
             at = text.indexOf(QStringLiteral("\r\n"), at + 1)) {
            if (++breaks % 5 != 0)
                text.replace(at, 2, QStringLiteral("  "));
        }
    }
    return text;
}

QString pdfPath(const char* name) {
    return g_folder + u'/' + QString::fromUtf8(name);
}

// As a note is printed: the title centred, then the text.
void printNote(const QString& path, const QString& text) {
    auto document = platform::openPdfDocument(path, kTitle);
    const int titleWidth = document->textWidth(kTitle);
    document->setCurrentX(document->printableWidth() / 2 - int(std::lround(titleWidth / 2.0)));
    document->printLine(kTitle + u'\r');
    document->printLine(text);
    document->endDocument();
}

// The same text as Qt prints a document: a PDF QPrinter, and QTextDocument laying
// the text out in the same font and printing it page by page, inside margins of
// its own of 2 cm (so the printer has none), as the print document's are.
void printWithQt(const QString& path, const QString& text) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setDocName(kTitle);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    QTextDocument document;
    QFont font = QGuiApplication::font();
    font.setPointSizeF(10);
    document.setDefaultFont(font);
    document.setPlainText(kTitle + u'\n' +
                          QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    document.print(&printer);
}

void printNoteBench(benchmark::State& state) {
    const QString text = noteText(state.range(0) != 0);
    const QString path = pdfPath("note.pdf");
    for (auto _ : state)
        printNote(path, text);
}

void printWithQtBench(benchmark::State& state) {
    const QString text = noteText(state.range(0) != 0);
    const QString path = pdfPath("qt.pdf");
    for (auto _ : state)
        printWithQt(path, text);
}

// Qt's PDF writer marks each page "/Type /Page" (and the page tree "/Type /Pages").
int pageCount(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray bytes = file.readAll();
    int pages = 0;
    for (qsizetype at = bytes.indexOf("/Type /Page"); at >= 0;
         at = bytes.indexOf("/Type /Page", at + 1)) {
        if (bytes.mid(at + 11, 1) != "s")
            ++pages;
    }
    return pages;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dederuv"));
    g_folder = QString::fromStdString(bench::makeTempFolder("dederuv-bench-print"));
    // Both sides' printers ask CUPS for a default printer when they are made; a
    // socket where no scheduler listens makes that the same quick answer for
    // both, whatever the machine has.
    qputenv("CUPS_SERVER", QFile::encodeName(g_folder + QStringLiteral("/no-cups.sock")));

    // The baseline is only fair when it prints about as much paper.
    for (const bool longParagraphs : {false, true}) {
        const QString text = noteText(longParagraphs);
        printNote(pdfPath("check-note.pdf"), text);
        printWithQt(pdfPath("check-qt.pdf"), text);
        const int ours = pageCount(pdfPath("check-note.pdf"));
        const int qts = pageCount(pdfPath("check-qt.pdf"));
        std::printf("%s: %d pages printed, %d by QTextDocument::print\n",
                    longParagraphs ? "long paragraphs" : "short lines", ours, qts);
        if (ours < 2 || std::abs(ours - qts) > 1) {
            std::fprintf(stderr, "the two prints differ too much to compare\n");
            bench::removeFolder(g_folder.toStdString());
            return 1;
        }
    }

    for (const int longParagraphs : {0, 1}) {
        benchmark::RegisterBenchmark("print note to PDF", printNoteBench)
            ->Arg(longParagraphs)
            ->Repetitions(5)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("QTextDocument::print to PDF", printWithQtBench)
            ->Arg(longParagraphs)
            ->Repetitions(5)
            ->Unit(benchmark::kMillisecond);
    }

    const int code =
        bench::runAndCompare(argc, argv,
                             {{"Printing a 30000-character note to PDF, short lines",
                               "print note to PDF/0", "QTextDocument::print to PDF/0", 1.2},
                              {"Printing a 30000-character note to PDF, long paragraphs",
                               "print note to PDF/1", "QTextDocument::print to PDF/1", 1.2}});
    bench::removeFolder(g_folder.toStdString());
    return code;
}
