#pragma once

#include "platform/print_document.h"

#include <QString>

#include <functional>
#include <memory>

namespace platform {

// The descriptions of the print failures this runtime reports.
inline constexpr char kNoDefaultPrinterText[] = "There is no default printer.";
inline constexpr char kPrinterNotOpenedText[] = "The printer could not be opened.";
inline constexpr char kPrinterRefusedText[] = "The printer refused the document.";
// Follows kPrinterRefusedText when the print system could not take the document at
// all; otherwise the print system's own reason, when it gives one, follows.
inline constexpr char kPrintSystemUnavailableText[] = "The print system is not available.";
inline constexpr char kPdfNotWrittenText[] = "The PDF file could not be written.";

// A new document on the system's default printer, named jobName; throws PrintError
// when there is no default printer or it cannot be opened. A test that has set an
// opener (below) gets that opener's document instead.
std::unique_ptr<PrintDocument> openPrintDocument(const QString& jobName);

// A document written to a PDF file instead (for tests and benchmarks); throws
// PrintError when the file cannot be written.
std::unique_ptr<PrintDocument> openPdfDocument(const QString& pdfPath, const QString& jobName);

// The seam: tests replace how documents are opened (a recording fake, or PDF files).
// Returns the one replaced; an empty one means the real default printer.
using PrintDocumentOpener = std::function<std::unique_ptr<PrintDocument>(const QString& jobName)>;
PrintDocumentOpener setPrintDocumentOpener(PrintDocumentOpener opener);

} // namespace platform
