#include "text_box.h"

#include "crlf_text.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>

#include <algorithm>
#include <limits>

namespace platform {

namespace {

// The text a key press types, as the text editors decide it; empty for keys that
// type nothing. Besides printable characters they take the invisible ones that
// right-to-left and joined text is typed with (a right-to-left mark, a zero-width
// joiner or non-joiner) and private-use characters, which count like any other.
QString typedText(const QKeyEvent* event) {
    const QString text = event->text();
    if (text.isEmpty())
        return {};
    // A character beyond the first 65536 (an emoji) comes as a surrogate pair.
    const char32_t first = text.size() > 1 && text.at(0).isHighSurrogate()
                               ? QChar::surrogateToUcs4(text.at(0), text.at(1))
                               : text.at(0).unicode();
    const QChar::Category category = QChar::category(first);
    if (QChar::isPrint(first) || first == U'\t' || category == QChar::Other_Format ||
        category == QChar::Other_PrivateUse)
        return text;
    return {};
}

int toInt(qsizetype value) {
    return static_cast<int>(std::clamp<qsizetype>(value, 0, std::numeric_limits<int>::max()));
}

// Qt's layout, wrapping at word boundaries with words too long for a line broken
// anywhere, measures a line's word to its end before it breaks the word: for each
// line of a word again, so a word of thousands of characters (a damaged file, a
// file of one character over and over) takes time with the square of its length.
// A text holding a word longer than this is wrapped anywhere instead, which breaks
// such a word the same way; its short words may then break at the edge too.
constexpr qsizetype kLongestWordWrappedWhole = 1000;

// Where a line may break as far as the choice above is concerned. Fewer than Qt
// allows, so a word counted here is never shorter than Qt's.
bool isWordBreak(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator ||
           c == QChar::LineSeparator;
}

bool holdsLongWord(QStringView text) {
    // A word that starts at `start` is long when the next kLongestWordWrappedWhole + 1
    // characters hold no break. Looking for the last break among them from their
    // end finds one after a few characters in ordinary text, and no word before it
    // can be long, so this reads a small part of the text.
    qsizetype start = 0;
    while (text.size() - start > kLongestWordWrappedWhole) {
        qsizetype at = start + kLongestWordWrappedWhole;
        while (at >= start && !isWordBreak(text[at]))
            --at;
        if (at < start)
            return true;
        start = at + 1;
    }
    return false;
}

// Whether the words that reach into text[from, to) hold a long one.
bool holdsLongWordAround(QStringView text, qsizetype from, qsizetype to) {
    from = std::clamp<qsizetype>(from, 0, text.size());
    to = std::clamp<qsizetype>(to, from, text.size());
    while (from > 0 && !isWordBreak(text[from - 1]))
        --from;
    while (to < text.size() && !isWordBreak(text[to]))
        ++to;
    return holdsLongWord(text.sliced(from, to - from));
}

QTextOption::WrapMode wrapModeFor(bool longWord) {
    return longWord ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
}

} // namespace

// --- TextBox ----------------------------------------------------------------------

qsizetype TextBox::room() const {
    if (m_maxLength <= 0)
        return std::numeric_limits<qsizetype>::max();
    return qsizetype{m_maxLength} - (textLength() - selLength());
}

// --- MultiLineTextBox ---------------------------------------------------------------

MultiLineTextBox::MultiLineTextBox(QWidget* parent) : QPlainTextEdit(parent) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    followDocument();
}

void MultiLineTextBox::followDocument() {
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int removed, int added) {
                // An input method's composition is laid out in its block without
                // being part of the text, and each step of it reports the block
                // as changed: only a change of the text is the user's.
                if (followDocumentChange(position, removed, added) && !m_settingText)
                    emit changed();
            });
}

