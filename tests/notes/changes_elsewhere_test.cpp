#include "notes_fixture.h"

#include "control_center/control_center_window.h"
#include "notes/follow_store.h"
#include "notes/note_window.h"
#include "notes/open_note.h"
#include "platform/folder_watcher.h"
#include "platform/loaded_windows.h"
#include "platform/tab_strip.h"
#include "platform/text_box.h"
#include "platform/twips.h"
#include "store/note_files.h"
#include "store/seen_files.h"
#include "support/control_center_controls.h"
#include "support/other_computer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTest>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace test_support;
namespace NoteRecord = store::NoteRecord;

class ChangesElsewhereTest : public FollowingNotesTest {
protected:
    NoteWindow* open(int note) {
        OpenNote({1, note});
        settle();
        for (NoteWindow* pad : pads())
            if (pad->noteId() == store::NoteId{1, note})
                return pad;
        return nullptr;
    }
    void elsewhere(const std::function<void(StoreImage&)>& change,
                   const QStringList& removed = {}) {
        changeAsOtherComputer(m_folder.path(), [&](StoreImage& image) {
            change(image);
            for (const QString& name : removed)
                image.removeFile(name);
        });
    }
    // The watcher tells within a moment; the window shows it without any
    // action here.
    static bool within2s(const std::function<bool()>& shows) {
        return QTest::qWaitFor(shows, 2000);
    }
    void saveByFocus(NoteWindow* pad) {
        QApplication::setActiveWindow(pad);
        settle();
        QApplication::setActiveWindow(m_cc);
        settle();
    }
};

TEST_F(ChangesElsewhereTest, AWindowWithoutTypingShowsWhatChangedElsewhereAndKeepsIt) {
    NoteWindow* pad = open(0);
    ASSERT_TRUE(pad);
    elsewhere([](StoreImage& store) {
        store.setNoteText({1, 0}, "milk, bread");
        store.setNoteAttribute({1, 0}, NoteRecord::PadCaption, "Shopping");
        store.setNoteTitle({1, 0}, "Shopping");
        store.setNoteAttribute({1, 0}, NoteRecord::PadFontName, "DejaVu Sans Mono");
        store.setNoteAttribute({1, 0}, NoteRecord::PadBackColor, 0x00E0E0E0);
    });
    ASSERT_TRUE(within2s([&] { return pad->textBox->text() == "milk, bread"; }));
    EXPECT_EQ(pad->windowTitle(), "Shopping");
    EXPECT_EQ(pad->fontName(), "DejaVu Sans Mono");
    EXPECT_TRUE(within2s([&] {
        return listed() == QStringList({"Shopping", "Errands", "Books"});
    }));
    EXPECT_EQ(pad->unsavedLabel->text(), "SaveNeeded") << "a text from elsewhere is no typing";

    saveByFocus(pad);
    EXPECT_EQ(storedNoteText({1, 0}), "milk, bread");
    EXPECT_EQ(storedNoteAttribute({1, 0}, NoteRecord::PadCaption), "Shopping");
    EXPECT_EQ(storedNoteCount(1), 3);
}

// What each side changed alone is kept, record by record; when both typed,
// this side's text stays the note's and the other becomes a note of its own.
struct BothSides {
    const char* name;
    std::function<void(NoteWindow*)> here;
    std::function<void(StoreImage&)> there;
    QByteArray text;
    QByteArray caption;
    bool movedHere;
    QStringList listed;
    QByteArray keptText; // of the note kept from the other side
};

class BothSidesTest : public ChangesElsewhereTest,
                      public ::testing::WithParamInterface<BothSides> {};

