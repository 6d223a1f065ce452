#include "text_box.h"

#include <cstring>

#include "crlf_text.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>

#include <algorithm>
#include <limits>

namespace platform {

namespace {

// The text a key press types, as the text editors decide it; empty for keys that
// type nothing.
QString typedText(const QKeyEvent* event) {
    const QString text = event->text();
    if (!text.isEmpty() && (text.at(0).isPrint() || text.at(0) == u'\t'))
        return text;
    return {};
}

int toInt(qsizetype value) {
    return static_cast<int>(std::clamp<qsizetype>(value, 0, std::numeric_limits<int>::max()));
}

} // namespace

// --- MultiLineTextBox ---------------------------------------------------------------

MultiLineTextBox::MultiLineTextBox(QWidget* parent) : QPlainTextEdit(parent) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    connect(document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        if (!m_settingText && (removed != 0 || added != 0))
            emit changed();
    });
}

QString MultiLineTextBox::text() const {
    // The auto-save reads every marked note's text, up to 30000 characters each;
    // QString's own replace finds the few line breaks far faster than a loop here.
    QString raw = document()->toRawText();
    // Shift+Enter breaks a line without a new paragraph; both are a line break here.
    if (raw.contains(QChar::LineSeparator))
        raw.replace(QChar::LineSeparator, QChar::ParagraphSeparator);
    if (raw.contains(QChar::ParagraphSeparator))
        raw.replace(QChar(QChar::ParagraphSeparator), QStringLiteral("\r\n"));
    return raw;
}

std::string MultiLineTextBox::textUtf8() const {
    // The document separates lines with U+2029 (or U+2028 after Shift+Enter), three
    // bytes in UTF-8 each; CR LF is shorter, so the bytes are rewritten in place.
    QByteArray utf8 = document()->toRawText().toUtf8();
    std::string out(utf8.constData(), std::size_t(utf8.size()));
    char* const begin = out.data();
    const char* const end = begin + out.size();
    char* write = begin;
    const char* read = begin;
    while (read < end) {
        const auto* lead =
            static_cast<const char*>(std::memchr(read, '\xE2', std::size_t(end - read)));
        const char* stop = lead ? lead : end;
        if (write != read)
            std::memmove(write, read, std::size_t(stop - read));
        write += stop - read;
        read = stop;
        if (!lead)
            break;
        if (end - lead >= 3 && lead[1] == '\x80' && (lead[2] == '\xA9' || lead[2] == '\xA8')) {
            *write++ = '\r';
            *write++ = '\n';
            read = lead + 3;
        } else {
            *write++ = *read++;
        }
    }
    out.resize(std::size_t(write - begin));
    return out;
}

void MultiLineTextBox::setText(const QString& text) {
    m_settingText = true;
    setPlainText(toLf(text));
    m_settingText = false;
    emit changed();
}

int MultiLineTextBox::textLength() const {
    // Each block but the last ends in one separator, which the CR LF form writes
    // as two characters; characterCount() counts one more separator after the last.
    const QTextDocument* doc = document();
    return doc->characterCount() - 1 + doc->blockCount() - 1;
}

int MultiLineTextBox::toCrlfPosition(int documentPosition) const {
    return documentPosition + document()->findBlock(documentPosition).blockNumber();
}

int MultiLineTextBox::toDocumentPosition(int crlfPosition) const {
    // The block that holds the position: the last whose CR LF start is not after it.
    const QTextDocument* doc = document();
    int low = 0;
    int high = doc->blockCount() - 1;
    while (low < high) {
        const int mid = (low + high + 1) / 2;
        if (doc->findBlockByNumber(mid).position() + mid <= crlfPosition)
            low = mid;
        else
            high = mid - 1;
    }
    const QTextBlock block = doc->findBlockByNumber(low);
    const int offset = std::clamp(crlfPosition - (block.position() + low), 0, block.length() - 1);
    return block.position() + offset;
}

int MultiLineTextBox::selStart() const {
    return toCrlfPosition(textCursor().selectionStart());
}

void MultiLineTextBox::setSelStart(int position) {
    QTextCursor cursor = textCursor();
    cursor.setPosition(toDocumentPosition(position));
    setTextCursor(cursor);
}

int MultiLineTextBox::selLength() const {
    const QTextCursor cursor = textCursor();
    return toCrlfPosition(cursor.selectionEnd()) - toCrlfPosition(cursor.selectionStart());
}

