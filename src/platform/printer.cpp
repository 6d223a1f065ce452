#include "printer.h"

#include "painted_document.h"

#include <QFileInfo>
#include <QLibrary>
#include <QPageLayout>
#include <QPrinterInfo>

#include <utility>

namespace platform {

namespace {

constexpr double kMarginMillimetres = 20;

PrintDocumentOpener& opener() {
    static PrintDocumentOpener current;
    return current;
}

QString text(const char* description) {
    return QString::fromUtf8(description);
}

void setUpPage(QPrinter& printer, const QString& jobName) {
    printer.setDocName(jobName);
    printer.setFullPage(false);
    printer.setPageMargins(
        QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
        QPageLayout::Millimeter);
}

// Qt's print engine hands the finished document to CUPS inside QPainter::end()
// and drops CUPS's answer, so a queue that refuses jobs, or a scheduler that has
// gone, goes unnoticed. The answer is still CUPS's last status on this thread
// (in the library Qt's print support loaded), and it is read from there.
// Statuses from 0x0400 on are errors. The scheduler's own refusals come with a
// reason worth showing; a scheduler that cannot be reached, or fails inside,
// comes with a system error text that would tell the user nothing.
void throwWhenCupsRefused() {
    using LastError = int (*)();
    using LastErrorString = const char* (*)();
    static const auto lastError =
        reinterpret_cast<LastError>(QLibrary::resolve(QStringLiteral("cups"), 2, "cupsLastError"));
    static const auto lastErrorString = reinterpret_cast<LastErrorString>(
        QLibrary::resolve(QStringLiteral("cups"), 2, "cupsLastErrorString"));
    constexpr int kFirstErrorStatus = 0x0400;
    constexpr int kInternalError = 0x0500;
    constexpr int kServiceUnavailable = 0x0503;
    if (!lastError)
        return;
    const int status = lastError();
    if (status < kFirstErrorStatus)
        return;
    QString reason;
    if (status == kInternalError || status == kServiceUnavailable)
        reason = text(kPrintSystemUnavailableText);
    else if (lastErrorString)
        reason = QString::fromUtf8(lastErrorString());
    QString description = text(kPrinterRefusedText);
    if (!reason.isEmpty())
        description += u' ' + reason;
    throw PrintError(description);
}

std::unique_ptr<PrintDocument> openDefaultPrinterDocument(const QString& jobName) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        throw PrintError(text(kNoDefaultPrinterText));
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    // Without a usable printer QPrinter quietly turns into a PDF writer.
    if (!printer->isValid() || printer->outputFormat() != QPrinter::NativeFormat)
        throw PrintError(text(kPrinterNotOpenedText));
    setUpPage(*printer, jobName);
    auto document = std::make_unique<PaintedDocument>(std::move(printer), text(kPrinterRefusedText),
                                                      throwWhenCupsRefused);
    if (!document->begin())
        throw PrintError(text(kPrinterNotOpenedText));
    return document;
}

} // namespace

std::unique_ptr<PrintDocument> openPrintDocument(const QString& jobName) {
    if (opener())
        return opener()(jobName);
    return openDefaultPrinterDocument(jobName);
}

std::unique_ptr<PrintDocument> openPdfDocument(const QString& pdfPath, const QString& jobName) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdfPath);
    setUpPage(*printer, jobName);
    auto document =
        std::make_unique<PaintedDocument>(std::move(printer), text(kPdfNotWrittenText), [pdfPath] {
            if (QFileInfo(pdfPath).size() <= 0)
                throw PrintError(text(kPdfNotWrittenText));
        });
    if (!document->begin())
        throw PrintError(text(kPdfNotWrittenText));
    return document;
}

PrintDocumentOpener setPrintDocumentOpener(PrintDocumentOpener newOpener) {
    return std::exchange(opener(), std::move(newOpener));
}

} // namespace platform