TEST_P(BothSidesTest, ASaveAfterAChangeElsewhereKeepsBoth) {
    const BothSides& c = GetParam();
    NoteWindow* pad = open(0);
    ASSERT_TRUE(pad);
    m_boxes.clear();
    c.here(pad);
    // Straight after the engine wrote, before the watcher has told: the save
    // itself looks.
    elsewhere(c.there);
    saveByFocus(pad);
    EXPECT_EQ(storedNoteText({1, 0}), c.text);
    EXPECT_EQ(pad->textBox->text(), QString(c.text));
    EXPECT_EQ(storedNoteAttribute({1, 0}, NoteRecord::PadCaption), c.caption);
    EXPECT_EQ(storedNoteAttribute({1, 0}, NoteRecord::PadLeft) == 2400, c.movedHere);
    EXPECT_TRUE(within2s([&] { return listed() == c.listed; })) << listed().join("|").toStdString();
    if (c.keptText.isEmpty()) {
        EXPECT_EQ(storedNoteCount(1), 3);
        return;
    }
    EXPECT_EQ(storedNoteText({1, 3}), c.keptText);
    settle();
    ASSERT_EQ(m_boxes.count(), 1);
    EXPECT_EQ(m_boxes.last().text,
              "The note \"Groceries\" was also changed on another computer. Both versions are "
              "kept: the other one is now the note \"Groceries (other version)\" in the "
              "category \"Category 1\".");
}

const auto typeHere = [](NoteWindow* pad) { pad->textBox->setText("milk, eggs"); };
const auto moveHere = [](NoteWindow* pad) { platform::setWindowLeftTwips(pad, 2400); };
const auto typeThere = [](StoreImage& store) { store.setNoteText({1, 0}, "milk, bread"); };
const auto retitleThere = [](StoreImage& store) {
    store.setNoteAttribute({1, 0}, NoteRecord::PadCaption, "Shopping");
    store.setNoteTitle({1, 0}, "Shopping");
};

INSTANTIATE_TEST_SUITE_P(
    Cases, BothSidesTest,
    ::testing::Values(BothSides{"TypedOnBothSides",
                                typeHere,
                                typeThere,
                                "milk, eggs",
                                "Groceries",
                                false,
                                {"Groceries", "Errands", "Books", "Groceries (other version)"},
                                "milk, bread"},
                      BothSides{"MovedHereTypedThere",
                                moveHere,
                                typeThere,
                                "milk, bread",
                                "Groceries",
                                true,
                                {"Groceries", "Errands", "Books"},
                                {}},
                      BothSides{"TypedHereRetitledThere",
                                typeHere,
                                retitleThere,
                                "milk, eggs",
                                "Shopping",
                                false,
                                {"Shopping", "Errands", "Books"},
                                {}}),
    [](const ::testing::TestParamInfo<BothSides>& param) { return std::string(param.param.name); });

TEST_F(ChangesElsewhereTest, WindowsFollowTheirNotesWhenADeleteElsewhereRenumbers) {
    NoteWindow* errands = open(1);
    NoteWindow* books = open(2);
    ASSERT_TRUE(errands && books);
    books->textBox->setText("Dune, Emma");
    // Elsewhere note 0 was deleted: notes 1 and 2 became 0 and 1.
    elsewhere(
        [&](StoreImage& store) {
            StoreImage renumbered = store;
            for (const char* file : {"1.", "Pad1."}) {
                renumbered.setFile(QString(file) + "0", store.file(QString(file) + "1"));
                renumbered.setFile(QString(file) + "1", store.file(QString(file) + "2"));
            }
            renumbered.setNoteCount(1, 2)
                .setNoteTitle({1, 0}, "Errands")
                .setNoteTitle({1, 1}, "Books")
                .setNoteTitle({1, 2}, "");
            store = renumbered;
        },
        {"1.2", "Pad1.2"});
    ASSERT_TRUE(within2s([&] { return books->noteId() == store::NoteId{1, 1}; }));
    EXPECT_EQ(errands->noteId(), (store::NoteId{1, 0}));
    EXPECT_TRUE(within2s([&] { return listed() == QStringList({"Errands", "Books"}); }));

    saveByFocus(books);
    saveByFocus(errands);
    EXPECT_EQ(storedNoteText({1, 1}), "Dune, Emma");
    EXPECT_EQ(storedNoteText({1, 0}), "post office");
    EXPECT_FALSE(QFileInfo::exists(path("1.2")) || QFileInfo::exists(path("Pad1.2")))
        << "a window saved under its old number";
}

