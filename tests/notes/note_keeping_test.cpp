/*
 * Follows a note's choice to stay above other windows or on all workspaces both ways: from the
 * store to the window's state, and from a change of that state back to the store. The state is
 * read through a second X connection, so the tests see what the window manager did and not what Qt
 * remembers. The window manager answers in its own time, so an expected change is polled for;
 * where nothing may change, the tests wait a fixed while and then look.
 */
#include "notes_fixture.h"

#include "notes/note_texts.h"
#include "notes/note_window.h"
#include "notes/open_note.h"
#include "platform/text_box.h"
#include "store/note_keeping.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

// These tests run on X with openbox (see CMakeLists.txt): only a window manager
// grants and shows the states a note's window asks for.

using namespace test_support;

namespace {

constexpr int kWaitMs = 5000;
constexpr std::uint32_t kAllDesktops = 0xFFFFFFFF;

// A client of the display of its own, as a tool like xprop or wmctrl is: it
// reads a window's state and asks the window manager to change it.
class OtherXClient {
public:
    OtherXClient() : m_connection(xcb_connect(nullptr, nullptr)) {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    }
    ~OtherXClient() { xcb_disconnect(m_connection); }

    // "above", "all" (sticky, or the desktop of every one), both or "-".
    std::string keptOf(const QWidget* window) const {
        const auto id = xcb_window_t(window->winId());
        std::string kept;
        const auto state = property(id, "_NET_WM_STATE", XCB_ATOM_ATOM);
        const auto holds = [&](const char* name) {
            const xcb_atom_t wanted = atom(name);
            for (const std::uint32_t value : state) {
                if (value == wanted)
                    return true;
            }
            return false;
        };
        if (holds("_NET_WM_STATE_ABOVE"))
            kept = "above";
        const auto desktop = property(id, "_NET_WM_DESKTOP", XCB_ATOM_CARDINAL);
        // The window may lack a desktop property, so emptiness is tested before the first value is
        // read. A window with the above state and desktop 0xFFFFFFFF gives "above all"; one that
        // is only sticky gives "all".
        if (holds("_NET_WM_STATE_STICKY") || (!desktop.empty() && desktop[0] == kAllDesktops))
            kept += kept.empty() ? "all" : " all";
        return kept.empty() ? "-" : kept;
    }

