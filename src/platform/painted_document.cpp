/*
 * Lays text out line by line and paints it down the pages of a QPrinter, taking twips from callers
 * and working in device units. begin() must succeed before printing starts, and endDocument()
 * finishes the job and reports failures. printLine splits its text into paragraphs, printParagraph
 * wraps each of them, and placeLine moves m_y down and turns the page. m_x holds the start of the
 * next print and falls back to the left margin after it.
 */
#include "painted_document.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace {

constexpr double kPointSize = 10;
constexpr double kTwipsPerInch = 1440;
constexpr int kSpacesPerTab = 8;

// QTextLayout takes tab stops in the screen's units and scales them by the
// device's resolution over the screen's (Qt's default DPI: the primary screen's
// logical DPI, rounded).
double layoutScale(const QPaintDevice& device) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double screenDpi = screen ? std::round(screen->logicalDotsPerInchY()) : 100;
    return device.logicalDpiY() / screenDpi;
}

} // namespace

QStringList printedLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    // A final CR is cut off here, so "a\r" gives one line, while "a\n" gives "a" and an empty
    // line.
    const qsizetype end = text.endsWith(u'\r') ? text.size() - 1 : text.size();
    for (qsizetype i = 0; i < end; ++i) {
        const QChar c = text[i];
        if (c != u'\n' && c != u'\r')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < end && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // Runs even when nothing is left, so an empty text gives one empty line and still moves the
    // print down.
    lines.append(text.mid(start, end - start));
    return lines;
}

PaintedDocument::PaintedDocument(std::unique_ptr<QPrinter> printer, QString endFailure,
                                 std::function<void()> afterEnd)
    : m_printer(std::move(printer)), m_endFailure(std::move(endFailure)),
      m_afterEnd(std::move(afterEnd)), m_font(QGuiApplication::font()) {
    m_font.setPointSizeF(kPointSize);
    m_dpi = m_printer->resolution();
    m_pageWidth = m_printer->width();
    m_pageHeight = m_printer->height();
    const QFontMetricsF metrics(m_font, m_printer.get());
    m_lineSpacing = metrics.lineSpacing();
    m_option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Divided by the factor QTextLayout multiplies by again: at 1200 dpi with a 96 dpi screen that
    // is 12.5, so 800 device units are set as 64.
    m_option.setTabStopDistance(kSpacesPerTab * metrics.horizontalAdvance(u' ') /
                                layoutScale(*m_printer));
}

PaintedDocument::~PaintedDocument() {
    // m_afterEnd is not run here: it can throw, and an exception must not leave a destructor.
    if (m_painter.isActive())
        m_painter.end();
}

bool PaintedDocument::begin() {
    if (!m_painter.begin(m_printer.get()))
        return false;
    m_painter.setFont(m_font);
    return true;
}

double PaintedDocument::toDevice(int twips) const {
    return twips * m_dpi / kTwipsPerInch;
}

int PaintedDocument::toTwips(double deviceUnits) const {
    return static_cast<int>(std::lround(deviceUnits * kTwipsPerInch / m_dpi));
}

int PaintedDocument::printableWidth() const {
    return toTwips(m_pageWidth);
}

int PaintedDocument::textWidth(const QString& text) const {
    return toTwips(QFontMetricsF(m_font, m_printer.get()).horizontalAdvance(text));
}

void PaintedDocument::setCurrentX(int twips) {
    // Held within the page, so that the width left for the first line in printParagraph cannot
    // fall below zero.
    m_x = std::clamp(toDevice(twips), 0.0, m_pageWidth);
}

void PaintedDocument::printLine(const QString& text) {
    double x = m_x;
    for (const QString& line : printedLines(text)) {
        printParagraph(line, x);
        x = 0;
    }
    m_x = 0;
}

void PaintedDocument::printParagraph(const QString& text, double firstX) {
    if (text.isEmpty()) {
        placeLine(m_lineSpacing);
        return;
    }
    QTextLayout layout(text, m_font, m_printer.get());
    layout.setTextOption(m_option);
    layout.beginLayout();
    // Only the first line starts at the print position; the rest start at the
    // left margin and have the whole width.
    double x = firstX;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(m_pageWidth - x);
        line.setPosition(QPointF(x, 0));
        x = 0;
    }
    layout.endLayout();
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        // Every line was laid out at y 0, so placeLine's result is its place on the page. It is
        // worked out before the drawing, as it may start a new page.
        line.draw(&m_painter, QPointF(0, placeLine(line.height())));
    }
}

double PaintedDocument::placeLine(double height) {
    // On a page 1000 units high, a line of 48 at 960 would reach 1008 and goes to the next page.
    // At the top no page is turned, or a line taller than the page would leave a blank one before
    // it.
    if (m_y > 0 && m_y + height > m_pageHeight) {
        m_printer->newPage();
        m_y = 0;
    }
    const double top = m_y;
    m_y += height;
    return top;
}

void PaintedDocument::endDocument() {
    // A second call, or one without a successful begin(), does nothing.
    if (!m_painter.isActive())
        return;
    const bool ended = m_painter.end();
    if (!ended || m_printer->printerState() == QPrinter::Error ||
        m_printer->printerState() == QPrinter::Aborted)
        throw PrintError(m_endFailure);
    if (m_afterEnd)
        m_afterEnd();
}

} // namespace platform
