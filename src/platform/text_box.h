#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>

#include <functional>

namespace platform {

// Text boxes as windows use them. Their text comes and goes with CR LF line breaks
// (a lone CR or LF given to setText becomes CR LF), and the maximum length, the
// caret position and the selection are counted in that form, a break counting 2.
// The maximum limits only what the user types, pastes or drops (0 means no
// maximum); code may set any text. changed() is raised once for every change the
// user makes and once for every setText, even one that sets the same text.
// Setting the text puts the caret at the start. These members hide the Qt base
// class's own text, setText and maximum length; call them on the text box class.
// What the user inserts goes in as typed, in any script; a text cut to fit the
// maximum is cut between two characters as the user sees them (grapheme
// clusters), never inside one.

// The length and selection members both text boxes offer, kept here once with
// the state behind them; each box counts its text its own way.
class TextBox {
public:
    TextBox(const TextBox&) = delete;
    TextBox& operator=(const TextBox&) = delete;
    virtual ~TextBox() = default;

    virtual int textLength() const = 0;

    int maxLength() const { return m_maxLength; }
    void setMaxLength(int maxLength) { m_maxLength = maxLength; }

    int selStart() const { return selection().start; }
    // Also drops the selection.
    void setSelStart(int position) { select(position, 0); }
    int selLength() const { return selection().length; }
    // Selects from selStart() on.
    void setSelLength(int length) { select(selStart(), length); }

protected:
    TextBox() = default;

    // The selection, or the caret with a length of 0, as each box counts its text.
    struct Selection {
        int start = 0;
        int length = 0;
    };
    virtual Selection selection() const = 0;
    // Selects `length` characters from `start`, no further than the text's end; a
    // length of 0 only puts the caret at `start`.
    virtual void select(int start, int length) = 0;

    // How long a text that replaces the selection may be.
    qsizetype room() const;

    int m_maxLength = 0;
    bool m_settingText = false;
};

class MultiLineTextBox : public QPlainTextEdit, public TextBox {
    Q_OBJECT
public:
    // Word-wrapped, without scroll bars. A text holding a word of more than a
    // thousand characters is wrapped anywhere, which Qt lays out in time linear
    // in the word's length.
    explicit MultiLineTextBox(QWidget* parent = nullptr);

    QString text() const;
    // The text as the document holds it, with no conversion: lines end in U+2029
    // (paragraph separator) or U+2028 (line separator). For code that converts the
    // whole text anyway and can turn these into line breaks in the same pass.
    QString documentText() const { return m_documentText; }
    void setText(const QString& text);
    int textLength() const override;
    // Does what setText(other.text()) would, but takes the other box's document
    // instead of building a second one of the same text: the other box is left
    // empty, as setText(QString()) leaves it, and what was typed there cannot be
    // undone here. A text that holds a line separator (U+2028) is set the usual
    // way, which makes it a break of its own.
    void takeTextOf(MultiLineTextBox& other);

signals:
    void changed();

protected:
    Selection selection() const override;
    // A position between the CR and the LF of a break is taken as the end of
    // that line.
    void select(int start, int length) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // Keeps m_documentText in step with the current document and raises changed().
    void followDocument();
    // Returns whether the text changed.
    bool followDocumentChange(int position, int removed, int added);
    // Keeps the wrap mode that lays the text out in time linear in its length,
    // after a change of m_documentText[from, to).
    void followLongWords(qsizetype from, qsizetype to);
    void useWrapMode(QTextOption::WrapMode mode);
    int toCrlfPosition(int documentPosition) const;
    int toDocumentPosition(int crlfPosition) const;

    // The document's text (QTextDocument::toRawText), kept in step with every
    // change. Taking it from the document walks all of the document's pieces, and
    // for a note not touched for a while, each step of that walk waits on memory:
    // the saves of fifteen long notes spent more time there than on writing them.
    QString m_documentText;
};

class SingleLineTextBox : public QLineEdit, public TextBox {
    Q_OBJECT
public:
    explicit SingleLineTextBox(QWidget* parent = nullptr);

    QString text() const { return QLineEdit::text(); }
    void setText(const QString& text);
    int textLength() const override { return static_cast<int>(QLineEdit::text().size()); }

    // The line edit has a maximum of its own, which would also cut text set by code.
    using TextBox::maxLength;
    using TextBox::setMaxLength;
    // How the maximum counts a text, when not in UTF-16 units as textLength()
    // does: the bytes a store's record takes of it, for instance. It must not
    // count a start of a text as more than the whole.
    using LengthMeasure = std::function<qsizetype(QStringView)>;
    void setLengthMeasure(LengthMeasure measure) { m_measure = std::move(measure); }

signals:
    void changed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    Selection selection() const override;
    void select(int start, int length) override;

private:
    class LengthGuard;

    qsizetype measured(QStringView text) const;
    // Whether the maximum takes `text` in place of `before`: it fits, or it is no
    // longer than a text code set beyond the maximum.
    bool takes(QStringView text, QStringView before) const;

    LengthMeasure m_measure;
    QString m_lastText;
};

} // namespace platform
