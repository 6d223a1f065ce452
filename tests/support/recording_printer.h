#pragma once

#include "platform/printer.h"

#include <QString>

#include <deque>
#include <map>
#include <memory>

namespace test_support {

// While it lives, print documents are not printed: openPrintDocument() gives a
// document that records what is printed in it. Its font is a fixed 100 twips a
// character on a printable width of 9000 twips, so a test can tell where text
// goes. Openings and ends can be made to fail.
class RecordingPrinter {
public:
    static constexpr int kPrintableWidth = 9000;
    static constexpr int kCharacterWidth = 100;

    // One printLine(), with the print position it started from.
    struct Line {
        int x;
        QString text;
    };
    struct Document {
        QString jobName;
        std::deque<Line> lines;
        // endDocument() was called and did not fail: the document was sent.
        bool sent = false;
    };

    RecordingPrinter();
    ~RecordingPrinter();
    RecordingPrinter(const RecordingPrinter&) = delete;
    RecordingPrinter& operator=(const RecordingPrinter&) = delete;

    // Opening number `number` (0 for the first while this recorder lives; failed
    // openings count too) throws PrintError with the description.
    void failOpening(int number, const QString& description);
    // Ending the document of that opening throws PrintError with the description.
    void failEnding(int number, const QString& description);

    // Every document opened, in order; one whose opening failed is not here.
    const std::deque<Document>& documents() const { return m_documents; }
    int openings() const { return m_openings; }

private:
    std::unique_ptr<platform::PrintDocument> open(const QString& jobName);

    std::deque<Document> m_documents;
    std::map<int, QString> m_openFailures;
    std::map<int, QString> m_endFailures;
    int m_openings = 0;
    platform::PrintDocumentOpener m_previous;
};

} // namespace test_support