    // The window manager's window menu does what these requests ask.
    void askAbove(const QWidget* window, bool on) const {
        send(window, "_NET_WM_STATE", on ? 1 : 0, atom("_NET_WM_STATE_ABOVE"));
    }
    void askDesktop(const QWidget* window, std::uint32_t desktop) const {
        // For _NET_WM_DESKTOP the 2 in the second place is the source, a pager; _NET_WM_STATE
        // carries its source in the fourth place, which send fills for both.
        send(window, "_NET_WM_DESKTOP", desktop, 2);
    }

private:
    xcb_atom_t atom(const char* name) const {
        const auto cookie = xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name);
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(m_connection, cookie, nullptr), &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
    std::vector<std::uint32_t> property(xcb_window_t window, const char* name,
                                        xcb_atom_t type) const {
        const auto cookie = xcb_get_property(m_connection, 0, window, atom(name), type, 0, 64);
        const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(m_connection, cookie, nullptr), &std::free);
        // A property the window does not have comes back with format 0 and so gives an empty list.
        if (!reply || reply->format != 32)
            return {};
        const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
        // The length is in bytes, so 8 bytes make 2 values. They are copied out here because they
        // lie inside the reply, which is freed on return.
        return {values, values + xcb_get_property_value_length(reply.get()) / 4};
    }
    void send(const QWidget* window, const char* type, std::uint32_t first,
              std::uint32_t second) const {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = xcb_window_t(window->winId());
        event.type = atom(type);
        event.data.data32[0] = first;
        event.data.data32[1] = second;
        event.data.data32[3] = 2; // from a pager or the user
        // The message goes to the root window with these two masks, which is how the window
        // manager gets it; event.window says which window is meant.
        xcb_send_event(m_connection, 0, m_root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
        // Sending only queues the event, and the flush puts it on the wire. Nothing waits for an
        // answer, so callers poll for the effect.
        xcb_flush(m_connection);
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_root = 0;
};

const store::NoteKeeping kNeither{};
const store::NoteKeeping kOnTop{.onTop = true};
const store::NoteKeeping kEverywhere{.onAllWorkspaces = true};
const store::NoteKeeping kBoth{.onTop = true, .onAllWorkspaces = true};

class NoteKeepingTest : public NotesTest {
protected:
    void SetUp() override {
        NotesTest::SetUp();
        addNote(1, {.title = "Plants", .text = "water on Fridays"});
        addNote(1, {.title = "Books", .text = "Dune"});
    }
    NoteWindow* open(int note) {
        OpenNote({1, note});
        settle();
        for (NoteWindow* pad : pads()) {
            if (pad->noteId() == store::NoteId{1, note})
                return pad;
        }
        ADD_FAILURE() << "note " << note << " did not open";
        return nullptr;
    }
    // Waits for the window's state to say `kept`, as the window manager sets it.
    bool shows(const QWidget* window, const std::string& kept) const {
        return QTest::qWaitFor([&] { return m_x.keptOf(window) == kept; }, kWaitMs);
    }
    static bool stores(const store::NoteKeeping& keeping, int note = 0) {
        return QTest::qWaitFor(
            [&] {
                return store::ReadNoteKeeping({1, note}) == keeping;
            },
            kWaitMs);
    }
    // The text box's pop-up menu, as a right click in the text opens it: what it
    // holds, and the item `pick` triggered (none for an empty text).
    QStringList textBoxMenu(NoteWindow* pad, const QString& pick = {}) {
        QStringList items;
        // Armed before the event is sent, because the menu runs its own loop and sendEvent does
        // not return until it closes. The timer fires inside that loop, reads the menu and closes
        // it.
        QTimer::singleShot(300, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            QAction* picked = nullptr;
            for (QAction* action : menu->actions()) {
                if (action->isSeparator()) {
                    items << "-";
                    continue;
                }
                QString item = action->text().remove('&').section('\t', 0, 0);
                // The tick is read before the item is triggered, so the list shows the state the
                // menu opened with, not the one the pick leads to.
                if (action->isCheckable())
                    item += action->isChecked() ? " [x]" : " [ ]";
                items << item;
                // The raw text is compared, with no mnemonic mark removed, so pick has to be the
                // caption exactly as the action holds it.
                if (action->text() == pick)
                    picked = action;
            }
            if (picked)
                menu->setActiveAction(picked);
            // Once a menu is found a key always follows, Return on the picked item or else Escape,
            // so that the menu closes and sendEvent can return.
            QTest::keyClick(menu, picked ? Qt::Key_Return : Qt::Key_Escape);
        });
        QWidget* viewport = pad->textBox->viewport();
        const QPoint at(20, 10);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &event);
        settle();
        return items;
    }

    OtherXClient m_x;
};

struct OpenCase {
    const char* name;
    store::NoteKeeping stored;
    const char* shown;
};

void PrintTo(const OpenCase& c, std::ostream* out) {
    *out << c.name;
}

class NoteKeepingAtOpen : public NoteKeepingTest, public ::testing::WithParamInterface<OpenCase> {};