TEST_F(ChangesElsewhereTest, AWindowWhoseNoteWasDeletedElsewhereClosesUnlessItHoldsTyping) {
    QPointer<NoteWindow> books = open(2);
    QPointer<NoteWindow> errands = open(1);
    ASSERT_TRUE(books && errands);
    errands->textBox->setText("post office, bank");
    // Elsewhere notes 1 and 2 were deleted.
    elsewhere(
        [](StoreImage& store) {
            store.setNoteCount(1, 1).setNoteTitle({1, 1}, "").setNoteTitle({1, 2}, "");
        },
        {"1.1", "Pad1.1", "1.2", "Pad1.2"});
    ASSERT_TRUE(within2s([&] { return books.isNull(); })) << "the window of a deleted note stays";
    EXPECT_FALSE(QFileInfo::exists(path("Pad1.2"))) << "closing wrote the deleted note again";
    // The typing is kept as a note of its own, which the window now shows.
    ASSERT_TRUE(errands);
    EXPECT_TRUE(within2s([&] { return listed().size() == 2; }));
    EXPECT_EQ(listed().at(0), "Groceries");
    EXPECT_EQ(errands->noteId(), (store::NoteId{1, 1}));
    EXPECT_EQ(storedNoteText({1, 1}), "post office, bank");
    EXPECT_EQ(listed().at(1), errands->windowTitle());
}

TEST_F(ChangesElsewhereTest, TheTabsFollowCategoriesAddedRenamedAndRemovedElsewhere) {
    elsewhere([](StoreImage& store) { store.setCategoryTitle(2, "House").addCategory("Work"); });
    ASSERT_TRUE(within2s([&] { return categoryTabs(m_cc)->tabCount() == 3; }));
    EXPECT_EQ(categoryTabs(m_cc)->tabCaption(2), "House");
    EXPECT_EQ(categoryTabs(m_cc)->tabCaption(3), "Work");
    // Just the count is lowered; the titles of categories 2 and 3 stay in the store, and the tabs
    // must still go by the count.
    elsewhere([](StoreImage& store) { store.setCategoryCount(1); });
    EXPECT_TRUE(within2s([&] { return categoryTabs(m_cc)->tabCount() == 1; }));
}

TEST_F(ChangesElsewhereTest, AWindowFollowsItsNoteWhenACategoryBeforeItIsRemovedElsewhere) {
    changeStore([](StoreImage& store) {
        store.addCategory("Work").addNote(3, {.title = "Report", .text = "due Friday"});
    });
    categoryTabs(m_cc)->addTab(3, "Work");
    OpenNote({3, 0});
    settle();
    NoteWindow* report = pads().value(0);
    ASSERT_TRUE(report && report->noteId() == (store::NoteId{3, 0}));
    // Elsewhere the empty category 2 was removed: category 3 became 2.
    elsewhere(
        [](StoreImage& store) {
            StoreImage after = store;
            after.setFile("2.0", store.file("3.0"))
                .setFile("Pad2.0", store.file("Pad3.0"))
                .setFile("Category.2", store.file("Category.3"))
                .setCategoryTitle(2, "Work")
                .setCategoryTitle(3, "")
                .setNoteCount(2, 1)
                .setNoteCount(3, 0)
                .setCategoryCount(2);
            store = after;
        },
        {"3.0", "Pad3.0", "Category.3"});
    ASSERT_TRUE(within2s([&] { return report->noteId() == store::NoteId{2, 0}; }));
    EXPECT_TRUE(within2s([&] { return categoryTabs(m_cc)->tabCount() == 2; }));
    EXPECT_EQ(categoryTabs(m_cc)->tabCaption(2), "Work");
    report->textBox->setText("due Monday");
    saveByFocus(report);
    EXPECT_EQ(storedNoteText({2, 0}), "due Monday");
    EXPECT_FALSE(QFileInfo::exists(path("Pad3.0"))) << "the window saved under its old category";
}

