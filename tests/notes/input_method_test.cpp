#include "notes_fixture.h"

#include "commands/command_map.h"
#include "commands/program_texts.h"
#include "control_center/control_center_window.h"
#include "notes/auto_save.h"
#include "notes/new_note_dialog.h"
#include "notes/note_window.h"
#include "notes/open_note.h"
#include "notes/retitle_dialog.h"
#include "notes/stamp_notes.h"
#include "platform/clock.h"
#include "platform/loaded_windows.h"
#include "platform/tab_strip.h"
#include "platform/text_box.h"
#include "store/text_form.h"
#include "support/control_center_controls.h"
#include "support/modal_dialogs.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

#include <iterator>
#include <string>

// What an input method (IBus, Fcitx) sends while the user composes: the
// composition as preedit text, shown at the caret but not yet part of the text,
// then the composed text committed in its place.

namespace {

// Texts are compared as UTF-8, which a failure shows readably.
std::string utf8(const QString& text) {
    return text.toStdString();
}

std::string decoded(const QByteArray& stored) {
    return store::textOfStoredForm(stored.toStdString());
}

void sendPreedit(QWidget* box, const QString& preedit) {
    const QList<QInputMethodEvent::Attribute> attributes{
        {QInputMethodEvent::Cursor, static_cast<int>(preedit.size()), 1, {}}};
    QInputMethodEvent event(preedit, attributes);
    QApplication::sendEvent(box, &event);
}

void sendCommit(QWidget* box, const QString& commit) {
    QInputMethodEvent event;
    event.setCommitString(commit);
    QApplication::sendEvent(box, &event);
}

struct Composition {
    const char* name;
    QStringList preedits;
    QString commit;
};

const Composition kCompositions[] = {
    {"an accent on the US keyboard (Windows-1252)",
     {QString::fromUtf8("\xC2\xB4")},
     QString::fromUtf8("\xC3\xA9")},
    {"Korean through Hangul",
     {QString::fromUtf8("\xE3\x85\x8E"), QString::fromUtf8("\xED\x95\x98"),
      QString::fromUtf8("\xED\x95\x9C")},
     QString::fromUtf8("\xED\x95\x9C")},
    {"Chinese through Pinyin",
     {"n", "ni", "nih", "niha", "nihao"},
     QString::fromUtf8("\xE4\xBD\xA0\xE5\xA5\xBD")},
    {"Japanese, kana then kanji",
     {QString::fromUtf8("\xE3\x81\xAB"), QString::fromUtf8("\xE3\x81\xAB\xE3\x81\xBB"),
      QString::fromUtf8("\xE3\x81\xAB\xE3\x81\xBB\xE3\x82\x93"),
      QString::fromUtf8("\xE6\x97\xA5\xE6\x9C\xAC")},
     QString::fromUtf8("\xE6\x97\xA5\xE6\x9C\xAC")},
    {"an emoji picked by name", {":", ":sm", ":smile"}, QString::fromUtf8("\xF0\x9F\x98\x80")},
};

// Composes into a box: each preedit in turn, which leaves the box's text as it
// was, then the commit.
template <class Box> void compose(Box* box, const Composition& composition) {
    const QString before = box->text();
    for (const QString& preedit : composition.preedits) {
        sendPreedit(box, preedit);
        EXPECT_EQ(utf8(box->text()), utf8(before)) << "while composing " << preedit.toStdString();
    }
    sendCommit(box, composition.commit);
}

const QString kHa = QString::fromUtf8("\xED\x95\x98");

} // namespace

class InputMethodTest : public NotesTest {
protected:
    NoteWindow* openNote(const QByteArray& text) {
        addNote(1, {.title = "Plans", .text = text, .open = false});
        // The list shows the store's notes once its tab is chosen again.
        test_support::categoryTabs(m_cc)->selectTab(1);
        OpenNote({1, storedNoteCount(1) - 1});
        settle();
        NoteWindow* pad = pads().last();
        pad->textBox->setFocus();
        pad->textBox->moveCursor(QTextCursor::End);
        return pad;
    }
    NewNoteDialog* openNewNoteDialog() {
        runCommand(Command::New);
        settle();
        return platform::findLoadedWindow<NewNoteDialog>("Writing Jotlet...");
    }
};

TEST_F(InputMethodTest, WhatIsComposedGoesIntoTheNoteAndItsFile) {
    NoteWindow* pad = openNote("Plans ");
    for (const Composition& composition : kCompositions) {
        SCOPED_TRACE(composition.name);
        pad->textBox->setText("Plans ");
        pad->textBox->moveCursor(QTextCursor::End);
        compose(pad->textBox, composition);
        EXPECT_EQ(utf8(pad->textBox->text()), utf8("Plans " + composition.commit));
        EXPECT_EQ(pad->textBox->selStart(), pad->textBox->textLength());
        RunAutoSaveTick(*m_cc);
        EXPECT_EQ(decoded(storedNoteText({1, 0})), utf8("Plans " + composition.commit));
    }
}

