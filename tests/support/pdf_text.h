#pragma once

#include <QSizeF>
#include <QString>

#include <vector>

namespace test_support {

// A word of a PDF file as poppler's pdftotext finds it, with its box in points
// from the page's top left corner.
struct PdfWord {
    int page; // 0 for the first
    double xMin;
    double yMin;
    double xMax;
    double yMax;
    QString text;
};

struct PdfText {
    std::vector<QSizeF> pages;  // each page's size in points
    std::vector<PdfWord> words; // in reading order, page by page
};

// The words of a PDF file, from `pdftotext -bbox`; throws std::runtime_error
// when the file cannot be read.
PdfText readPdfText(const QString& pdfPath);

// The number of pages `pdfinfo` reports; throws std::runtime_error when it
// reports none.
int pdfPageCount(const QString& pdfPath);

} // namespace test_support
