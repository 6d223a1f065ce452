/*
 * Runs Save As on a Control Center window and checks the files written, the messages asked or
 * shown, and the notes left selected. A test selects rows and passes exportWith a callback, which
 * works in the dialog while its modal loop runs; the files are read once that returns. The
 * selection is the state shared by the window and the dialog: a note that is written, refused at
 * the overwrite question or failed in writing drops out of it, and the next one's title is
 * proposed. Answers to questions are queued in m_boxes before the press that raises them.
 */
#include "transfer_fixture.h"

#include "commands/command_map.h"
#include "control_center/control_center_window.h"
#include "platform/drive_list.h"
#include "platform/file_list.h"
#include "platform/folder_list.h"
#include "platform/loaded_windows.h"
#include "platform/tab_strip.h"
#include "platform/text_box.h"
#include "store/text_form.h"
#include "support/control_center_controls.h"
#include "support/modal_dialogs.h"
#include "support/unprivileged_files.h"
#include "transfer/export_dialog.h"
#include "transfer/imported_file.h"
#include "transfer/transfer_texts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace test_support;

using test_support::UnprivilegedFiles;

namespace {

// Notes A, B and C in the first category, an exports folder in the home folder.
class FileSaveTest : public TransferTest {
protected:
    // The notes get the numbers 0, 1 and 2 in the order they are added, the same as their rows in
    // the list. The tests rely on that when they pass rows to select() and compare note numbers
    // from selected().
    void SetUp() override {
        TransferTest::SetUp();
        addNote(1, {.title = "A", .text = "alpha"});
        addNote(1, {.title = "B", .text = "beta\r\ngamma"});
        addNote(1, {.title = "C", .text = ""});
        categoryTabs(m_cc)->selectTab(1);
        makeFolder("disk/home/ann/exports");
        settle();
    }