// A sync engine that met two versions of one file keeps the older beside it as
// its conflict copy; the text only the copy holds becomes a note of its own,
// once, and the user is told.
TEST_F(ChangesElsewhereTest, AConflictCopyThatArrivesBecomesANoteAndIsTold) {
    m_boxes.clear();
    const StoreImage now = stored();
    elsewhere([&](StoreImage& store) {
        store.setFile("Pad1.sync-conflict-20261225-101500-ABCDEF7.0", "milk, cheese\r\n");
        store.setFile("1.sync-conflict-20261225-101500-ABCDEF7.0", now.file("1.0"));
    });
    ASSERT_TRUE(within2s([&] { return listed().size() == 4; })) << listed().join("|").toStdString();
    EXPECT_EQ(listed().at(3), "Groceries (conflict copy)");
    EXPECT_EQ(storedNoteText({1, 3}), "milk, cheese");
    EXPECT_FALSE(QFileInfo::exists(path("Pad1.sync-conflict-20261225-101500-ABCDEF7.0")));
    EXPECT_TRUE(within2s([&] { return m_boxes.count() == 1; }));
    EXPECT_EQ(m_boxes.last().text,
              "Another computer's version of a note, which the sync engine had set aside, is now "
              "the note \"Groceries (conflict copy)\" in the category \"Category 1\".");
    // Each copy once: the next look finds nothing more to bring in.
    FollowStoreChanges();
    settle();
    EXPECT_EQ(storedNoteCount(1), 4);
    EXPECT_EQ(m_boxes.count(), 1);
}

// The other computer retitled the note and had no window of it open: only the
// title file changed. The window is captioned as the note is listed, and its
// next save stores that caption, as a retitle here would.
TEST_F(ChangesElsewhereTest, AWindowTakesATitleThatArrivesAlone) {
    NoteWindow* pad = open(0);
    ASSERT_TRUE(pad);
    pad->textBox->setText("milk, plums");
    elsewhere([](StoreImage& store) { store.setNoteTitle({1, 0}, "Plum tart"); });
    ASSERT_TRUE(within2s([&] { return pad->windowTitle() == "Plum tart"; }))
        << pad->windowTitle().toStdString();
    EXPECT_EQ(listed().at(0), "Plum tart");
    EXPECT_EQ(pad->textBox->text(), "milk, plums") << "the typing stays";
    saveByFocus(pad);
    EXPECT_EQ(storedNoteAttribute({1, 0}, NoteRecord::PadCaption), "Plum tart");
    EXPECT_EQ(storedNoteText({1, 0}), "milk, plums");
    // Opening the note from the list finds this window by its caption.
    OpenNote({1, 0});
    settle();
    EXPECT_EQ(pads().size(), 1);
}

// Texts and titles in UTF-8 merge as any do: this side's typing is saved, the
// other computer's text becomes a note of its own, and a retitle there stays.
TEST_F(ChangesElsewhereTest, ASaveAfterAChangeElsewhereKeepsBothInAnyScript) {
    const QByteArray mark = "\xEF\xBB\xBF";
    const QByteArray here = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xF0\x9F\x98\x80";
    const QByteArray there = "\xCE\xB1\xCE\xB2\xCE\xB3";
    const QByteArray title = "\xD0\x9F\xD0\xBE\xD0\xBA\xD1\x83\xD0\xBF\xD0\xBA\xD0\xB8";
    NoteWindow* pad = open(0);
    ASSERT_TRUE(pad);
    m_boxes.clear();
    pad->textBox->setText(QString::fromUtf8(here));
    elsewhere([&](StoreImage& store) {
        store.setNoteText({1, 0}, mark + there);
        store.setNoteAttribute({1, 0}, NoteRecord::PadCaption, mark + title);
        store.setNoteTitle({1, 0}, mark + title);
    });
    saveByFocus(pad);
    EXPECT_EQ(storedNoteText({1, 0}), mark + here);
    EXPECT_EQ(storedNoteAttribute({1, 0}, NoteRecord::PadCaption), mark + title);
    EXPECT_EQ(pad->windowTitle(), QString::fromUtf8(title));
    const QString kept = QString::fromUtf8(title) + " (other version)";
    EXPECT_TRUE(within2s([&] { return listed().size() == 4; })) << listed().join("|").toStdString();
    EXPECT_EQ(listed(), (QStringList{QString::fromUtf8(title), "Errands", "Books", kept}));
    EXPECT_EQ(storedNoteText({1, 3}), mark + there);
    EXPECT_EQ(storedNoteTitle({1, 3}), mark + kept.toUtf8());
}