bool MultiLineTextBox::followDocumentChange(int position, int removed, int added) {
    const QTextDocument* doc = document();
    // Without the separator every document has after its last block.
    const int length = doc->characterCount() - 1;
    // Larger changes (setting the text, pasting) are rare: taking the whole text
    // again costs one walk. Typing changes a character or two.
    constexpr int kLargestFollowedChange = 256;
    if (added > kLargestFollowedChange || position < 0 || position > m_documentText.size()) {
        QString text = doc->toRawText();
        const bool changed = text != m_documentText;
        m_documentText = std::move(text);
        followLongWords(0, m_documentText.size());
        return changed;
    }
    // The counts can take in the final separator, which the text leaves out.
    removed = std::clamp(removed, 0, int(m_documentText.size()) - position);
    added = std::clamp(added, 0, std::max(0, length - position));
    QString inserted(added, Qt::Uninitialized);
    for (int i = 0; i < added; ++i)
        inserted[i] = doc->characterAt(position + i);
    const bool changed = QStringView(m_documentText).sliced(position, removed) != inserted;
    m_documentText.replace(position, removed, inserted);
    // A change reported in some way not followed above would show in the length:
    // the document's own text is then taken again rather than saved wrong.
    if (m_documentText.size() != length) {
        m_documentText = doc->toRawText();
        followLongWords(0, m_documentText.size());
        return true;
    }
    followLongWords(position, position + added);
    return changed;
}

void MultiLineTextBox::followLongWords(qsizetype from, qsizetype to) {
    // Wrapped anywhere, any change may have taken the last long word away;
    // otherwise only the words the change touched can have grown long.
    const bool longWord = wordWrapMode() == QTextOption::WrapAnywhere
                              ? holdsLongWord(m_documentText)
                              : holdsLongWordAround(m_documentText, from, to);
    useWrapMode(wrapModeFor(longWord));
}

void MultiLineTextBox::useWrapMode(QTextOption::WrapMode mode) {
    if (wordWrapMode() != mode)
        setWordWrapMode(mode);
}

QString MultiLineTextBox::text() const {
    // QString's own replace finds the few line breaks far faster than a loop here.
    QString raw = m_documentText;
    // Shift+Enter breaks a line without a new paragraph; both are a line break here.
    if (raw.contains(QChar::LineSeparator))
        raw.replace(QChar::LineSeparator, QChar::ParagraphSeparator);
    if (raw.contains(QChar::ParagraphSeparator))
        raw.replace(QChar(QChar::ParagraphSeparator), QStringLiteral("\r\n"));
    return raw;
}

void MultiLineTextBox::setText(const QString& text) {
    m_settingText = true;
    const QString lfText = toLf(text);
    // Wrapping anywhere is chosen before the text goes in, so that it is never
    // laid out the slow way; the way back is taken once the text is in
    // (followLongWords), as the text there before may need it still.
    if (holdsLongWord(lfText))
        useWrapMode(QTextOption::WrapAnywhere);
    setPlainText(lfText);
    m_settingText = false;
    emit changed();
}

