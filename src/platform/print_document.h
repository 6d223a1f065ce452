#pragma once

#include <QString>

#include <stdexcept>

namespace platform {

// A print failure; description() is the text shown to the user.
class PrintError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
    explicit PrintError(const QString& description);
    QString description() const;
};

// One print document: the few operations printing a note needs. Pages have the
// printer's paper with margins of 20 mm; text is in the application's font at
// 10 points.
class PrintDocument {
public:
    virtual ~PrintDocument() = default;
    virtual int printableWidth() const = 0;               // twips (1440 per inch)
    virtual int textWidth(const QString& text) const = 0; // twips, in the document's current font
    virtual void setCurrentX(int twips) = 0; // horizontal print position for the next print
    // Prints text from the current position; lines that are too long wrap at the printable width
    // (at word boundaries, or anywhere in a word longer than a line), CR LF / LF breaks start new
    // lines, and text past the foot of a page continues on a new page. Then ends the line: the next
    // print starts at the left margin on the next line. A lone CR breaks a line too, except as the
    // last character, where it does nothing (the line ends there anyway). Tab stops are every eight
    // spaces' width from the left margin.
    virtual void printLine(const QString& text) = 0;
    // Ends the document and sends it; throws PrintError when the print system refuses it. A
    // document dropped without this is ended and sent all the same, with no report.
    virtual void endDocument() = 0;
};

} // namespace platform
