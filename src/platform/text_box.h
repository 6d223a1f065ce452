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
//
// An insert filter, when set, changes what the user types, pastes, drops or
// composes before it goes in (before the maximum is applied), for instance to the
// characters a store can keep. Code may still set any text.
using InsertFilter = std::function<QString(const QString&)>;

// The length, insert-filter and selection members both text boxes offer, kept
// here once with the state behind them; each box counts its text its own way.
class TextBox {
public:
    TextBox(const TextBox&) = delete;
    TextBox& operator=(const TextBox&) = delete;
    virtual ~TextBox() = default;

    virtual int textLength() const = 0;

    int maxLength() const { return m_maxLength; }
    void setMaxLength(int maxLength) { m_maxLength = maxLength; }
    void setInsertFilter(InsertFilter filter) { m_insertFilter = std::move(filter); }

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
    // What the user's insertion becomes: the filter's result.
    QString filtered(const QString& text) const;

    int m_maxLength = 0;
    InsertFilter m_insertFilter;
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

signals:
    void changed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    Selection selection() const override;
    void select(int start, int length) override;

private:
    class LengthGuard;

    QString m_lastText;
};

} // namespace platform
