#include "notes_fixture.h"

#include "control_center/control_center_window.h"
#include "notes/auto_save.h"
#include "notes/note_window.h"
#include "notes/open_note.h"
#include "platform/text_box.h"
#include "platform/timer.h"
#include "platform/twips.h"
#include "store/settings.h"
#include "support/control_center_controls.h"
#include "support/read_only_folder.h"

#include <QApplication>
#include <QDir>
#include <QLabel>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

using namespace test_support;

namespace Setting = store::Setting;

namespace {

// Something that keeps a file from being saved, and the reason the message gives.
struct Obstacle {
    const char* name; // as a test name
    // Puts the obstacle in the way of the given store file in the folder; what it
    // returns takes it away again when it goes.
    std::function<std::shared_ptr<void>(const QString& folder, const QString& file)> put;
    // The reason told, given the file's path.
    std::function<QString(const QString& path)> reason;
    // Whether the file's old bytes are still there while the obstacle is.
    bool keepsTheFile;
};

void PrintTo(const Obstacle& obstacle, std::ostream* out) {
    *out << obstacle.name;
}

const Obstacle kObstacles[] = {
    {"FolderInTheWayOfTheFile",
     [](const QString& folder, const QString& file) {
         const std::filesystem::path path = QDir(folder).filePath(file).toStdString();
         std::filesystem::remove(path);
         std::filesystem::create_directory(path);
         return std::shared_ptr<void>(nullptr, [path](void*) { std::filesystem::remove(path); });
     },
     [](const QString& path) { return path + " is a folder, not a file"; }, false},
    {"ReadOnlyProgramFolder",
     [](const QString& folder, const QString&) {
         return std::shared_ptr<void>(std::make_shared<test_support::ReadOnlyFolder>(folder));
     },
     [](const QString&) { return QString(std::strerror(EACCES)); }, true},
};

} // namespace

class FailedSaveTest : public NotesTest, public testing::WithParamInterface<Obstacle> {
protected:
    // What a real box does meanwhile: it takes the focus and gives it back to the
    // window that was active, which saves on the way out and on the way back.
    void boxesTakeTheFocusFrom(QWidget* window) {
        m_boxes.whileShown([this, window] {
            QApplication::setActiveWindow(m_cc);
            settle();
            QApplication::setActiveWindow(window);
            settle();
        });
    }
    // The boxes that told of the given thing; a read-only folder also keeps the
    // Control Center's place from being stored, which is told on its own.
    QList<platform::MessageBoxRequest> boxesAbout(const QString& what) const {
        QList<platform::MessageBoxRequest> about;
        for (const platform::MessageBoxRequest& box : m_boxes.shown()) {
            if (box.text.contains(what))
                about.append(box);
        }
        return about;
    }
    bool leftNewFiles() const {
        return !QDir(m_folder.path()).entryList({"*.saving"}, QDir::Files | QDir::Dirs).isEmpty();
    }
};

TEST_P(FailedSaveTest, ANoteThatCannotBeSavedIsToldOnceAndTriedAgain) {
    const Obstacle& obstacle = GetParam();
    {
        addNote(1, {.title = "Groceries", .text = "stored"});
        OpenNote({1, 0});
        settle();
        NoteWindow* pad = pads().first();
        QApplication::setActiveWindow(pad);
        settle();
        pad->textBox->setText("typed");
        boxesTakeTheFocusFrom(pad);
        m_boxes.clear();

        std::shared_ptr<void> blocked = obstacle.put(m_folder.path(), "Pad1.0");
        RunAutoSaveTick(*m_cc);
        const QString about = "\"Groceries\"";
        ASSERT_EQ(boxesAbout(about).size(), 1) << "the saves while the box showed were told again";
        const platform::MessageBoxRequest told = boxesAbout(about).first();
        EXPECT_EQ(told.text,
                  QString("Dederuv could not save the note \"Groceries\": %1.\r\n"
                          "The note stays marked as unsaved, and Dederuv will try again.")
                      .arg(obstacle.reason(QDir(m_folder.path()).filePath("Pad1.0"))));
        EXPECT_EQ(told.title, "Dederuv");
        EXPECT_EQ(told.icon, platform::Icon::Exclamation);
        EXPECT_EQ(pad->unsavedLabel->text(), "SaveMe!");
        EXPECT_TRUE(autoSaveTimer(m_cc)->isRunning());

        // Every later try of the same failure goes untold.
        ASSERT_TRUE(autoSaveTimer(m_cc)->tickNow());
        QApplication::setActiveWindow(m_cc);
        settle();
        QApplication::setActiveWindow(pad);
        settle();
        EXPECT_EQ(boxesAbout(about).size(), 1);
        EXPECT_EQ(pad->unsavedLabel->text(), "SaveMe!");
        if (obstacle.keepsTheFile) {
            EXPECT_EQ(storedNoteText({1, 0}), "stored") << "the old text stays whole";
        }
        blocked.reset();
        EXPECT_FALSE(leftNewFiles());

        // The next try saves it; a failure after that is a new one, told again.
        ASSERT_TRUE(autoSaveTimer(m_cc)->tickNow());
        EXPECT_EQ(storedNoteText({1, 0}), "typed");
        EXPECT_EQ(pad->unsavedLabel->text(), "Needed");
        blocked = obstacle.put(m_folder.path(), "Pad1.0");
        pad->textBox->setText("typed again");
        QApplication::setActiveWindow(m_cc);
        settle();
        EXPECT_EQ(boxesAbout(about).size(), 2);
        EXPECT_EQ(pad->unsavedLabel->text(), "SaveMe!");
        blocked.reset();
        m_boxes.whileShown({});
    }
}

TEST_P(FailedSaveTest, TheControlCenterPlaceThatCannotBeStoredIsToldOnce) {
    const Obstacle& obstacle = GetParam();
    {
        QApplication::setActiveWindow(m_cc);
        settle();
        boxesTakeTheFocusFrom(m_cc);
        m_boxes.clear();

        // Each change of size stores the place.
        std::shared_ptr<void> blocked = obstacle.put(m_folder.path(), "CC.pos");
        platform::setWindowRectTwips(m_cc, {2400, 1800, 6000, 4000});
        settle();
        ASSERT_EQ(m_boxes.count(), 1);
        EXPECT_EQ(m_boxes.last().text,
                  QString("Dederuv could not store the place of its Control Center: %1.")
                      .arg(obstacle.reason(QDir(m_folder.path()).filePath("CC.pos"))));
        platform::setWindowRectTwips(m_cc, {2400, 1800, 6300, 4000});
        settle();
        EXPECT_EQ(m_boxes.count(), 1);
        blocked.reset();

        platform::setWindowRectTwips(m_cc, {2400, 1800, 6600, 4000});
        settle();
        EXPECT_EQ(storedSetting(Setting::CCWidth), 6600);
        blocked = obstacle.put(m_folder.path(), "CC.pos");
        platform::setWindowRectTwips(m_cc, {2400, 1800, 6900, 4000});
        settle();
        EXPECT_EQ(m_boxes.count(), 2);
        blocked.reset();
        m_boxes.whileShown({});
    }
}

INSTANTIATE_TEST_SUITE_P(Obstacles, FailedSaveTest, testing::ValuesIn(kObstacles),
                         [](const testing::TestParamInfo<Obstacle>& param) {
                             return std::string(param.param.name);
                         });
