/*
 * Drives the Print command from the Control Center's note list and checks what reaches the
 * printer, which message boxes appear and which note windows stay open. The fixture stores three
 * notes in category 1 and opens the first, so a selection can mix open and closed notes. A
 * RecordingPrinter stands in for the real one from its construction, so it is made before the
 * command runs. Two tests go further down: one uses a CUPS rig without a default printer, the
 * other prints to a PDF and reads the words back.
 */
#include "notes_fixture.h"

#include "commands/command_map.h"
#include "control_center/control_center_window.h"
#include "notes/note_window.h"
#include "notes/open_note.h"
#include "platform/printer.h"
#include "platform/tab_strip.h"
#include "platform/text_box.h"
#include "support/control_center_controls.h"
#include "support/cups_rig.h"
#include "support/pdf_text.h"
#include "support/recording_printer.h"

#include <QListWidget>
#include <QRegularExpression>

using namespace test_support;

namespace NoteRecord = store::NoteRecord;
using test_support::RecordingPrinter;

namespace {

class PrintNotesTest : public NotesTest {
protected:
    void SetUp() override {
        NotesTest::SetUp();
        // The notes take numbers 0, 1 and 2 in the order they are added. Only note 0 is opened
        // below, so windowTitles() starts out as "Open one" alone.
        addNote(1, {.title = "Open one", .text = "first\r\nnote"});
        addNote(1, {.title = "Closed", .text = "second note"});
        addNote(1, {.title = "Third", .text = "third note"});
        categoryTabs(m_cc)->selectTab(1);
        OpenNote({1, 0});
        settle();
    }
    void selectAll() {
        for (int k = 0; k < noteList(m_cc)->count(); ++k)
            noteList(m_cc)->item(k)->setSelected(true);
    }
    QStringList windowTitles() const {
        QStringList titles;
        for (const NoteWindow* pad : pads())
            titles << pad->windowTitle();
        return titles;
    }
};

TEST_F(PrintNotesTest, EachNoteIsOneDocumentWithItsTitleCentredAboveItsText) {
    RecordingPrinter printer;
    noteList(m_cc)->item(0)->setSelected(true);
    noteList(m_cc)->item(1)->setSelected(true);
    runCommand(Command::Print);
    settle();

    // The size is asserted, not just expected, because the loop indexes documents 0 and 1.
    ASSERT_EQ(printer.documents().size(), 2u);
    struct Expected {
        QString title;
        QString text;
    };
    const Expected expected[] = {{"Open one", "first\r\nnote"}, {"Closed", "second note"}};
    for (std::size_t i = 0; i < 2; ++i) {
        const RecordingPrinter::Document& document = printer.documents()[i];
        EXPECT_EQ(document.jobName, expected[i].title);
        ASSERT_EQ(document.lines.size(), 2u);
        // Half the printable width less half the title's width.
        const int titleWidth = int(expected[i].title.size()) * RecordingPrinter::kCharacterWidth;
        // The titles have 8 and 6 characters, so the two documents need different x positions and
        // a fixed one would fail.
        EXPECT_EQ(document.lines[0].x, 4500 - titleWidth / 2);
        EXPECT_EQ(document.lines[0].text, expected[i].title + "\r");
        EXPECT_EQ(document.lines[1].x, 0);
        // The whole text arrives as one recorded line, with its own "\r\n" still inside it.
        EXPECT_EQ(document.lines[1].text, expected[i].text);
        EXPECT_TRUE(document.sent);
    }
    // Only the window that was open before is open after.
    EXPECT_EQ(windowTitles(), (QStringList{"Open one"}));
    // A note closed before it was printed stays closed at the next start.
    EXPECT_EQ(storedNoteAttribute({1, 1}, NoteRecord::PadOpen), 0);
    EXPECT_EQ(m_boxes.count(), 0);
}

// A note stored in UTF-8 prints its title and text as they read, closed or open.
TEST_F(PrintNotesTest, ANoteInAnyScriptPrintsAsItReads) {
    // The three bytes are the UTF-8 mark at the front of the stored title and text. The expected
    // values below leave it out, so it must not be printed.
    const QByteArray mark = "\xEF\xBB\xBF";
    const QByteArray title = "\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1";
    // The two four-byte sequences each become a surrogate pair in a QString, so this text also
    // covers characters that take two QChars.
    const QByteArray text = "\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD "
                            "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";
    // This becomes note 3, after the three from SetUp.
    addNote(1, {.title = mark + title, .text = mark + text});
    categoryTabs(m_cc)->selectTab(1);
    settle();
    // The closed pass has to come first, because the second pass opens the window and leaves it
    // open.
    for (const bool open : {false, true}) {
        SCOPED_TRACE(open ? "open" : "closed");
        if (open) {
            OpenNote({1, 3});
            settle();
        }
        // A new recorder for each pass, so documents() holds just that pass's one document.
        RecordingPrinter printer;
        noteList(m_cc)->clearSelection();
        noteList(m_cc)->item(3)->setSelected(true);
        runCommand(Command::Print);
        settle();
        ASSERT_EQ(printer.documents().size(), 1u);
        const RecordingPrinter::Document& document = printer.documents()[0];
        EXPECT_EQ(document.jobName, QString::fromUtf8(title));
        ASSERT_EQ(document.lines.size(), 2u);
        EXPECT_EQ(document.lines[0].text, QString::fromUtf8(title) + "\r");
        EXPECT_EQ(document.lines[1].text, QString::fromUtf8(text));
    }
}

TEST_F(PrintNotesTest, FailureStopsTheCommandAndIsToldTwice) {
    RecordingPrinter printer;
    // The index counts from 0: the first document ends well and the second is refused.
    printer.failEnding(1, platform::kPrinterRefusedText);
    selectAll();
    runCommand(Command::Print);
    settle();

    // The first note went out, the second failed, the third was not tried.
    EXPECT_EQ(printer.openings(), 2);
    EXPECT_TRUE(printer.documents()[0].sent);
    EXPECT_FALSE(printer.documents()[1].sent);
    // One failure gives two boxes in this order: the printer's own message, then the command's
    // general one.
    ASSERT_EQ(m_boxes.count(), 2);
    EXPECT_EQ(m_boxes.shown()[0].text, platform::kPrinterRefusedText);
    EXPECT_EQ(m_boxes.shown()[0].title, "Dederuv");
    EXPECT_EQ(m_boxes.shown()[0].buttons, platform::Buttons::Ok);
    EXPECT_EQ(m_boxes.shown()[1].text,
              "Dederuv tried to print but could not. Please try againg later.");
    EXPECT_EQ(m_boxes.shown()[1].title, "Error Printing Dederuv");
    EXPECT_EQ(m_boxes.shown()[1].icon, platform::Icon::Exclamation);
    // The window opened to print the failed note stays open.
    EXPECT_EQ(windowTitles(), (QStringList{"Open one", "Closed"}));
}

TEST_F(PrintNotesTest, NoPrinterIsToldAndCancelIsNot) {
    // A print system of this test's own, with a printer but none set as the default.
    test_support::usePrivatePrintSystem();
    {
        // The inner block ends the rig's life before the second half of the test makes its
        // RecordingPrinter.
        test_support::CupsRig cups;
        cups.addPdfPrinter("Office", false);
        selectAll();
        runCommand(Command::Print);
        settle();
        ASSERT_EQ(m_boxes.count(), 2);
        EXPECT_EQ(m_boxes.shown()[0].text, platform::kNoDefaultPrinterText);
        EXPECT_EQ(m_boxes.shown()[1].title, "Error Printing Dederuv");
        EXPECT_TRUE(cups.jobs().empty());
        // The note opened to be printed stays, and the command went no further.
        EXPECT_EQ(windowTitles(), (QStringList{"Open one"}));
    }
    // Drops the two boxes of the first half, so that the count of 0 below speaks for the cancelled
    // print alone.
    m_boxes.clear();
    RecordingPrinter printer;
    // Here the opening itself fails, with the text of a cancel. Unlike the refusals above, it must
    // show no box, but it still ends the command: three notes are selected and one opening is
    // counted.
    printer.failOpening(0, "Cancel was selected.");
    selectAll();
    runCommand(Command::Print);
    EXPECT_EQ(m_boxes.count(), 0);
    EXPECT_EQ(printer.openings(), 1) << "the command stops at the cancelled note";
}

TEST_F(PrintNotesTest, LongNotePrintsWholeOnSeveralPages) {
    // Long lines of numbered words, with a word longer than a line in the middle.
    QString text;
    int words = 0;
    // The total stays within the limit asserted below. The last word starts at 28999 characters at
    // the latest and adds at most 6, the line break adds 2 and the long word 900, which makes
    // 29907.
    while (text.size() < 29000) {
        for (int i = 0; i < 40 && text.size() < 29000; ++i)
            text += QString("w%1 ").arg(words++);
        text += "\r\n";
    }
    text += QString(900, 'x');
    ASSERT_LE(text.size(), 30000);
    NoteWindow* pad = pads().first();
    pad->textBox->setText(text);

    const QString pdf = path("printed.pdf");
    // The opener is swapped for the whole program, and the lambda holds `pdf` by reference. The
    // previous one is put back straight after the command and before the assertions, since a
    // failing ASSERT leaves the test at once and would skip the restoring.
    const platform::PrintDocumentOpener previous = platform::setPrintDocumentOpener(
        [&pdf](const QString& jobName) { return platform::openPdfDocument(pdf, jobName); });
    noteList(m_cc)->item(0)->setSelected(true);
    runCommand(Command::Print);
    platform::setPrintDocumentOpener(previous);
    ASSERT_EQ(m_boxes.count(), 0);

    EXPECT_GT(test_support::pdfPageCount(pdf), 3);
    const test_support::PdfText printed = test_support::readPdfText(pdf);
    ASSERT_FALSE(printed.words.empty());
    // The first word comes from the title "Open one". Its two words match neither branch of the
    // loop below, so they do not disturb the count.
    EXPECT_EQ(printed.words.front().text, "Open");
    // Every numbered word is there, in order, and the long word whole.
    int next = 0;
    // A word wider than the line is broken over several lines and comes back from the PDF in
    // pieces, which are joined here.
    QString longWord;
    for (const test_support::PdfWord& word : printed.words) {
        // `next` moves on only when exactly the awaited word turns up. If w7 were missing or came
        // late, the count would stick at 7 or fall short, and the comparison with `words` would
        // fail.
        if (word.text == QString("w%1").arg(next))
            ++next;
        else if (word.text.startsWith('x'))
            longWord += word.text;
        EXPECT_LE(word.xMax, printed.pages[std::size_t(word.page)].width())
            << word.text.toStdString() << " runs off the page";
    }
    EXPECT_EQ(next, words);
    EXPECT_EQ(longWord, QString(900, 'x'));
}

} // namespace