// The title box and the text box of the new-note dialog take what is composed, and
// the note is stored and captioned with it.
TEST_F(InputMethodTest, WhatIsComposedBecomesANewNotesTitleAndText) {
    // One new note for each: the category has room for five.
    static_assert(std::size(kCompositions) <= 5);
    for (const Composition& composition : kCompositions) {
        SCOPED_TRACE(composition.name);
        NewNoteDialog* dialog = openNewNoteDialog();
        ASSERT_NE(dialog, nullptr);
        dialog->titleBox->setFocus();
        compose(dialog->titleBox, composition);
        dialog->textBox->setFocus();
        compose(dialog->textBox, composition);
        EXPECT_EQ(utf8(dialog->titleBox->text()), utf8(composition.commit));
        EXPECT_EQ(utf8(dialog->textBox->text()), utf8(composition.commit));
        const qsizetype before = pads().size();
        dialog->applyButton->click();
        dialog->close();
        settle();

        ASSERT_EQ(pads().size(), before + 1) << "Apply made no note";
        NoteWindow* pad = pads().last();
        const int n = pad->noteId().note;
        EXPECT_EQ(utf8(pad->windowTitle()), utf8(composition.commit));
        EXPECT_EQ(decoded(storedNoteTitle({1, n})), utf8(composition.commit));
        EXPECT_EQ(decoded(storedNoteAttribute({1, n}, store::NoteRecord::PadCaption)),
                  utf8(composition.commit));
        EXPECT_EQ(decoded(storedNoteText({1, n})), utf8(composition.commit));
        closeAsUser(pad);
    }
}

// A commit into a note with room for one more character takes only what fits,
// never half of a character.
TEST_F(InputMethodTest, ANearlyFullNoteTakesWhatFitsOfACommit) {
    const struct {
        const char* name;
        QString commit;
        QString taken;
    } cases[] = {
        {"two Korean syllables", QString::fromUtf8("\xED\x95\x9C\xEA\xB5\xAD"),
         QString::fromUtf8("\xED\x95\x9C")},
        {"an emoji, two units of the box", QString::fromUtf8("\xF0\x9F\x98\x80"), QString()},
    };
    const QByteArray nearlyFull(kMaxNoteTextLength - 1, 'x');
    NoteWindow* pad = openNote(nearlyFull);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pad->textBox->setText(QString::fromLatin1(nearlyFull));
        pad->textBox->moveCursor(QTextCursor::End);
        sendPreedit(pad->textBox, c.commit);
        sendCommit(pad->textBox, c.commit);
        // What the box and the file hold after the note's nearly full text.
        const QString text = pad->textBox->text();
        ASSERT_TRUE(text.startsWith(QString::fromLatin1(nearlyFull)));
        EXPECT_EQ(utf8(text.mid(nearlyFull.size())), utf8(c.taken));
        pad->writeNote(store::kShowAgain);
        const std::string stored = decoded(storedNoteText({1, 0}));
        ASSERT_TRUE(stored.starts_with(nearlyFull.toStdString()));
        EXPECT_EQ(stored.substr(nearlyFull.size()), utf8(c.taken));
    }
}

