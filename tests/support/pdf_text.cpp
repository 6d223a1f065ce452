/*
 * Reads PDF files through poppler's command line tools and parses what they print. Words and page
 * sizes come from the XML of pdftotext, taken in one forward pass in which a page element precedes
 * the words inside it. The page count comes from a line of pdfinfo's report. A tool that fails, or
 * output that cannot be parsed, ends in an exception rather than an empty result.
 */
#include "pdf_text.h"

#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <stdexcept>

namespace test_support {

namespace {

QByteArray runTool(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    // False after 60 seconds, and also when the tool is not installed and so cannot start. The
    // exit code means something only after a normal exit, so the status is checked first.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        throw std::runtime_error(tool.toStdString() +
                                 " failed: " + process.readAllStandardError().toStdString());
    return process.readAllStandardOutput();
}

// An attribute that is missing or not a number gives 0.
double number(const QXmlStreamAttributes& attributes, const char* name) {
    return attributes.value(QLatin1String(name)).toDouble();
}

} // namespace

PdfText readPdfText(const QString& pdfPath) {
    PdfText text;
    QXmlStreamReader xml(runTool(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")}));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // A copy, since readElementText below moves the reader on to the word's end tag.
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == QLatin1String("page")) {
            text.pages.emplace_back(number(attributes, "width"), number(attributes, "height"));
        } else if (xml.name() == QLatin1String("word")) {
            // The page being read is the last one added: after the second page element the size is
            // 2 and its words get page 1.
            const int page = static_cast<int>(text.pages.size()) - 1;
            text.words.push_back({page, number(attributes, "xMin"), number(attributes, "yMin"),
                                  number(attributes, "xMax"), number(attributes, "yMax"),
                                  xml.readElementText()});
        }
    }
    // atEnd() is true after a parse error as well, so the loop also stops at broken XML, and only
    // this check tells the two apart.
    if (xml.hasError())
        throw std::runtime_error("pdftotext gave no readable words: " +
                                 xml.errorString().toStdString());
    return text;
}

int pdfPageCount(const QString& pdfPath) {
    const QString info = QString::fromUtf8(runTool(QStringLiteral("pdfinfo"), {pdfPath}));
    // The multiline option lets ^ and $ match at each line of the report, so "Pages:   3" is found
    // between other lines and gives 3.
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"),
                                                             QRegularExpression::MultilineOption)
                                              .match(info);
    if (!match.hasMatch())
        throw std::runtime_error("pdfinfo names no page count: " + info.toStdString());
    return match.captured(1).toInt();
}

} // namespace test_support
