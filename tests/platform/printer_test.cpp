/*
 * Checks printing by producing documents and reading them back. PDF files are taken apart into
 * words with their places, a recording printer keeps what it was told to print, and a private CUPS
 * scheduler turns real jobs into PDF files. Documents measure in twips and PDF pages in points, so
 * comparisons convert and allow a small difference. A document has to be ended before its output
 * is read. Failures arrive as PrintError, on opening or on ending depending on the cause.
 */
#include "platform/printer.h"

#include "support/cups_rig.h"
#include "support/pdf_text.h"
#include "support/recording_printer.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <ostream>

namespace {

using platform::PrintError;
using test_support::PdfText;
using test_support::PdfWord;

// Both units divide the inch: 1440 twips or 72 points. Being a double, it also keeps divisions of
// whole twips from being cut off.
constexpr double kTwipsPerPoint = 20;
// The margins every document has, in points.
constexpr double kMargin = 20 / 25.4 * 72;
// How far a place read back from a PDF may be from the place asked for.
constexpr double kTolerance = 1.0;

QString text(const char* description) {
    return QString::fromUtf8(description);
}

// The words of one printed line, left to right.
struct PrintedLine {
    // Counted from 0, the same as the index into PdfText::pages.
    int page;
    // Points down from the top of the page, taken from the line's first word.
    double top;
    double left;
    double right;
    QStringList words;
};

// Each word is compared with the latest line alone, so this relies on the words coming in reading
// order. A new line starts on another page or when the top differs by more than kTolerance: tops
// of 100 and 100.6 share a line, 100 and 112 do not.
std::vector<PrintedLine> linesOf(const PdfText& pdf) {
    std::vector<PrintedLine> lines;
    for (const PdfWord& word : pdf.words) {
        if (lines.empty() || lines.back().page != word.page ||
            std::abs(lines.back().top - word.yMin) > kTolerance)
            lines.push_back({word.page, word.yMin, word.xMin, word.xMax, {}});
        // Taken after the push_back, which may move the elements. For a new line the bounds
        // already are those of this word, and later words widen them.
        PrintedLine& line = lines.back();
        line.left = std::min(line.left, word.xMin);
        line.right = std::max(line.right, word.xMax);
        line.words.append(word.text);
    }
    return lines;
}

// Takes its argument by value, because remove() changes the string in place.
QString withoutWhitespace(QString text) {
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

// A note of 30000 characters: paragraphs of long lines (each several printed lines)
// ending in CR LF, numbered words so that their order shows, and in the middle
// one word far longer than a printed line. No "f", so that no ligature hides a
// letter.
QString longNote(const QString& longWord) {
    // Word n ends in the first n % 14 of these letters: word 3 is "w3abc" and word 14 is plain
    // "w14". Words of varying length make the lines break at varying places.
    static const QString endings = QStringLiteral("abcdeghjkmnopq");
    QString note;
    // Runs on across the paragraphs, so no number comes twice and a word out of place is noticed.
    int word = 0;
    for (int paragraph = 0; note.size() < 30000; ++paragraph) {
        for (int i = 0; i < 60; ++i, ++word)
            note += QStringLiteral("w%1%2 ").arg(word).arg(endings.left(word % endings.size()));
        if (paragraph == 8)
            note += longWord + u' ';
        note += QStringLiteral("\r\n");
    }
    // The last paragraph overshoots, and this cut can fall inside a word. The test therefore takes
    // its list of whole words from the finished note.
    note.truncate(30000);
    return note;
}

// Test names from the cases' names.
template <typename Case> std::string caseName(const testing::TestParamInfo<Case>& param) {
    // gtest accepts letters, digits and underscores in such names, so the cases must keep to them
    // and not repeat a name within a suite.
    return param.param.name;
}

class PdfPrintingTest : public testing::Test {
protected:
    // Static, so gtest runs it once for a suite, before its first test. The fixtures derived from
    // this one inherit it.
    static void SetUpTestSuite() {
        // A PDF document's printer looks for a default printer all the same; it
        // asks the private print system, not the machine's.
        test_support::usePrivatePrintSystem();
    }

    QString pdfPath(const char* name) const { return m_folder.filePath(QString::fromUtf8(name)); }

    // Each test gets a new folder, which is removed with the fixture, so a PDF has to be read
    // within its test.
    QTemporaryDir m_folder;
};

TEST_F(PdfPrintingTest, ALongNoteWrapsInsideTheMarginsAndGoesOnOverSeveralPages) {
    const QString longWord = QStringLiteral("Long") + QStringLiteral("0123456789").repeated(50);
    const QString note = longNote(longWord);
    ASSERT_EQ(note.size(), 30000);
    const QString path = pdfPath("long.pdf");
    auto document = platform::openPdfDocument(path, QStringLiteral("Long note"));
    const int printableWidth = document->printableWidth();
    // If the word fitted on a line, there would be no reason to break it and the count of pieces
    // below would prove nothing.
    ASSERT_GT(document->textWidth(longWord), printableWidth);
    document->printLine(note);
    document->endDocument();

    const PdfText pdf = test_support::readPdfText(path);
    const int pages = test_support::pdfPageCount(path);
    EXPECT_GE(pages, 3);
    // The word checks below use page numbers as indexes into pages.
    ASSERT_EQ(int(pdf.pages.size()), pages);

    // Every character is there, in order.
    QString printed;
    for (const PdfWord& word : pdf.words)
        printed += word.text;
    // The PDF yields words without the spaces between them, so the note is compared without its
    // whitespace. The pieces of the long word join up again in the same way.
    EXPECT_EQ(printed, withoutWhitespace(note));

    // Lines break between words; only the long word is broken, and it is.
    const QStringList words =
        note.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    // A printed word that is not in this set is a piece of a broken one.
    const QSet<QString> wholeWords(words.begin(), words.end());
    int longWordPieces = 0;
    for (const PdfWord& word : pdf.words) {
        if (wholeWords.contains(word.text))
            continue;
        // The long word has no "w", so the first piece of a broken numbered word fails here.
        EXPECT_TRUE(longWord.contains(word.text)) << "broken word: " << word.text.toStdString();
        ++longWordPieces;
    }
    EXPECT_GE(longWordPieces, 2);

    // Nothing passes the margins, and every page but the last is filled to its
    // foot, less than two lines short.
    const double right = kMargin + printableWidth / kTwipsPerPoint;
    // The foot of the lowest text on each page. A page's entry starts at 0 when first used, and
    // every word reaches below that.
    std::map<int, double> lowest;
    for (const PdfWord& word : pdf.words) {
        const QSizeF page = pdf.pages[std::size_t(word.page)];
        // kMargin is 20 mm, about 56.7 points. Places in the PDF count from the top left corner,
        // so yMin is a word's upper edge and yMax its lower one.
        EXPECT_GE(word.xMin, kMargin - kTolerance) << word.text.toStdString();
        EXPECT_LE(word.xMax, right + kTolerance) << word.text.toStdString();
        EXPECT_GE(word.yMin, kMargin - kTolerance) << word.text.toStdString();
        EXPECT_LE(word.yMax, page.height() - kMargin + kTolerance) << word.text.toStdString();
        lowest[word.page] = std::max(lowest[word.page], word.yMax);
    }
    // Fewer entries than pages means that some page had no words. The loop below would then read a
    // 0 for it.
    ASSERT_EQ(int(lowest.size()), pages) << "a page without text";
    // The height of the first word's box serves as the height of a line.
    const double lineHeight = pdf.words.front().yMax - pdf.words.front().yMin;
    for (int page = 0; page + 1 < pages; ++page)
        EXPECT_GT(lowest[page], pdf.pages[std::size_t(page)].height() - kMargin - 2 * lineHeight)
            << "page " << page + 1;
}

struct TitleCase {
    const char* name;
    const char* title;
};

void PrintTo(const TitleCase& param, std::ostream* out) {
    *out << param.name;
}

// The base already is a test fixture, so the parameter comes from WithParamInterface.
// TestWithParam would bring in testing::Test a second time.
class TitleTest : public PdfPrintingTest, public testing::WithParamInterface<TitleCase> {};

// The title is printed as a note is: from half the printable width less half the
// title's width, with a carriage return after it.
TEST_P(TitleTest, ATitlePrintedFromHalfWidthLessHalfItsWidthIsCentredOnThePage) {
    const QString title = QString::fromUtf8(GetParam().title);
    const QString path = pdfPath("title.pdf");
    auto document = platform::openPdfDocument(path, title);
    const int titleWidth = document->textWidth(title);
    // Positions and widths are both in twips. With a printable width of 10000 and a title of 2001,
    // the start is 5000 - 1001 = 3999, as lround rounds 1000.5 up.
    document->setCurrentX(document->printableWidth() / 2 - int(std::lround(titleWidth / 2.0)));
    // A carriage return at the end adds no empty line, so the next print lands directly below.
    document->printLine(title + u'\r');
    document->printLine(QStringLiteral("The text of the note"));
    document->endDocument();

    const PdfText pdf = test_support::readPdfText(path);
    const std::vector<PrintedLine> lines = linesOf(pdf);
    // The title has to stay on one line, or its left and right ends would not give its middle.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].words.join(u' '), title);
    // The middle of the page is also the middle of the printable width, because the left and right
    // margins are equal.
    EXPECT_NEAR((lines[0].left + lines[0].right) / 2, pdf.pages[0].width() / 2, kTolerance);
    EXPECT_NEAR(lines[0].right - lines[0].left, titleWidth / kTwipsPerPoint, kTolerance);
    // The position set for the title does not carry over to the next print.
    EXPECT_NEAR(lines[1].left, kMargin, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(Titles, TitleTest,
                         testing::Values(TitleCase{"OneWord", "Groceries"},
                                         TitleCase{"SeveralWords",
                                                   "Things to take along to the coast in May"}),
                         caseName<TitleCase>);

struct BreakCase {
    const char* name;
    // Each entry is one printLine call and may hold several lines.
    std::vector<const char*> prints;
    // The printed line of each word, counted from the first.
    std::vector<int> lines;
};

void PrintTo(const BreakCase& param, std::ostream* out) {
    *out << param.name;
}

class LineBreakTest : public PdfPrintingTest, public testing::WithParamInterface<BreakCase> {};

// The distance between two plain prints is measured first. The place of every later word is then
// expressed in such steps, so the test needs no knowledge of the font.
TEST_P(LineBreakTest, LineBreaksInTheTextStartNewLinesAtTheLeftMargin) {
    const QString path = pdfPath("breaks.pdf");
    auto document = platform::openPdfDocument(path, QStringLiteral("Breaks"));
    // Two prints first, to measure one line's step.
    document->printLine(QStringLiteral("above"));
    document->printLine(QStringLiteral("below"));
    for (const char* print : GetParam().prints)
        document->printLine(QString::fromUtf8(print));
    document->endDocument();

    const PdfText pdf = test_support::readPdfText(path);
    // The two extra words are "above" and "below". The words of the case start at index 2.
    ASSERT_EQ(pdf.words.size(), GetParam().lines.size() + 2);
    const double step = pdf.words[1].yMin - pdf.words[0].yMin;
    ASSERT_GT(step, 0);
    const double first = pdf.words[2].yMin;
    // Also shows that the first print of the case starts right below the measuring ones.
    EXPECT_NEAR(first - pdf.words[1].yMin, step, kTolerance);
    for (std::size_t i = 0; i < GetParam().lines.size(); ++i) {
        const PdfWord& word = pdf.words[i + 2];
        EXPECT_EQ(word.text, QStringLiteral("w%1").arg(i));
        EXPECT_NEAR((word.yMin - first) / step, GetParam().lines[i], 0.05) << "w" << i;
        EXPECT_NEAR(word.xMin, kMargin, kTolerance) << "w" << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Breaks, LineBreakTest,
                         testing::Values(BreakCase{"CrLf", {"w0\r\nw1\r\nw2"}, {0, 1, 2}},
                                         BreakCase{"Lf", {"w0\nw1\nw2"}, {0, 1, 2}},
                                         BreakCase{"LoneCr", {"w0\rw1"}, {0, 1}},
                                         BreakCase{"EmptyLineBetween", {"w0\r\n\r\nw1"}, {0, 2}},
                                         BreakCase{"EachPrintEndsItsLine", {"w0", "w1"}, {0, 1}},
                                         BreakCase{"CrAtTheEndAddsNoLine", {"w0\r", "w1"}, {0, 1}},
                                         BreakCase{
                                             "CrLfAtTheEndStartsALine", {"w0\r\n", "w1"}, {0, 2}}),
                         caseName<BreakCase>);

TEST_F(PdfPrintingTest, ATabGoesOnToTheNextStopOfEightSpacesWidth) {
    const QString path = pdfPath("tabs.pdf");
    auto document = platform::openPdfDocument(path, QStringLiteral("Tabs"));
    // Converted to points: if a space were 60 twips wide, a stop would be 8 * 60 / 20 = 24 points.
    const double stop = 8 * document->textWidth(QStringLiteral(" ")) / kTwipsPerPoint;
    const QString wide = QStringLiteral("wwww");
    // These two checks place the end of "wwww" past the first stop and more than 5 points before
    // the second, so its tab has to go to the second stop.
    ASSERT_GT(document->textWidth(wide) / kTwipsPerPoint, stop);
    ASSERT_LT(document->textWidth(wide) / kTwipsPerPoint, 2 * stop - 5);
    document->printLine(QStringLiteral("w\tone"));
    document->printLine(wide + QStringLiteral("\ttwo"));
    document->endDocument();

    const PdfText pdf = test_support::readPdfText(path);
    // The order is "w", "one", "wwww", "two", so the words after the tabs are at 1 and 3.
    ASSERT_EQ(pdf.words.size(), 4u);
    EXPECT_EQ(pdf.words[1].text, QStringLiteral("one"));
    EXPECT_NEAR(pdf.words[1].xMin, kMargin + stop, kTolerance);
    EXPECT_EQ(pdf.words[3].text, QStringLiteral("two"));
    EXPECT_NEAR(pdf.words[3].xMin, kMargin + 2 * stop, kTolerance);
}

TEST_F(PdfPrintingTest, TextPrintedFromAPositionWrapsBackToTheLeftMargin) {
    const QString path = pdfPath("position.pdf");
    auto document = platform::openPdfDocument(path, QStringLiteral("Position"));
    // In twips, as setCurrentX takes it.
    const int half = document->printableWidth() / 2;
    QString words;
    for (int i = 0; i < 80; ++i)
        words += QStringLiteral("word%1 ").arg(i);
    document->setCurrentX(half);
    document->printLine(words);
    document->printLine(QStringLiteral("after"));
    document->endDocument();

    const std::vector<PrintedLine> lines = linesOf(test_support::readPdfText(path));
    // Enough lines to see the one that starts halfway, at least two wrapped ones, and "after".
    ASSERT_GE(lines.size(), 4u);
    EXPECT_NEAR(lines[0].left, kMargin + half / kTwipsPerPoint, kTolerance);
    const double right = kMargin + document->printableWidth() / kTwipsPerPoint;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Just the first line starts at the set position. The wrapped ones go back to the margin
        // and have the full width again.
        if (i > 0) {
            EXPECT_NEAR(lines[i].left, kMargin, kTolerance) << "line " << i;
        }
        // Lines end at the right margin wherever they started, so the first one has half the room.
        EXPECT_LE(lines[i].right, right + kTolerance) << "line " << i;
    }
    // The long print ended its line, so "after" stands alone.
    EXPECT_EQ(lines.back().words, QStringList{QStringLiteral("after")});
}

TEST_F(PdfPrintingTest, APdfFileThatCannotBeWrittenIsAPrintError) {
    try {
        // The folder "missing" does not exist, so the file cannot be created. The error comes on
        // opening, before anything is printed.
        platform::openPdfDocument(m_folder.filePath(QStringLiteral("missing/note.pdf")),
                                  QStringLiteral("Note"));
        // FAIL records the failure and returns. It throws nothing that the handler below could
        // catch.
        FAIL() << "no PrintError";
    } catch (const PrintError& error) {
        EXPECT_EQ(error.description(), text(platform::kPdfNotWrittenText));
    }
}

// While a RecordingPrinter exists, openPrintDocument hands its documents to it. The inner block
// ends it, so that the last part can show where documents go without one.
TEST(PrintDocumentOpenerTest, ARecordingPrinterTakesTheDocumentsUntilItEnds) {
    test_support::usePrivatePrintSystem();
    {
        test_support::RecordingPrinter printer;
        // Documents are counted from 0, so this makes the second one fail when it ends.
        printer.failEnding(1, QStringLiteral("Out of paper."));
        auto first = platform::openPrintDocument(QStringLiteral("First"));
        first->setCurrentX(300);
        first->printLine(QStringLiteral("Title\r"));
        first->printLine(QStringLiteral("Text"));
        first->endDocument();
        auto second = platform::openPrintDocument(QStringLiteral("Second"));
        EXPECT_THROW(second->endDocument(), PrintError);

        ASSERT_EQ(printer.documents().size(), 2u);
        const auto& document = printer.documents()[0];
        EXPECT_EQ(document.jobName, QStringLiteral("First"));
        ASSERT_EQ(document.lines.size(), 2u);
        EXPECT_EQ(document.lines[0].x, 300);
        EXPECT_EQ(document.lines[0].text, QStringLiteral("Title\r"));
        // The position of 300 held for one line. The next starts at 0 again.
        EXPECT_EQ(document.lines[1].x, 0);
        EXPECT_TRUE(document.sent);
        // The document that failed is still on record, but not as sent.
        EXPECT_FALSE(printer.documents()[1].sent);
    }
    // Without it, documents go to the print system, which has no printer here.
    try {
        // Fails on any machine, whatever printers it has, because the private print system was
        // chosen at the start of the test.
        platform::openPrintDocument(QStringLiteral("Third"));
        FAIL() << "no PrintError";
    } catch (const PrintError& error) {
        EXPECT_EQ(error.description(), text(platform::kNoDefaultPrinterText));
    }
}

// Through the real print system: a private CUPS scheduler whose default printer
// writes each job as a PDF file.
class DefaultPrinterTest : public testing::Test {
protected:
    // This alone sets up no printer. A test that needs one makes a CupsRig of its own.
    static void SetUpTestSuite() { test_support::usePrivatePrintSystem(); }
};

TEST_F(DefaultPrinterTest, EachDocumentIsAJobOfTheDefaultPrinterUnderItsName) {
    test_support::CupsRig cups;
    // Added first and not as the default, so a document sent to the first printer found would go
    // to the wrong one.
    cups.addPdfPrinter(QStringLiteral("Other"), false);
    cups.addPdfPrinter(QStringLiteral("Office"), true);
    const QStringList titles{QStringLiteral("Groceries"), QStringLiteral("Garden plans")};
    for (const QString& title : titles) {
        auto document = platform::openPrintDocument(title);
        const int width = document->textWidth(title);
        document->setCurrentX(document->printableWidth() / 2 - int(std::lround(width / 2.0)));
        document->printLine(title + u'\r');
        // One print that makes two lines. With the title above it, each document has three.
        document->printLine(QStringLiteral("Bread and milk\r\nfor ") + title);
        document->endDocument();
    }

    // The scheduler works through the jobs in its own time after endDocument returns, so the files
    // have to be waited for.
    const QStringList pdfs = cups.waitForPdfs(2);
    ASSERT_EQ(pdfs.size(), 2);
    using Job = test_support::CupsRig::Job;
    // Jobs are listed in the order their documents ended, each with its printer and the document's
    // name.
    EXPECT_EQ(cups.jobs(), (std::vector<Job>{{QStringLiteral("Office"), titles[0]},
                                             {QStringLiteral("Office"), titles[1]}}));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(titles[i].toStdString());
        const PdfText pdf = test_support::readPdfText(pdfs[i]);
        const std::vector<PrintedLine> lines = linesOf(pdf);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0].words.join(u' '), titles[i]);
        EXPECT_NEAR((lines[0].left + lines[0].right) / 2, pdf.pages[0].width() / 2, kTolerance);
        EXPECT_EQ(lines[1].words.join(u' '), QStringLiteral("Bread and milk"));
        EXPECT_EQ(lines[2].words.join(u' '), QStringLiteral("for ") + titles[i]);
        // Compared with each other and not with kMargin: the line feed has to bring the text back
        // to where the line above began.
        EXPECT_NEAR(lines[1].left, lines[2].left, kTolerance);
    }
}

// With QueueRejectsJobs the scheduler still runs and its queue turns the job down. With
// SchedulerStopped there is nothing left to talk to.
enum class Refusal { QueueRejectsJobs, SchedulerStopped };

struct RefusalCase {
    const char* name;
    Refusal refusal;
    // What the description says after kPrinterRefusedText.
    const char* reason;
};

void PrintTo(const RefusalCase& param, std::ostream* out) {
    *out << param.name;
}

// The suite setup comes from DefaultPrinterTest and the case from WithParamInterface.
class RefusedDocumentTest : public DefaultPrinterTest,
                            public testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedDocumentTest, EndingADocumentThePrintSystemRefusesIsAPrintError) {
    // An optional, so that the test can destroy the scheduler while the document is still open.
    std::optional<test_support::CupsRig> cups;
    cups.emplace();
    cups->addPdfPrinter(QStringLiteral("Office"), true);
    // Opened while the printer still takes jobs, so opening succeeds. The refusal is set up
    // afterwards and comes to light in endDocument.
    auto document = platform::openPrintDocument(QStringLiteral("Groceries"));
    document->printLine(QStringLiteral("Bread"));
    if (GetParam().refusal == Refusal::QueueRejectsJobs)
        cups->rejectJobs(QStringLiteral("Office"));
    else
        cups.reset();

    try {
        document->endDocument();
        FAIL() << "no PrintError";
    } catch (const PrintError& error) {
        EXPECT_TRUE(error.description().startsWith(text(platform::kPrinterRefusedText)))
            << error.description().toStdString();
        // Looks for a part of the text, as the rest of the reason can be in CUPS's own words.
        EXPECT_TRUE(error.description().contains(QString::fromUtf8(GetParam().reason)))
            << error.description().toStdString();
    }
    // After SchedulerStopped there is no scheduler left to ask for its jobs.
    if (cups) {
        EXPECT_TRUE(cups->jobs().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Refusals, RefusedDocumentTest,
                         // CUPS's own reason for a queue that refuses jobs names the queue.
                         testing::Values(RefusalCase{"QueueRejectsJobs", Refusal::QueueRejectsJobs,
                                                     "\"Office\""},
                                         RefusalCase{"SchedulerStopped", Refusal::SchedulerStopped,
                                                     platform::kPrintSystemUnavailableText}),
                         caseName<RefusalCase>);

// Two ways to lack a default printer: no scheduler at all, or one whose printer is not marked as
// the default.
enum class NoDefault { NoPrintSystem, PrintersButNoDefault };

struct NoDefaultCase {
    const char* name;
    NoDefault setting;
};

void PrintTo(const NoDefaultCase& param, std::ostream* out) {
    *out << param.name;
}

class NoDefaultPrinterTest : public DefaultPrinterTest,
                             public testing::WithParamInterface<NoDefaultCase> {};

TEST_P(NoDefaultPrinterTest, OpeningADocumentWithoutADefaultPrinterIsAPrintError) {
    // Stays empty for NoPrintSystem, so no scheduler is started in that case.
    std::optional<test_support::CupsRig> cups;
    if (GetParam().setting == NoDefault::PrintersButNoDefault) {
        cups.emplace();
        // The false leaves the printer without the default mark. A lone printer is not taken as
        // the default for want of another.
        cups->addPdfPrinter(QStringLiteral("Office"), false);
    }
    try {
        // Here opening already throws, unlike a refused job, which fails on ending.
        platform::openPrintDocument(QStringLiteral("Groceries"));
        FAIL() << "no PrintError";
    } catch (const PrintError& error) {
        // Both settings give the same text, so the description does not tell them apart.
        EXPECT_EQ(error.description(), text(platform::kNoDefaultPrinterText));
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, NoDefaultPrinterTest,
                         testing::Values(NoDefaultCase{"NoPrintSystem", NoDefault::NoPrintSystem},
                                         NoDefaultCase{"PrintersButNoDefault",
                                                       NoDefault::PrintersButNoDefault}),
                         caseName<NoDefaultCase>);

} // namespace