// Composing one character after another into a new note's title: the box stops
// taking them where the title's record is full, and the stored title and the
// caption are what the box shows.
TEST_F(InputMethodTest, ATitleComposedToItsLimitIsStoredAsShown) {
    const struct {
        const char* name;
        QString character;
    } cases[] = {
        {"Windows-1252", QString::fromUtf8("\xC3\xA9")},
        {"Korean", QString::fromUtf8("\xED\x95\x9C")},
        {"an emoji", QString::fromUtf8("\xF0\x9F\x98\x80")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewNoteDialog* dialog = openNewNoteDialog();
        ASSERT_NE(dialog, nullptr);
        dialog->titleBox->setFocus();
        QString shown;
        for (int i = 0; i < 200; ++i) {
            sendPreedit(dialog->titleBox, c.character);
            sendCommit(dialog->titleBox, c.character);
            if (dialog->titleBox->text() == shown)
                break;
            shown = dialog->titleBox->text();
        }
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(utf8(shown), utf8(c.character.repeated(shown.size() / c.character.size())))
            << "a character cut in two";
        EXPECT_LT(shown.size(), 200 * c.character.size()) << "the box never stopped";
        dialog->textBox->setText("text");
        const qsizetype before = pads().size();
        dialog->applyButton->click();
        dialog->close();
        settle();

        ASSERT_EQ(pads().size(), before + 1) << "Apply made no note";
        NoteWindow* pad = pads().last();
        const int n = pad->noteId().note;
        EXPECT_EQ(utf8(pad->windowTitle()), utf8(shown));
        EXPECT_EQ(decoded(storedNoteTitle({1, n})), utf8(shown));
        EXPECT_EQ(decoded(storedNoteAttribute({1, n}, store::NoteRecord::PadCaption)), utf8(shown));
        closeAsUser(pad);
    }
}

// A Ctrl letter of the key scheme pressed while a composition is open (an input
// method that lets Ctrl keys through before it commits): the command runs once,
// and the composition, committed after it, goes into the box once.
TEST_F(InputMethodTest, ACtrlLetterWhileComposingNeitherEatsNorDoublesTheComposition) {
    platform::setClockForTest(QDateTime(QDate(2027, 1, 4), QTime(9, 30)));
    const QString stamp = dateStampText(platform::now());
    NoteWindow* pad = openNote("Plans ");
    ASSERT_EQ(test_support::noteList(m_cc)->count(), 1);
    test_support::noteList(m_cc)->setCurrentRow(0);
    test_support::noteList(m_cc)->item(0)->setSelected(true);
    pad->textBox->setFocus();
    pad->textBox->moveCursor(QTextCursor::End);

    sendPreedit(pad->textBox, kHa);
    QTest::keyPress(pad->textBox, Qt::Key_Control);
    QTest::keyClick(pad->textBox, Qt::Key_D, Qt::ControlModifier);
    QTest::keyRelease(pad->textBox, Qt::Key_Control, Qt::ControlModifier);
    sendCommit(pad->textBox, kHa);
    const QString text = pad->textBox->text();
    EXPECT_EQ(text.count(stamp), 1) << text.toStdString();
    EXPECT_EQ(text.count(kHa), 1) << text.toStdString();
    EXPECT_EQ(utf8(QString(text).remove(stamp).remove(kHa)), "Plans ");

    // In the new-note dialog's title box, whose Ctrl letters the scheme serves too.
    NewNoteDialog* dialog = openNewNoteDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->titleBox->setFocus();
    sendPreedit(dialog->titleBox, kHa);
    QTest::keyPress(dialog->titleBox, Qt::Key_Control);
    QTest::keyClick(dialog->titleBox, Qt::Key_D, Qt::ControlModifier);
    QTest::keyRelease(dialog->titleBox, Qt::Key_Control, Qt::ControlModifier);
    sendCommit(dialog->titleBox, kHa);
    EXPECT_EQ(utf8(dialog->titleBox->text()), utf8(kHa));
    platform::resetClock();
}

// A composition given up (Escape in the input method) leaves the note as it was:
// not changed, so nothing is marked for the auto-save, and the text is the one in
// the file.
TEST_F(InputMethodTest, ACompositionGivenUpChangesNothing) {
    setAutoSave(true);
    NoteWindow* pad = openNote("Plans ");
    RunAutoSaveTick(*m_cc);
    ASSERT_EQ(pad->unsavedLabel->text(), "Needed");
    for (const Composition& composition : kCompositions) {
        SCOPED_TRACE(composition.name);
        for (const QString& preedit : composition.preedits)
            sendPreedit(pad->textBox, preedit);
        sendPreedit(pad->textBox, QString());
        EXPECT_EQ(utf8(pad->textBox->text()), "Plans ");
        EXPECT_EQ(pad->unsavedLabel->text(), "Needed");
    }
}

// Retitling a note with a composed title: the list, the open window's caption and
// the store take it.
TEST_F(InputMethodTest, ANoteIsRetitledWithWhatIsComposed) {
    NoteWindow* pad = openNote("Plans ");
    for (const Composition& composition : kCompositions) {
        SCOPED_TRACE(composition.name);
        test_support::noteList(m_cc)->item(0)->setSelected(true);
        bool shown = false;
        test_support::whenModalShows<RetitleDialog>([&](RetitleDialog* dialog) {
            shown = true;
            dialog->titleBox->setText(QString());
            compose(dialog->titleBox, composition);
            EXPECT_EQ(utf8(dialog->titleBox->text()), utf8(composition.commit));
            dialog->applyButton->click();
            if (dialog->isVisible())
                dialog->reject();
        });
        runCommand(Command::Rename);
        settle();
        ASSERT_TRUE(shown) << "the retitling dialog did not show";
        EXPECT_EQ(utf8(test_support::noteList(m_cc)->item(0)->text()), utf8(composition.commit));
        EXPECT_EQ(utf8(pad->windowTitle()), utf8(composition.commit));
        EXPECT_EQ(decoded(storedNoteTitle({1, 0})), utf8(composition.commit));
        // The attribute file's caption follows at the window's next save.
        pad->writeNote(store::kShowAgain);
        EXPECT_EQ(decoded(storedNoteAttribute({1, 0}, store::NoteRecord::PadCaption)),
                  utf8(composition.commit));
    }
}