    // Clears first, so exactly the given rows end up selected. A row must exist: item() gives null
    // for one out of range.
    void select(const QList<int>& notes) {
        noteList(m_cc)->clearSelection();
        for (const int k : notes)
            noteList(m_cc)->item(k)->setSelected(true);
    }
    // The numbers of the selected notes: the list shows one category only.
    QList<int> selected() const {
        // Keeps the order in which the window reports the notes, so a comparison with a list such
        // as {1, 2} checks the order too.
        QList<int> numbers;
        for (const store::NoteId id : m_cc->selectedNotes())
            numbers << id.note;
        return numbers;
    }
    // Runs Save As; `act` works in the dialog while it runs. A dialog still open
    // when `act` is done is cancelled, so the test goes on either way.
    void exportWith(const std::function<void(ExportDialog*)>& act) {
        // The callback runs only if the dialog appears. Without this flag a Save As that showed
        // nothing would skip the checks in `act` and could pass unnoticed.
        bool acted = false;
        test_support::whenModalShows<ExportDialog>([&](ExportDialog* dialog) {
            acted = true;
            // `act` may end with the dialog closed and destroyed, as after the last note's OK. The
            // guarded pointer is null then, where the raw one would dangle.
            QPointer<ExportDialog> alive(dialog);
            act(dialog);
            if (alive)
                alive->close();
        });
        runCommand(Command::SaveAs);
        // Runs deferred deletes and queued events, so the caller sees the selection and the
        // windows as they are after the dialog has gone.
        settle();
        EXPECT_TRUE(acted) << "the export dialog did not show";
    }
    // A dialog already destroyed and one that merely is no longer loaded both count as closed. The
    // guarded pointer has to be made before the press that may close the dialog.
    static bool isOpen(const QPointer<ExportDialog>& dialog) {
        return dialog && platform::isLoaded(dialog);
    }
    void intoExports(ExportDialog* dialog) {
        doubleClickRow(dialog->folderList, "exports");
        // A failed ASSERT leaves only this function, not the test that called it, so the caller
        // goes on in whatever folder the dialog shows.
        ASSERT_EQ(dialog->folderList->path(), home() + "/exports");
    }
    // The press may finish the last note and, through settle(), destroy the dialog. Afterwards use
    // `dialog` only if a note is known to be left, or ask isOpen() first.
    static void pressOk(ExportDialog* dialog) {
        QTest::mouseClick(dialog->okButton, Qt::LeftButton);
        settle();
    }
    // The full path, as the dialog's boxes and Qt's file calls need it. readFile and writeFile
    // name the same place from the root of the test's tree: "disk/home/ann/exports/A".
    QString exported(const QString& name) const { return home() + "/exports/" + name; }
};

TEST_F(FileSaveTest, ThreeNotesInThreePressesEachProposingTheNext) {
    select({0, 1, 2});
    exportWith([&](ExportDialog* dialog) {
        const QPointer<ExportDialog> alive(dialog);
        EXPECT_EQ(dialog->windowTitle(), "Saving Dederuv...");
        EXPECT_EQ(dialog->fileNameBox->text(), "A");
        EXPECT_EQ(dialog->statusBox->text(), home() + "/A") << "starts in the home folder";
        intoExports(dialog);
        EXPECT_EQ(dialog->statusBox->text(), exported("A"));
        pressOk(dialog);
        // Note 0 left the selection as soon as it was written, not when the dialog closes; the
        // dialog works on the first of those left.
        EXPECT_EQ(selected(), (QList<int>{1, 2}));
        EXPECT_EQ(dialog->fileNameBox->text(), "B");
        EXPECT_EQ(dialog->statusBox->text(), exported("B"));
        EXPECT_EQ(rows(dialog->fileList), QStringList{"A"}) << "the file written is listed";
        pressOk(dialog);
        EXPECT_EQ(dialog->fileNameBox->text(), "C");
        pressOk(dialog);
        // Only the guarded pointer is used from here on: the third press took the last note, and
        // `dialog` may no longer exist.
        EXPECT_FALSE(isOpen(alive)) << "no selected note is left";
    });
    // The export adds one line end to the stored text, so "alpha" becomes seven bytes.
    EXPECT_EQ(readFile("disk/home/ann/exports/A"), "alpha\r\n");
    EXPECT_EQ(readFile("disk/home/ann/exports/B"), "beta\r\ngamma\r\n");
    EXPECT_EQ(readFile("disk/home/ann/exports/C"), "\r\n") << "an empty text gives 0D 0A";
    // Plain ASCII: the same bytes as the note's own text file.
    EXPECT_EQ(readFile("disk/home/ann/exports/B"), stored().file("Pad1.1"));
    EXPECT_TRUE(selected().isEmpty());
    EXPECT_EQ(m_boxes.count(), 0);
    // Hidden files are listed too, so a temporary file with a leading dot would show up here.
    QDir exports(home() + "/exports");
    EXPECT_EQ(exports.entryList(QDir::Files | QDir::Hidden), (QStringList{"A", "B", "C"}))
        << "nothing left beside the files written";
}

TEST_F(FileSaveTest, AnsweringTheOverwriteQuestionNoWritesNothingAndMovesOn) {
    writeFile("disk/home/ann/exports/A", "old A");
    writeFile("disk/home/ann/exports/B", "old B");
    select({0, 1, 2});
    // The answers are used in the order queued: No goes to the question about A, Yes to the one
    // about B.
    m_boxes.answerNext(platform::Answer::No);
    m_boxes.answerNext(platform::Answer::Yes);
    exportWith([&](ExportDialog* dialog) {
        intoExports(dialog);
        pressOk(dialog);
        // Leaving the callback on a failed ASSERT is harmless to the run: exportWith still closes
        // the dialog, and the modal loop ends.
        ASSERT_EQ(m_boxes.count(), 1);
        const platform::MessageBoxRequest& question = m_boxes.last();
        EXPECT_EQ(question.text, "Overwrite existing file?");
        EXPECT_EQ(question.title, "File already exists");
        EXPECT_EQ(question.buttons, platform::Buttons::YesNo);
        EXPECT_EQ(question.defaultButton, platform::DefaultButton::Second) << "No is the default";
        EXPECT_EQ(question.icon, platform::Icon::Question);
        EXPECT_EQ(selected(), (QList<int>{1, 2})) << "the note refused is done with";
        EXPECT_EQ(dialog->fileNameBox->text(), "B");
        // Writes B and moves on to C, which is never pressed; exportWith closes the dialog with C
        // waiting.
        pressOk(dialog);
    });
    EXPECT_EQ(readFile("disk/home/ann/exports/A"), "old A");
    EXPECT_EQ(readFile("disk/home/ann/exports/B"), "beta\r\ngamma\r\n") << "Yes replaces it";
    EXPECT_EQ(m_boxes.count(), 2);
    EXPECT_EQ(selected(), QList<int>{2}) << "the dialog was closed with C left";
}

TEST_F(FileSaveTest, EachOfTheNineCharactersTypedIntoTheNameIsAnError) {
    select({0});
    exportWith([&](ExportDialog* dialog) {
        // Puts the cursor behind the proposed "A", so that what is typed is added to it and the
        // name at the end can be foretold.
        QTest::keyClick(dialog->fileNameBox, Qt::Key_End);
        QTest::keyClicks(dialog->fileNameBox, "x");
        // An ordinary letter raises no message, so the one counted for each character below comes
        // from that character.
        EXPECT_EQ(m_boxes.count(), 0);
        const QString nine = "\\/:*?\"<>|";
        for (const QChar c : nine) {
            SCOPED_TRACE(QString(c).toStdString());
            // Earlier characters stay in the name, so the count starts afresh: exactly one message
            // per key, however many forbidden characters are there already.
            m_boxes.clear();
            QTest::keyClicks(dialog->fileNameBox, QString(c));
            ASSERT_EQ(m_boxes.count(), 1);
            EXPECT_EQ(m_boxes.last().title, "Name Error");
            EXPECT_EQ(m_boxes.last().text, "A file name can not have any \\/:*?\"<>|\r"
                                           "Please delete character and continue.");
            EXPECT_EQ(m_boxes.last().icon, platform::Icon::Critical);
        }
        // The message is only a warning and removes nothing: "A", the "x" and the nine characters
        // are there in the order typed.
        EXPECT_EQ(dialog->fileNameBox->text(), "Ax" + nine) << "the characters stay in the name";
    });
}

TEST_F(FileSaveTest, VerticalBarLeftInTheNameFailsTheWriteAndTheNoteIsDoneWith) {
    select({0, 1});
    exportWith([&](ExportDialog* dialog) {
        intoExports(dialog);
        QTest::keyClick(dialog->fileNameBox, Qt::Key_End);
        QTest::keyClicks(dialog->fileNameBox, "|1");
        // One message for two keys: "|" raises it, and the "1" after it raises none although the
        // bar is still in the name.
        ASSERT_EQ(m_boxes.count(), 1);
        EXPECT_EQ(dialog->statusBox->text(), exported("A|1"));
        pressOk(dialog);
        // The second message is the failed write. No overwrite question comes between, as the
        // folder is empty.
        ASSERT_EQ(m_boxes.count(), 2);
        EXPECT_EQ(m_boxes.last().text, "Error occurred while trying to close file, please retry.");
        EXPECT_EQ(m_boxes.last().title, "Dederuv");
        EXPECT_EQ(m_boxes.last().icon, platform::Icon::Exclamation);
        EXPECT_EQ(selected(), QList<int>{1});
        EXPECT_EQ(dialog->fileNameBox->text(), "B");
    });
    // The failure leaves neither a file under the name nor a partly written one, hidden or not.
    EXPECT_TRUE(QDir(home() + "/exports").entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(FileSaveTest, TargetThatCannotBeWrittenIsLeftAsItWas) {
    // A file of the user's own that is read-only, in a folder the user may write;
    // and a folder that is not there.
    writeFile("disk/home/ann/exports/A", "keep me");
    // With the folder writable, only the file's own mode 0444 stands in the way. Putting a new
    // file in its place by renaming needs write permission on the folder alone, so that would
    // succeed here and lose "keep me"; the mode of the target has to be respected separately.
    test_support::giveToNobody(home() + "/exports", 0755);
    test_support::giveToNobody(exported("A"), 0444);
    // The notes' own files can be read by the user.
    test_support::setMode(m_folder.path(), 0755);
    select({0, 1});
    m_boxes.answerNext(platform::Answer::Yes);
    exportWith([&](ExportDialog* dialog) {
        intoExports(dialog);
        {
            // Covers just the press, which both reads the note and tries the target; root would
            // pass the 0444. QTemporaryDir makes its folder for the owner alone, so without the
            // 0755 set above the note could not be read and the write would not be reached. The
            // switch ends with this block, and the checks run with the test's own rights again.
            const UnprivilegedFiles asUser;
            pressOk(dialog);
        }
        EXPECT_EQ(m_boxes.count(), 2) << "asked, then failed";
        EXPECT_EQ(m_boxes.last().text, "Error occurred while trying to close file, please retry.");
        EXPECT_EQ(selected(), QList<int>{1});

        m_boxes.clear();
        // This press runs without the switch, so it is the missing folder that fails it, not a
        // permission. There is no file to overwrite either, hence a single message.
        dialog->statusBox->setText(home() + "/missing/B");
        pressOk(dialog);
        ASSERT_EQ(m_boxes.count(), 1);
        EXPECT_EQ(m_boxes.last().text, "Error occurred while trying to close file, please retry.");
    });
    EXPECT_EQ(readFile("disk/home/ann/exports/A"), "keep me");
    EXPECT_EQ(QDir(home() + "/exports").entryList(QDir::Files | QDir::Hidden), QStringList{"A"})
        << "nothing left beside it";
    // Both notes are done with although neither was written: a failed write is not offered again.
    EXPECT_TRUE(selected().isEmpty());
}

TEST_F(FileSaveTest, NameTypedIntoTheStatusBoxIsUsedAsTyped) {
    select({1});
    exportWith([&](ExportDialog* dialog) {
        // The status box holds the path that is written to. The folder list still shows the home
        // folder and the name box still "B", yet the file goes to the path typed here.
        dialog->statusBox->setText(usb() + "/typed.txt");
        pressOk(dialog);
    });
    EXPECT_EQ(readFile("usb/typed.txt"), "beta\r\ngamma\r\n");
}

TEST_F(FileSaveTest, ClickingAFileProposesItsName) {
    writeFile("disk/home/ann/exports/earlier.txt", "x");
    select({0});
    exportWith([&](ExportDialog* dialog) {
        intoExports(dialog);
        clickRow(dialog->fileList, "earlier.txt");
        // The click replaces the proposed "A" in the name box and in the path, but the note to be
        // written stays the same.
        EXPECT_EQ(dialog->fileNameBox->text(), "earlier.txt");
        EXPECT_EQ(dialog->statusBox->text(), exported("earlier.txt"));
        // The name now belongs to an existing file, so OK asks first.
        m_boxes.answerNext(platform::Answer::Yes);
        pressOk(dialog);
    });
    EXPECT_EQ(readFile("disk/home/ann/exports/earlier.txt"), "alpha\r\n");
}

TEST_F(FileSaveTest, PathInTheRootOfADriveHasOneSeparator) {
    // Set before the dialog opens, so that findText below finds both drives in its list.
    setDrives({QStringLiteral("/"), disk(), usb()});
    select({0});
    exportWith([&](ExportDialog* dialog) {
        for (const QString& drive : {QStringLiteral("/"), usb()}) {
            dialog->driveList->setCurrentIndex(dialog->driveList->findText(drive));
            settle();
            EXPECT_EQ(dialog->folderList->path(), drive);
            // The root already ends in a separator: joining it as any other folder would give
            // "//A". OK is never pressed, so nothing is written to the real root.
            EXPECT_EQ(dialog->statusBox->text(), drive == "/" ? "/A" : usb() + "/A");
        }
    });
    EXPECT_EQ(m_boxes.count(), 0);
}

TEST_F(FileSaveTest, NoteWhoseTextFileCannotBeReadClosesTheDialog) {
    // Pad1.0 holds the text of note 0 in category 1. It is removed while the window runs, so the
    // title is still listed and proposed, and the loss shows only when OK reads the text.
    ASSERT_TRUE(QFile::remove(path("Pad1.0")));
    select({0, 1});
    exportWith([&](ExportDialog* dialog) {
        const QPointer<ExportDialog> alive(dialog);
        intoExports(dialog);
        pressOk(dialog);
        EXPECT_FALSE(isOpen(alive));
    });
    EXPECT_TRUE(QDir(home() + "/exports").entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_EQ(m_boxes.count(), 0);
    // Unlike a failed write, a failed read drops no note: the dialog closes without a message and
    // the selection is as before, including the note that could be read.
    EXPECT_EQ(selected(), (QList<int>{0, 1}));
}

// Windows-1252 for a text it holds, as the earlier version wrote its files;
// UTF-8 after a byte order mark for any other, and for one whose Windows-1252
// bytes would be taken for UTF-8. The import reads each back as it was.
TEST_F(FileSaveTest, TheFileIsInWindows1252WhereItHoldsTheTextElseInUtf8) {
    struct Case {
        const char* what;
        QByteArray stored;
        QByteArray written;
    };
    // The last case stores two bytes without a byte order mark, so each is a Windows-1252
    // character of its own. Together they also make one valid UTF-8 character, and written as they
    // are they would be read back as that one. So the file gets the mark and two bytes for each of
    // the two characters.
    const Case cases[] = {
        {"ASCII", "milk\r\neggs", "milk\r\neggs\r\n"},
        {"Western", "Caf\xE9 5 \x80", "Caf\xE9 5 \x80\r\n"},
        {"Polish", "\xEF\xBB\xBFZa\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87",
         "\xEF\xBB\xBFZa\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87\r\n"},
        {"emoji", "\xEF\xBB\xBF\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD",
         "\xEF\xBB\xBF\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD\r\n"},
        {"passes for UTF-8", "\xC3\xA9", "\xEF\xBB\xBF\xC3\x83\xC2\xA9\r\n"},
    };
    for (const Case& c : cases) {
        changeStore([&](test_support::StoreImage& store) { store.setNoteText({1, 0}, c.stored); });
        select({0});
        exportWith([&](ExportDialog* dialog) {
            intoExports(dialog);
            pressOk(dialog);
        });
        const QByteArray written = readFile("disk/home/ann/exports/A");
        EXPECT_EQ(written, c.written) << c.what;
        // Takes off the CR LF the export added before decoding, so what the import makes of the
        // file is compared with the stored text alone.
        EXPECT_EQ(decodeImportedText(written.chopped(2)).toStdString(),
                  store::textOfStoredForm(c.stored.toStdString()))
            << c.what;
        // A file left behind would raise the overwrite question in the next round, for which no
        // answer is queued.
        QFile::remove(home() + "/exports/A");
    }
}

TEST_F(FileSaveTest, CancelAndEscapeCloseKeepingTheRestSelected) {
    // One click on Cancel, then Escape sent to six different controls: none of them may keep the
    // key to itself, or the dialog would stay open.
    const std::function<void(ExportDialog*)> closers[] = {
        [](ExportDialog* d) { QTest::mouseClick(d->cancelButton, Qt::LeftButton); },
        [](ExportDialog* d) { QTest::keyClick(d->fileNameBox, Qt::Key_Escape); },
        [](ExportDialog* d) { QTest::keyClick(d->statusBox, Qt::Key_Escape); },
        [](ExportDialog* d) { QTest::keyClick(d->folderList, Qt::Key_Escape); },
        [](ExportDialog* d) { QTest::keyClick(d->fileList, Qt::Key_Escape); },
        [](ExportDialog* d) { QTest::keyClick(d->driveList, Qt::Key_Escape); },
        [](ExportDialog* d) { QTest::keyClick(d->okButton, Qt::Key_Escape); },
    };
    for (const auto& closeIt : closers) {
        select({0, 2});
        exportWith([&](ExportDialog* dialog) {
            const QPointer<ExportDialog> alive(dialog);
            intoExports(dialog);
            // Writes A first, so closing is tested halfway through: the note done stays out of the
            // selection, and C stays in.
            pressOk(dialog);
            closeIt(dialog);
            // The closers only send the click or key; this lets the closing finish before isOpen()
            // looks.
            settle();
            EXPECT_FALSE(isOpen(alive));
        });
        EXPECT_EQ(selected(), QList<int>{2});
        QFile::remove(exported("A"));
    }
}

TEST_F(FileSaveTest, TitleBecomesANameInTheChosenFolder) {
    struct Case {
        QByteArray title; // as the store holds it, one byte a character
        QString name;
    };
    // The limit of 255 counts bytes in UTF-8: 85 euro signs fit exactly, and an "a" after them is
    // cut off. An "a" in front leaves room for 84 (1 + 252 = 253; one more makes 256). With ".txt"
    // kept, 251 bytes are left for the rest, which gives 83 signs (249 + 4 = 253). The ". x" is
    // not kept as an extension, so that title is cut to 85 signs.
    const QByteArray euros = "\x80"; // the store's "€", three bytes in a file name
    const auto repeated = [](const auto& text, int times) { return text.repeated(times); };
    const QString euro = QString::fromUtf8("\u20ac");
    // Leading dots are dropped and a forbidden or control character becomes "-": "../escaped"
    // loses two dots, then its slash is replaced. A title of nothing but dots leaves no name, and
    // "Jotlet" stands in. The literal with \x7f is split because the "b" after it would be read as
    // another hex digit.
    const Case cases[] = {
        // The dots it begins with would hide the file.
        {"../escaped", "-escaped"},
        {".plan", "plan"},
        {"...notes.txt", "notes.txt"},
        {".\x07", "-"},
        // Control characters.
        {"bell\x07", "bell-"},
        {"\x1b[31mred", "-[31mred"},
        {"a\tb", "a-b"},
        {"a\x7f"
         "b",
         "a-b"},
        {"\x01\x02\x1f", "---"},
        // Cut to 255 bytes between two characters, keeping an extension.
        {repeated(euros, 85), repeated(euro, 85)},
        {repeated(euros, 85) + "a", repeated(euro, 85)},
        {repeated(euros, 98), repeated(euro, 85)},
        {"a" + repeated(euros, 97), "a" + repeated(euro, 84)},
        {repeated(euros, 90) + ".txt", repeated(euro, 83) + ".txt"},
        {repeated(euros, 90) + ". x", repeated(euro, 85)},
        // The characters a name cannot have.
        {"To do 3/4", "To do 3-4"},
        {"a\\b", "a-b"},
        {"a:b", "a-b"},
        {"a*b", "a-b"},
        {"a?b", "a-b"},
        {"a\"b", "a-b"},
        {"a<b", "a-b"},
        {"a>b", "a-b"},
        {"a|b", "a-b"},
        {".", "Jotlet"},
        {"..", "Jotlet"},
        {"...", "Jotlet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        changeStore([&](test_support::StoreImage& store) { store.setNoteTitle({1, 0}, c.title); });
        // The store was changed behind the window, and the dialog proposes names from the titles,
        // so the list has to show the new one before the export starts.
        categoryTabs(m_cc)->selectTab(1);
        settle();
        // Checks that the new title has arrived in full, by its length: one character for each
        // stored byte, control characters included.
        ASSERT_EQ(noteList(m_cc)->item(0)->text().size(), c.title.size());
        select({0});
        exportWith([&](ExportDialog* dialog) {
            intoExports(dialog);
            EXPECT_EQ(dialog->fileNameBox->text(), c.name);
            EXPECT_EQ(dialog->statusBox->text(), exported(c.name));
            pressOk(dialog);
        });
        EXPECT_LE(c.name.toUtf8().size(), 255);
        // The messages are not cleared between rounds, so this holds for the titles before this
        // one too.
        EXPECT_EQ(m_boxes.count(), 0) << "written without a word";
        EXPECT_EQ(readFile("disk/home/ann/exports/" + c.name), "alpha\r\n");
        QFile::remove(exported(c.name));
    }
    // A ".." or a slash left in a name would put the file elsewhere: "../escaped" would land here,
    // in the home folder.
    EXPECT_EQ(QDir(home()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"exports"})
        << "nothing was written beside the chosen folder";
    // With its slash kept, "To do 3/4" would need a folder "To do 3".
    EXPECT_EQ(QDir(home() + "/exports").entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList())
        << "nor into a folder of it";
}

// A name typed longer than a file name can be (255 bytes, an "€" taking three)
// is refused with a message saying so; the dialog stays on the note, and the
// name shortened by one character is written.
TEST_F(FileSaveTest, NameTypedTooLongIsRefusedUntilShortened) {
    const QString euro = QString::fromUtf8("\u20ac");
    const struct {
        const char* name;
        // The two names go over the limit in different ways: 256 letters are 256 bytes, while 86
        // euro signs are few characters but 258 bytes. A check that counted characters would let
        // the second through.
        QString typed;
    } cases[] = {{"256 letters", QString(256, u'x')}, {"86 euro signs", euro.repeated(86)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.clear();
        select({0, 1});
        exportWith([&](ExportDialog* dialog) {
            const QPointer<ExportDialog> alive(dialog);
            intoExports(dialog);
            // Selects the proposed name, so the first character typed replaces it.
            QTest::keyClick(dialog->fileNameBox, Qt::Key_A, Qt::ControlModifier);
            // One key a character, as the keyboard types them.
            for (const QChar character : c.typed) {
                // Sent as an event carrying the character itself, because QTest::keyClicks goes
                // through Latin-1, which has no euro sign.
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
                QApplication::sendEvent(dialog->fileNameBox, &press);
            }
            ASSERT_EQ(dialog->fileNameBox->text(), c.typed);
            pressOk(dialog);
            // The typing raised nothing; the length is judged only when OK is pressed.
            ASSERT_EQ(m_boxes.count(), 1);
            EXPECT_EQ(m_boxes.last().text, kNameTooLongText);
            EXPECT_EQ(m_boxes.last().title, "Name Error");
            EXPECT_EQ(m_boxes.last().icon, platform::Icon::Exclamation);
            EXPECT_TRUE(isOpen(alive));
            EXPECT_EQ(selected(), (QList<int>{0, 1})) << "the note waits for a shorter name";
            EXPECT_EQ(dialog->fileNameBox->text(), c.typed) << "the name stays to be shortened";
            EXPECT_TRUE(QDir(home() + "/exports").isEmpty());

            // Takes one character off the end: 256 bytes become 255 for the letters, and 258
            // become 255 for the euro signs.
            QTest::keyClick(dialog->fileNameBox, Qt::Key_Backspace);
            pressOk(dialog);
            EXPECT_EQ(m_boxes.count(), 1) << "a name of 255 bytes is written";
            EXPECT_EQ(selected(), QList<int>{1});
        });
        const QString written = c.typed.chopped(1);
        EXPECT_EQ(readFile("disk/home/ann/exports/" + written), "alpha\r\n");
        QFile::remove(exported(written));
    }
}

TEST_F(FileSaveTest, LinkInTheFolderIsReplacedItselfNeverFollowed) {
    // A link in the chosen folder to a file outside it, and one to where no file is.
    writeFile("usb/outside.txt", "outside");
    struct Case {
        const char* pointsTo;
        platform::Answer answer;
    };
    const Case cases[] = {
        {"usb/outside.txt", platform::Answer::Yes},
        {"usb/outside.txt", platform::Answer::No},
        {"usb/nowhere.txt", platform::Answer::Yes},
        {"usb/nowhere.txt", platform::Answer::No},
    };
    const QString link = exported("A");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pointsTo) +
                     (c.answer == platform::Answer::Yes ? " Yes" : " No"));
        // Removes what the round before left, the written file or the link itself, since removing
        // a link does not touch its target. Otherwise the new link could not be made.
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(inTree(c.pointsTo), link));
        m_boxes.clear();
        m_boxes.answerNext(c.answer);
        select({0});
        exportWith([&](ExportDialog* dialog) {
            intoExports(dialog);
            pressOk(dialog);
        });
        // For the link to nowhere this needs a look at the entry itself: a plain existence test
        // follows the link, finds no file and would ask nothing.
        ASSERT_EQ(m_boxes.count(), 1) << "the name is taken, by a link too";
        EXPECT_EQ(m_boxes.last().text, "Overwrite existing file?");
        EXPECT_EQ(readFile("usb/outside.txt"), "outside");
        EXPECT_FALSE(QFileInfo::exists(inTree("usb/nowhere.txt"))) << "nothing made outside";
        const QFileInfo entry(link);
        if (c.answer == platform::Answer::Yes) {
            // After Yes the name is a regular file with the note's text, and the outside file
            // keeps its own: writing through the link would have changed that one instead.
            EXPECT_FALSE(entry.isSymLink());
            EXPECT_EQ(readFile("disk/home/ann/exports/A"), "alpha\r\n");
        } else {
            EXPECT_EQ(entry.symLinkTarget(), inTree(c.pointsTo));
        }
        // QDir::System is needed to list a link whose target is missing; without it the "nowhere"
        // case answered No would show an empty folder.
        EXPECT_EQ(
            QDir(home() + "/exports")
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{"A"});
    }
}

TEST_F(FileSaveTest, EnterPressesOkButOnCancelCancels) {
    struct Case {
        const char* focused;
        Qt::Key key;
        bool written;
    };
    // The controls are found by object name. "Command1" is the one whose Enter cancels; from the
    // others Enter has to reach OK.
    const Case cases[] = {
        {"Command1", Qt::Key_Return, false}, {"Command1", Qt::Key_Enter, false},
        {"cmdDone", Qt::Key_Return, true},   {"Text1", Qt::Key_Return, true},
        {"Text2", Qt::Key_Enter, true},      {"Drive1", Qt::Key_Return, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focused);
        // Makes sure the file seen after the round was written in it, and that OK has no overwrite
        // question to ask.
        QFile::remove(exported("A"));
        select({0, 2});
        bool open = true;
        exportWith([&](ExportDialog* dialog) {
            const QPointer<ExportDialog> alive(dialog);
            intoExports(dialog);
            // Cancel was focused and left again first: it gives the default back to OK.
            dialog->cancelButton->setFocus();
            settle();
            auto* target = dialog->findChild<QWidget*>(c.focused);
            ASSERT_TRUE(target);
            target->setFocus();
            settle();
            // A key sent while the focus is elsewhere would not test this control's part in
            // choosing the default button.
            ASSERT_EQ(QApplication::focusWidget(), target);
            QTest::keyClick(target, c.key);
            settle();
            // Read inside the callback, because exportWith closes a dialog that is still open as
            // soon as this returns.
            open = isOpen(alive);
        });
        EXPECT_EQ(QFileInfo::exists(exported("A")), c.written);
        EXPECT_EQ(open, c.written) << "OK goes on to the next note, Cancel closes";
        // OK wrote note 0 and waits with C; Cancel leaves both notes selected.
        EXPECT_EQ(selected(), c.written ? QList<int>{2} : (QList<int>{0, 2}));
    }
}

TEST_F(FileSaveTest, SaveAsWithoutASelectedNoteShowsNothing) {
    select({});
    // Run directly rather than through exportWith, which expects a dialog and would report a
    // failure here.
    runCommand(Command::SaveAs);
    settle();
    EXPECT_TRUE(platform::loadedWindowsOf<ExportDialog>().isEmpty());
}

} // namespace