void MultiLineTextBox::setSelLength(int length) {
    const int start = selStart();
    QTextCursor cursor = textCursor();
    cursor.setPosition(toDocumentPosition(start));
    cursor.setPosition(toDocumentPosition(start + std::max(0, length)), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

qsizetype MultiLineTextBox::room() const {
    if (m_maxLength <= 0)
        return std::numeric_limits<qsizetype>::max();
    return qsizetype{m_maxLength} - (textLength() - selLength());
}

void MultiLineTextBox::keyPressEvent(QKeyEvent* event) {
    const bool lineBreak = event->matches(QKeySequence::InsertParagraphSeparator) ||
                           event->matches(QKeySequence::InsertLineSeparator);
    const qsizetype typed = lineBreak ? 2 : typedText(event).size();
    if (typed > 0 && typed > room()) {
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::InsertLineSeparator)) {
        // A soft line break would not be a CR LF in the text: make it a real one.
        QKeyEvent plain(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QPlainTextEdit::keyPressEvent(&plain);
        event->setAccepted(plain.isAccepted());
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void MultiLineTextBox::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = toLf(event->commitString());
    const QString fitting = cutToCrlfLength(commit, room());
    if (fitting == event->commitString()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent cut(event->preeditString(), event->attributes());
    cut.setCommitString(fitting, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&cut);
    event->setAccepted(cut.isAccepted());
}

bool MultiLineTextBox::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasText();
}

void MultiLineTextBox::insertFromMimeData(const QMimeData* source) {
    if (!source->hasText())
        return;
    // Like a classic text box, a paste that is too long inserts what fits.
    const QString fitting = cutToCrlfLength(toLf(source->text()), room());
    if (fitting.isEmpty())
        return;
    QTextCursor cursor = textCursor();
    cursor.insertText(fitting);
    setTextCursor(cursor);
    ensureCursorVisible();
}

// --- SingleLineTextBox --------------------------------------------------------------

// Cuts whatever the user inserts (typing, pasting, dropping, input methods) to the
// box's maximum. It sees only the text before and after an edit, so it takes the
// edit to be what lies between the part both share at the start and the part
// after the caret.
class SingleLineTextBox::LengthGuard : public QValidator {
public:
    explicit LengthGuard(SingleLineTextBox* box) : QValidator(box), m_box(box) {}

    State validate(QString& input, int& pos) const override {
        const int maximum = m_box->m_maxLength;
        const QString& before = m_box->m_lastText;
        if (m_box->m_settingText || maximum <= 0 || input.size() <= maximum ||
            input.size() <= before.size())
            return Acceptable;

        qsizetype suffix = std::min<qsizetype>(input.size() - pos, before.size());
        while (suffix > 0 && input.right(suffix) != before.right(suffix))
            --suffix;
        const qsizetype limit = std::min(before.size(), input.size()) - suffix;
        qsizetype prefix = 0;
        while (prefix < limit && input[prefix] == before[prefix])
            ++prefix;

        const qsizetype inserted = input.size() - suffix - prefix;
        const qsizetype room = std::max<qsizetype>(0, maximum - (input.size() - inserted));
        const qsizetype kept = std::min(room, inserted);
        input = input.left(prefix) + input.mid(prefix, kept) + input.right(suffix);
        pos = toInt(prefix + kept);
        return Acceptable;
    }

private:
    SingleLineTextBox* m_box;
};

SingleLineTextBox::SingleLineTextBox(QWidget* parent) : QLineEdit(parent) {
    // The line edit's own maximum would also cut text set by code.
    QLineEdit::setMaxLength(std::numeric_limits<int>::max());
    setValidator(new LengthGuard(this));
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_settingText || text == m_lastText)
            return;
        m_lastText = text;
        emit changed();
    });
}

void SingleLineTextBox::setText(const QString& text) {
    m_settingText = true;
    QLineEdit::setText(text);
    m_settingText = false;
    m_lastText = QLineEdit::text();
    setCursorPosition(0);
    emit changed();
}

int SingleLineTextBox::selStart() const {
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void SingleLineTextBox::setSelStart(int position) {
    setCursorPosition(std::clamp(position, 0, textLength()));
}

int SingleLineTextBox::selLength() const {
    return hasSelectedText() ? selectionLength() : 0;
}

void SingleLineTextBox::setSelLength(int length) {
    const int start = selStart();
    setSelection(start, std::clamp(length, 0, textLength() - start));
}

void SingleLineTextBox::keyPressEvent(QKeyEvent* event) {
    const qsizetype typed = typedText(event).size();
    if (m_maxLength > 0 && typed > 0 && textLength() - selLength() + typed > m_maxLength) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace platform