// After a clash the other computer's version won in the note's files, and this
// side's text, which the window had saved, arrives as a version kept beside it:
// the window stays on its note and shows what won there.
struct AfterAClash {
    const char* name;
    std::function<void(StoreImage&)> there;
    QString keptTitle;
};

class AfterAClashTest : public ChangesElsewhereTest,
                        public ::testing::WithParamInterface<AfterAClash> {};

TEST_P(AfterAClashTest, TheWindowStaysOnItsNote) {
    const AfterAClash& c = GetParam();
    NoteWindow* pad = open(0);
    ASSERT_TRUE(pad);
    pad->textBox->setText("milk, eggs");
    saveByFocus(pad);
    ASSERT_EQ(storedNoteText({1, 0}), "milk, eggs");
    elsewhere(c.there);
    EXPECT_TRUE(within2s([&] { return listed().size() == 4; })) << listed().join("|").toStdString();
    EXPECT_TRUE(within2s([&] { return pad->textBox->text() == "milk, bread"; }))
        << pad->textBox->text().toStdString();
    EXPECT_EQ(pad->noteId(), (store::NoteId{1, 0}));
    EXPECT_EQ(pad->windowTitle(), "Groceries");
    EXPECT_EQ(listed(), QStringList({"Groceries", "Errands", "Books", c.keptTitle}));
    EXPECT_EQ(storedNoteText({1, 3}), "milk, eggs");
    EXPECT_EQ(pads().size(), 1) << "a window opened on the kept version";

    saveByFocus(pad);
    EXPECT_EQ(storedNoteText({1, 0}), "milk, bread");
    EXPECT_EQ(storedNoteText({1, 3}), "milk, eggs");
    EXPECT_EQ(storedNoteCount(1), 4);
}

INSTANTIATE_TEST_SUITE_P(Cases, AfterAClashTest,
                         ::testing::Values(
                             // The engine set this side's files aside as its conflict copies.
                             AfterAClash{
                                 "ConflictCopy",
                                 [](StoreImage& store) {
                                     const StoreImage here = store;
                                     store.setNoteText({1, 0}, "milk, bread");
                                     store.setFile("Pad1.sync-conflict-20270104-101500-ABCDEF7.0",
                                                   here.file("Pad1.0"));
                                     store.setFile("1.sync-conflict-20270104-101500-ABCDEF7.0",
                                                   here.file("1.0"));
                                 },
                                 "Groceries (conflict copy)"},
                             // The other computer's window saved over this side's text and kept it.
                             AfterAClash{"KeptByTheOtherComputer",
                                         [](StoreImage& store) {
                                             store.setNoteText({1, 0}, "milk, bread");
                                             store.addNote(1, {.title = "Groceries (other version)",
                                                               .text = "milk, eggs"});
                                         },
                                         "Groceries (other version)"}),
                         [](const ::testing::TestParamInfo<AfterAClash>& param) {
                             return std::string(param.param.name);
                         });

// A shared drive, or an engine that writes a file in place and then sets the
// sending computer's modification time on it: no new file, no rename, and the
// same size. The window shows what the file holds now.
struct InPlace {
    const char* name;
    const char* file;
    std::function<QByteArray(const StoreImage&)> bytes;
    bool timeKept;
    std::function<bool(NoteWindow*)> shows;
};

class InPlaceTest : public ChangesElsewhereTest, public ::testing::WithParamInterface<InPlace> {
protected:
    // Writes over the file's bytes where they are, as one writer through one
    // opening.
    void writeInPlace(const QString& name, const QByteArray& bytes, bool keepTime) {
        const QByteArray file = QFile::encodeName(path(name));
        struct stat before {};
        ASSERT_EQ(::stat(file.constData(), &before), 0);
        const int fd = ::open(file.constData(), O_WRONLY);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(::write(fd, bytes.constData(), std::size_t(bytes.size())), bytes.size());
        EXPECT_EQ(::ftruncate(fd, bytes.size()), 0);
        if (keepTime) {
            const timespec times[2] = {before.st_atim, before.st_mtim};
            EXPECT_EQ(::futimens(fd, times), 0);
        }
        ::close(fd);
        struct stat after {};
        ::stat(file.constData(), &after);
        if (keepTime) {
            EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        }
        EXPECT_EQ(after.st_size, before.st_size) << "the case wants the same size";
    }
};