// The choice is stored before the window opens. The second note has none, so it shows that the
// state is not carried over to other windows.
TEST_P(NoteKeepingAtOpen, TheWindowOpensKeptAsTheNoteChose) {
    const OpenCase& c = GetParam();
    store::WriteNoteKeeping({1, 0}, c.stored);
    NoteWindow* plants = open(0);
    NoteWindow* books = open(1);
    ASSERT_TRUE(plants && books);
    EXPECT_TRUE(shows(plants, c.shown)) << m_x.keptOf(plants);
    EXPECT_EQ(m_x.keptOf(books), "-") << "a note without a choice of its own";
    // What the window manager did at the opening is no change of the choice.
    QTest::qWait(300);
    EXPECT_EQ(store::ReadNoteKeeping({1, 0}), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Choices, NoteKeepingAtOpen,
                         ::testing::Values(OpenCase{"Neither", kNeither, "-"},
                                           OpenCase{"OnTop", kOnTop, "above"},
                                           OpenCase{"Everywhere", kEverywhere, "all"},
                                           OpenCase{"Both", kBoth, "above all"}),
                         [](const auto& param) { return std::string(param.param.name); });

// Each request changes one half of the choice and the other half must survive in the store: on
// top, both, everywhere, neither. Moving to desktop 0 is what ends the stay on all of them.
TEST_F(NoteKeepingTest, WhatTheWindowManagerSetsIsStoredEachOnItsOwn) {
    NoteWindow* plants = open(0);
    ASSERT_TRUE(plants);
    m_x.askAbove(plants, true);
    EXPECT_TRUE(stores(kOnTop));
    m_x.askDesktop(plants, kAllDesktops);
    EXPECT_TRUE(stores(kBoth));
    m_x.askAbove(plants, false);
    EXPECT_TRUE(stores(kEverywhere));
    m_x.askDesktop(plants, 0);
    EXPECT_TRUE(stores(kNeither));
    EXPECT_EQ(store::ReadNoteKeeping({1, 1}), kNeither) << "the other note is left alone";
}

TEST_F(NoteKeepingTest, TheTextBoxMenuEndsWithBothChoicesAfterItsEditingItems) {
    NoteWindow* plants = open(0);
    ASSERT_TRUE(plants);
    const QStringList items = textBoxMenu(plants, kKeepOnTopCaption);
    ASSERT_GE(items.size(), 3);
    EXPECT_EQ(items.mid(items.size() - 3),
              (QStringList{"-", "Always on Top [ ]", "On All Workspaces [ ]"}));
    EXPECT_TRUE(items.contains("Copy") && items.contains("Paste") && items.contains("Select All"))
        << items.join(", ").toStdString();
    EXPECT_TRUE(shows(plants, "above"));
    EXPECT_TRUE(stores(kOnTop));

    // items.size() is from the first menu, so a menu with more items or fewer would fail here too.
    // This menu was read before its own pick took effect, which is why the second choice is still
    // unticked.
    EXPECT_EQ(textBoxMenu(plants, kKeepOnAllWorkspacesCaption).mid(items.size() - 2),
              (QStringList{"Always on Top [x]", "On All Workspaces [ ]"}));
    EXPECT_TRUE(shows(plants, "above all"));
    EXPECT_TRUE(stores(kBoth));

    EXPECT_EQ(textBoxMenu(plants, kKeepOnTopCaption).mid(items.size() - 2),
              (QStringList{"Always on Top [x]", "On All Workspaces [x]"}));
    EXPECT_TRUE(shows(plants, "all"));
    EXPECT_TRUE(stores(kEverywhere));
}

// Covers two ways out, the user closing the window and closeWithOpenFlag. The pause after each
// gives a late state change time to reach the store, where it would overwrite the choice.
TEST_F(NoteKeepingTest, ClosingOrEndingLeavesTheChoiceForTheNextOpening) {
    store::WriteNoteKeeping({1, 0}, kBoth);
    NoteWindow* plants = open(0);
    ASSERT_TRUE(plants);
    ASSERT_TRUE(shows(plants, "above all"));
    // A window manager may clear the state of a window it lets go.
    closeAsUser(plants);
    QTest::qWait(300);
    EXPECT_EQ(store::ReadNoteKeeping({1, 0}), kBoth);

    plants = open(0);
    ASSERT_TRUE(plants);
    EXPECT_TRUE(shows(plants, "above all"));
    plants->closeWithOpenFlag(store::kShowAgain);
    settle();
    QTest::qWait(300);
    EXPECT_EQ(store::ReadNoteKeeping({1, 0}), kBoth);
}

// A choice made on another computer arrives as the note's file, which a sync
// engine brings while the note is open here.
class FollowedNoteKeepingTest : public FollowingNotesTest {
protected:
    OtherXClient m_x;
};

TEST_F(FollowedNoteKeepingTest, AChoiceThatArrivesIsShownAndAChangeHereWrittenOverIt) {
    OpenNote({1, 0});
    settle();
    ASSERT_EQ(pads().size(), 1);
    NoteWindow* groceries = pads().first();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_x.keptOf(groceries) == "-"; }, kWaitMs));

    store::WriteNoteKeeping({1, 0}, kBoth);
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_x.keptOf(groceries) == "above all"; }, kWaitMs))
        << m_x.keptOf(groceries);

    // Only the above state is taken away, so the store must end with the workspaces half of the
    // choice that arrived.
    m_x.askAbove(groceries, false);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return store::ReadNoteKeeping({1, 0}) == kEverywhere;
        },
        kWaitMs));
    // Leaves the window time to act on its own write, had it mistaken that for an arriving one,
    // before the state is read again.
    QTest::qWait(300);
    EXPECT_EQ(m_x.keptOf(groceries), "all") << "the window's own write is no choice from elsewhere";
}

} // namespace
