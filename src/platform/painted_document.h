#pragma once

#include "platform/print_document.h"

#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <QStringList>
#include <QTextOption>

#include <functional>
#include <memory>

namespace platform {

// A print document painted on a QPrinter, whatever its output (a print queue or a
// PDF file): text laid out with QTextLayout, line by line, down the pages.
class PaintedDocument : public PrintDocument {
public:
    // endFailure describes a document the painter could not end; afterEnd runs
    // once the painter has ended it and throws PrintError when the output reports
    // a failure that QPainter does not.
    PaintedDocument(std::unique_ptr<QPrinter> printer, QString endFailure,
                    std::function<void()> afterEnd);
    ~PaintedDocument() override;

    // Starts painting; false when the printer cannot be opened.
    bool begin();

    int printableWidth() const override;
    int textWidth(const QString& text) const override;
    void setCurrentX(int twips) override;
    void printLine(const QString& text) override;
    void endDocument() override;

private:
    double toDevice(int twips) const;
    int toTwips(double deviceUnits) const;
    void printParagraph(const QString& text, double firstX);
    // Moves down by one line of the given height, onto a new page when it would
    // pass the foot of this one; returns where the line's top goes.
    double placeLine(double height);

    std::unique_ptr<QPrinter> m_printer;
    QString m_endFailure;
    std::function<void()> m_afterEnd;
    QPainter m_painter;
    QFont m_font;
    QTextOption m_option;
    double m_dpi = 0;
    double m_pageWidth = 0;
    double m_pageHeight = 0;
    double m_lineSpacing = 0;
    double m_x = 0;
    double m_y = 0;
};

// The lines of a text given to printLine: CR LF, LF and a lone CR each end one,
// except a CR that is the text's last character.
QStringList printedLines(const QString& text);

} // namespace platform