TEST_P(InPlaceTest, AWindowShowsAFileWrittenInPlace) {
    const InPlace& c = GetParam();
    NoteWindow* pad = open(0);
    ASSERT_TRUE(pad);
    // Past the look a moment after the start and the one the opening's own
    // writes bring: only the write below can show.
    QTest::qWait(1200);
    StoreImage image = stored();
    writeInPlace(c.file, c.bytes(image), c.timeKept);
    EXPECT_TRUE(within2s([&] { return c.shows(pad); }))
        << pad->textBox->text().toStdString() << " / " << pad->fontName().toStdString();
    saveByFocus(pad);
    EXPECT_EQ(stored().file(c.file), c.bytes(image)) << "the save wrote over what arrived";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InPlaceTest,
    ::testing::Values(
        InPlace{"TextTimeKept", "Pad1.0", [](const StoreImage&) { return QByteArray("salt\r\n"); },
                true, [](NoteWindow* pad) { return pad->textBox->text() == "salt"; }},
        InPlace{"TextTimeChanged", "Pad1.0",
                [](const StoreImage&) { return QByteArray("salt\r\n"); }, false,
                [](NoteWindow* pad) { return pad->textBox->text() == "salt"; }},
        InPlace{"FontTimeKept", "1.0",
                [](const StoreImage& image) {
                    StoreImage changed = image;
                    changed.setNoteAttribute({1, 0}, NoteRecord::PadFontName, "DejaVu Serif");
                    return changed.file("1.0");
                },
                true, [](NoteWindow* pad) { return pad->fontName() == "DejaVu Serif"; }}),
    [](const ::testing::TestParamInfo<InPlace>& param) { return std::string(param.param.name); });

// An engine that replaces a file blindly writes it empty first and whole a
// moment later, while the window here holds typing.
class BlindTwoStepTest : public ChangesElsewhereTest {
protected:
    NoteWindow* typedIn() {
        NoteWindow* pad = open(0);
        if (pad)
            pad->textBox->setText("milk, eggs");
        return pad;
    }
    void emptied() {
        elsewhere([](StoreImage& store) { store.setFile("Pad1.0", ""); });
        // The watcher has told, and the window has looked.
        QTest::qWait(3 * platform::FolderWatcher::kSettleMs);
    }
    static constexpr int kEngineStepMs = 600;
    void wholeArrives() {
        elsewhere([](StoreImage& store) { store.setNoteText({1, 0}, "milk, bread"); });
    }
};

TEST_F(BlindTwoStepTest, TheTypingWaitsForTheWholeFileAndBothAreKept) {
    NoteWindow* pad = typedIn();
    ASSERT_TRUE(pad);
    m_boxes.clear();
    emptied();
    // The user moves to another window in between: that save waits too.
    saveByFocus(pad);
    EXPECT_EQ(stored().file("Pad1.0"), "") << "the typing was saved over the first step";
    EXPECT_EQ(pad->textBox->text(), "milk, eggs");
    QTest::qWait(kEngineStepMs);
    wholeArrives();
    ASSERT_TRUE(within2s([&] { return listed().size() == 4; })) << listed().join("|").toStdString();
    EXPECT_EQ(storedNoteText({1, 0}), "milk, eggs");
    EXPECT_EQ(listed().at(3), "Groceries (other version)");
    EXPECT_EQ(storedNoteText({1, 3}), "milk, bread");
    EXPECT_EQ(pad->textBox->text(), "milk, eggs");
    EXPECT_EQ(pad->noteId(), (store::NoteId{1, 0}));
    EXPECT_TRUE(within2s([&] { return m_boxes.count() == 1; }));
}