void MultiLineTextBox::takeTextOf(MultiLineTextBox& other) {
    if (&other == this)
        return;
    if (other.m_documentText.contains(QChar::LineSeparator)) {
        setText(other.text());
        other.setText(QString());
        return;
    }
    QTextDocument* taken = other.document();
    QString text = std::move(other.m_documentText);
    taken->disconnect(&other);
    // Owned here from now on: the other box's control deletes a document of its
    // own when it gets a new one.
    taken->setParent(this);
    other.setDocument(nullptr);
    other.m_documentText.clear();
    other.followDocument();
    emit other.changed();

    // A layout of its own for this box: the other box's layout keeps that box as
    // its view, which may be gone before this box is.
    taken->setDocumentLayout(new QPlainTextDocumentLayout(taken));
    taken->clearUndoRedoStacks();
    // The text comes laid out as its own box chose; as in setText, wrapping
    // anywhere is taken before the text comes and left after.
    const QTextOption::WrapMode takenMode = other.wordWrapMode();
    other.useWrapMode(wrapModeFor(false));
    if (takenMode == QTextOption::WrapAnywhere)
        useWrapMode(takenMode);
    setDocument(taken);
    useWrapMode(takenMode);
    taken->setDefaultFont(font());
    m_documentText = std::move(text);
    followDocument();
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

TextBox::Selection MultiLineTextBox::selection() const {
    const QTextCursor cursor = textCursor();
    const int start = toCrlfPosition(cursor.selectionStart());
    return {start, toCrlfPosition(cursor.selectionEnd()) - start};
}

void MultiLineTextBox::select(int start, int length) {
    QTextCursor cursor = textCursor();
    cursor.setPosition(toDocumentPosition(start));
    if (length > 0)
        cursor.setPosition(toDocumentPosition(start + length), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void MultiLineTextBox::keyPressEvent(QKeyEvent* event) {
    const bool lineBreak = event->matches(QKeySequence::InsertParagraphSeparator) ||
                           event->matches(QKeySequence::InsertLineSeparator);
    const qsizetype size = lineBreak ? 2 : typedText(event).size();
    if (size > 0 && size > room()) {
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
// box's maximum, between two characters as the user sees them. It sees only the text before and
// after an edit, so it takes the edit to be what lies between the part both share at the start and
// the part after the caret.
class SingleLineTextBox::LengthGuard : public QValidator {
public:
    explicit LengthGuard(SingleLineTextBox* box) : QValidator(box), m_box(box) {}

    State validate(QString& input, int& pos) const override {
        const QString& before = m_box->m_lastText;
        if (m_box->m_settingText || input == before || m_box->takes(input, before))
            return Acceptable;

        qsizetype suffix = std::min<qsizetype>(input.size() - pos, before.size());
        while (suffix > 0 && input.right(suffix) != before.right(suffix))
            --suffix;
        const qsizetype limit = std::min(before.size(), input.size()) - suffix;
        qsizetype prefix = 0;
        while (prefix < limit && input[prefix] == before[prefix])
            ++prefix;

        const qsizetype inserted = input.size() - suffix - prefix;
        const QString left = input.left(prefix);
        const QString right = input.right(suffix);
        QString middle = input.mid(prefix, inserted);
        // A measure counts a UTF-16 unit as half a one at least, so no more than
        // twice the maximum can fit; from there the middle loses a character at a
        // time from its end.
        const qsizetype maximum = m_box->m_maxLength;
        const qsizetype room = std::max<qsizetype>(0, maximum - (left.size() + right.size()));
        qsizetype end = std::min(middle.size(), m_box->m_measure ? 2 * maximum : room);
        end = graphemeStartAtOrBefore(middle, end);
        while (end > 0 && !m_box->takes(QString(left + middle.first(end) + right), before))
            end = graphemeStartAtOrBefore(middle, end - 1);
        middle.truncate(end);
        input = left + middle + right;
        pos = toInt(prefix + middle.size());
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

TextBox::Selection SingleLineTextBox::selection() const {
    if (!hasSelectedText())
        return {cursorPosition(), 0};
    return {selectionStart(), static_cast<int>(selectionLength())};
}

void SingleLineTextBox::select(int start, int length) {
    if (length <= 0)
        setCursorPosition(std::clamp(start, 0, textLength()));
    else
        setSelection(start, std::clamp(length, 0, textLength() - start));
}

qsizetype SingleLineTextBox::measured(QStringView text) const {
    return m_measure ? m_measure(text) : text.size();
}

bool SingleLineTextBox::takes(QStringView text, QStringView before) const {
    return m_maxLength <= 0 || measured(text) <= m_maxLength || measured(text) <= measured(before);
}

void SingleLineTextBox::keyPressEvent(QKeyEvent* event) {
    const QString typed = typedText(event);
    if (!typed.isEmpty()) {
        // A key that does not fit types nothing, as a classic text box does.
        const QString now = QLineEdit::text();
        const Selection at = selection();
        const QString after = now.left(at.start) + typed + now.mid(at.start + at.length);
        if (!takes(after, now)) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace platform
