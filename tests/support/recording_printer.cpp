/*
 * Takes over the print document opener for the recorder's lifetime. Each request reaches open(),
 * which numbers it, throws if that number is set to fail, and otherwise adds a record and returns
 * a document that writes into it. That document refers to the recorder's own storage, so it must
 * not be used after the recorder is gone.
 */
#include "recording_printer.h"

#include <utility>

namespace test_support {

namespace {

class RecordedDocument : public platform::PrintDocument {
public:
    RecordedDocument(RecordingPrinter::Document& record, QString endFailure)
        : m_record(record), m_endFailure(std::move(endFailure)) {}

    int printableWidth() const override { return RecordingPrinter::kPrintableWidth; }
    int textWidth(const QString& text) const override {
        return static_cast<int>(text.size()) * RecordingPrinter::kCharacterWidth;
    }
    void setCurrentX(int twips) override { m_x = twips; }
    void printLine(const QString& text) override {
        // The position serves one line: after setCurrentX(500) the next line is recorded at 500
        // and the one after it at 0.
        m_record.lines.push_back({m_x, text});
        m_x = 0;
    }
    void endDocument() override {
        if (!m_endFailure.isEmpty())
            throw platform::PrintError(m_endFailure);
        m_record.sent = true;
    }

private:
    RecordingPrinter::Document& m_record;
    QString m_endFailure;
    int m_x = 0;
};

} // namespace

RecordingPrinter::RecordingPrinter()
    : m_previous(platform::setPrintDocumentOpener(
          [this](const QString& jobName) { return open(jobName); })) {}

RecordingPrinter::~RecordingPrinter() {
    platform::setPrintDocumentOpener(std::move(m_previous));
}

void RecordingPrinter::failOpening(int number, const QString& description) {
    m_openFailures[number] = description;
}

void RecordingPrinter::failEnding(int number, const QString& description) {
    m_endFailures[number] = description;
}

std::unique_ptr<platform::PrintDocument> RecordingPrinter::open(const QString& jobName) {
    // Counted before the failure check, so after failOpening(0, ...) a second try is number 1 and
    // succeeds.
    const int number = m_openings++;
    if (const auto failure = m_openFailures.find(number); failure != m_openFailures.end())
        throw platform::PrintError(failure->second);
    m_documents.push_back({jobName, {}, false});
    const auto endFailure = m_endFailures.find(number);
    // Adding at the back of a deque leaves references to its elements valid, so earlier documents
    // keep their records.
    return std::make_unique<RecordedDocument>(
        m_documents.back(), endFailure != m_endFailures.end() ? endFailure->second : QString());
}

} // namespace test_support