// The other computer emptied the note: once it stays empty, the typing is the
// note's text, and no empty note is kept beside it.
TEST_F(BlindTwoStepTest, AnEmptyingThatStaysTakesTheTyping) {
    NoteWindow* pad = typedIn();
    ASSERT_TRUE(pad);
    emptied();
    EXPECT_TRUE(QTest::qWaitFor([&] { return stored().file("Pad1.0") == "milk, eggs\r\n"; },
                                NoteWindow::kArrivalSettleMs + 2000));
    EXPECT_EQ(storedNoteCount(1), 3);
    EXPECT_EQ(pad->textBox->text(), "milk, eggs");
}

// Closed before the second step: the typing becomes a note of its own, and the
// second step finds nothing of it to go under.
TEST_F(BlindTwoStepTest, AWindowClosedInBetweenKeepsItsTypingAsANote) {
    QPointer<NoteWindow> pad = typedIn();
    ASSERT_TRUE(pad);
    emptied();
    closeAsUser(pad);
    settle();
    EXPECT_TRUE(pad.isNull());
    EXPECT_EQ(stored().file("Pad1.0"), "");
    wholeArrives();
    EXPECT_TRUE(within2s([&] { return listed().size() == 4; })) << listed().join("|").toStdString();
    EXPECT_EQ(storedNoteText({1, 0}), "milk, bread");
    EXPECT_EQ(listed().at(3), "Groceries (typed here)");
    EXPECT_EQ(storedNoteText({1, 3}), "milk, eggs");
}

// Another computer's engine that writes into the note's file in place, straight
// after this window's save and with the file's size and time as the save left
// them: the next save still finds the other computer's text.
TEST_F(ChangesElsewhereTest, AChangeWrittenInPlaceWithTheSameSizeAndTimeIsNotWrittenOver) {
    NoteWindow* pad = open(0);
    ASSERT_TRUE(pad);
    pad->textBox->setText("milk, eggs");
    saveByFocus(pad);
    ASSERT_EQ(storedNoteText({1, 0}), "milk, eggs");
    // The window looks at the files it wrote, as when the watcher tells of them.
    pad->followStoredNote();
    const std::string textFile = (m_folder.path() + "/Pad1.0").toStdString();
    struct stat saved {};
    ASSERT_EQ(::lstat(textFile.c_str(), &saved), 0);

    const int fd = ::open(textFile.c_str(), O_WRONLY | O_TRUNC);
    ASSERT_GE(fd, 0);
    const std::string theirs = "milk, beer\r\n";
    ASSERT_EQ(::write(fd, theirs.data(), theirs.size()), ssize_t(theirs.size()));
    ::close(fd);
    const struct timespec times[2] = {saved.st_atim, saved.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, textFile.c_str(), times, 0), 0);

    platform::setWindowLeftTwips(pad, 2400);
    saveByFocus(pad);
    EXPECT_EQ(storedNoteText({1, 0}), "milk, beer");
    EXPECT_EQ(storedNoteAttribute({1, 0}, NoteRecord::PadLeft), 2400);
    EXPECT_EQ(pad->textBox->text(), "milk, beer");
}

// The look for a change made elsewhere reads again the file this window
// replaced since; the text file, unchanged since long before, is not read.
TEST_F(ChangesElsewhereTest, ASaveReadsOnlyTheFilesThatChangedSinceTheWindowLastSawThem) {
    NoteWindow* pad = open(0);
    ASSERT_TRUE(pad);
    // Past any file system's timestamp granularity since the files were written.
    QTest::qWait(2100);
    platform::setWindowLeftTwips(pad, 2400);
    saveByFocus(pad);
    ASSERT_EQ(storedNoteAttribute({1, 0}, NoteRecord::PadLeft), 2400);

    const std::size_t textReads = store::seenFileReadsOf("Pad1.0");
    const std::size_t attributeReads = store::seenFileReadsOf("1.0");
    platform::setWindowLeftTwips(pad, 3600);
    saveByFocus(pad);
    EXPECT_EQ(storedNoteAttribute({1, 0}, NoteRecord::PadLeft), 3600);
    EXPECT_EQ(store::seenFileReadsOf("Pad1.0"), textReads);
    EXPECT_GT(store::seenFileReadsOf("1.0"), attributeReads) << "the replaced file is read";
}
