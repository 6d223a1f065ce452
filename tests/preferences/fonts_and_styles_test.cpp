#include "preferences_fixture.h"

#include "control_center/control_center_window.h"
#include "platform/colors.h"
#include "platform/loaded_windows.h"
#include "platform/picture_box.h"
#include "platform/text_box.h"
#include "preferences/default_font_dialog.h"
#include "preferences/preferences_dialog.h"
#include "store/settings.h"
#include "support/control_center_controls.h"
#include "support/font_list_keys.h"
#include "support/modal_dialogs.h"
#include "support/recording_drag.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace test_support;

namespace Setting = store::Setting;
using test_support::StoreImage;

namespace {

constexpr std::uint32_t kBlack = 0x00000000;
constexpr std::uint32_t kRed = 0x000000FF;

// A Fonts and Styles page over stored defaults of its own, with drags recorded.
class FontsAndStylesTest : public PreferencesTest {
protected:
    void SetUp() override {
        PreferencesTest::SetUp();
        start(earlierRun()
                  .set(Setting::DefaultForeColor, 0x00008080)
                  .set(Setting::DefaultBackColor, 0x00C0FFFF)
                  .set(Setting::DefaultFontName, "DejaVu Sans")
                  .set(Setting::DefaultFontSize, 8.25f)
                  .set(Setting::DefaultFontBold, -1)
                  .set(Setting::DefaultFontItalic, -1));
        m_setup = openPreferences();
        showPage(m_setup, 2);
    }

    // Presses the mouse on a swatch, which starts its drag.
    void pressSwatch(int index) {
        QTest::mousePress(m_setup->Picture2.value(index), Qt::LeftButton);
        QTest::mouseRelease(m_setup->Picture2.value(index), Qt::LeftButton);
    }

    // The colours a person sees on the page: the four targets and both samples.
    QList<std::uint32_t> pageColors() const {
        return {m_setup->SLBBC->color(),
                m_setup->SLBFC->color(),
                m_setup->SPBC->color(),
                m_setup->SPFC->color(),
                platform::backColor(m_setup->Text1),
                platform::foreColor(m_setup->Text1),
                platform::backColor(m_setup->Text2),
                platform::foreColor(m_setup->Text2)};
    }

    static bool samePicture(const QPixmap& a, const QPixmap& b) {
        return !a.isNull() && a.toImage() == b.toImage();
    }

    test_support::RecordingDrag m_drag;
    ::PreferencesDialog* m_setup = nullptr;
};

} // namespace

TEST_F(FontsAndStylesTest, ThePageStartsFromTheListInForceAndTheStoredDefaults) {
    // The list's colours in force, not the stored ones.
    platform::setBackColor(noteList(m_cc), 0x00FF0000);
    delete m_setup;
    m_setup = openPreferences();
    EXPECT_EQ(m_setup->SLBBC->color(), 0x00FF0000u);
    EXPECT_EQ(m_setup->SLBFC->color(), 0x80000008u);
    EXPECT_EQ(platform::backColor(m_setup->Text1), 0x00FF0000u);
    EXPECT_EQ(m_setup->SPFC->color(), 0x00008080u);
    EXPECT_EQ(m_setup->SPBC->color(), 0x00C0FFFFu);
    EXPECT_EQ(platform::foreColor(m_setup->Text2), 0x00008080u);
    EXPECT_EQ(platform::backColor(m_setup->Text2), 0x00C0FFFFu);
    const QFont font = m_setup->Text2->font();
    EXPECT_EQ(font.family(), "DejaVu Sans");
    EXPECT_EQ(font.pointSizeF(), 8.25);
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.italic());
}

TEST_F(FontsAndStylesTest, TheBlackSwatchDroppedOnTheNoteBackgroundColoursTheSample) {
    pressSwatch(18);
    ASSERT_TRUE(m_drag.active());
    EXPECT_EQ(m_drag.request().source, m_setup->Picture2.value(18));
    EXPECT_TRUE(m_drag.dropOn(m_setup->SPBC));

    EXPECT_EQ(m_setup->SPBC->color(), kBlack);
    EXPECT_EQ(platform::backColor(m_setup->Text2), kBlack);
    // Nothing is stored before Apply.
    EXPECT_EQ(storedSetting(Setting::DefaultBackColor), 0x00C0FFFFu);
    apply(m_setup);
    EXPECT_EQ(storedSetting(Setting::DefaultBackColor), kBlack);
}

TEST_F(FontsAndStylesTest, EachTargetTakesTheSwatchWithItsSample) {
    const struct {
        const char* name;
        platform::PictureBox* ::PreferencesDialog::*target;
        std::function<std::uint32_t(::PreferencesDialog*)> sample;
        store::ColorSetting setting;
    } targets[] = {
        {"list background", &::PreferencesDialog::SLBBC,
         [](::PreferencesDialog* s) { return platform::backColor(s->Text1); },
         Setting::ListBackColor},
        {"list text", &::PreferencesDialog::SLBFC,
         [](::PreferencesDialog* s) { return platform::foreColor(s->Text1); },
         Setting::ListForeColor},
        {"note background", &::PreferencesDialog::SPBC,
         [](::PreferencesDialog* s) { return platform::backColor(s->Text2); },
         Setting::DefaultBackColor},
        {"note text", &::PreferencesDialog::SPFC,
         [](::PreferencesDialog* s) { return platform::foreColor(s->Text2); },
         Setting::DefaultForeColor},
    };
    for (const auto& t : targets) {
        SCOPED_TRACE(t.name);
        pressSwatch(13); // red
        EXPECT_TRUE(m_drag.dropOn(m_setup->*t.target));
        EXPECT_EQ((m_setup->*t.target)->color(), kRed);
        EXPECT_EQ(t.sample(m_setup), kRed);
    }
    apply(m_setup);
    for (const auto& t : targets)
        EXPECT_EQ(storedSetting(t.setting), kRed) << t.name;
    EXPECT_EQ(platform::backColor(noteList(m_cc)), kRed);
    EXPECT_EQ(platform::foreColor(noteList(m_cc)), kRed);
}

TEST_F(FontsAndStylesTest, ADropAnywhereButOnATargetChangesNothing) {
    const struct {
        const char* name;
        std::function<QWidget*(::PreferencesDialog*)> place;
    } places[] = {
        {"list sample", [](::PreferencesDialog* s) { return s->Text1; }},
        {"note sample", [](::PreferencesDialog* s) { return s->Text2; }},
        {"a label", [](::PreferencesDialog* s) { return s->Label3; }},
        {"another swatch", [](::PreferencesDialog* s) { return s->Picture2.value(21); }},
        {"Font Size and Style", [](::PreferencesDialog* s) { return s->Command7; }},
        {"Apply", [](::PreferencesDialog* s) { return s->Command2; }},
    };
    const QList<std::uint32_t> before = pageColors();
    for (const auto& p : places) {
        SCOPED_TRACE(p.name);
        pressSwatch(18);
        m_drag.dropOn(p.place(m_setup));
        EXPECT_EQ(pageColors(), before);
    }
    // The bare page, between the targets and the button.
    pressSwatch(18);
    EXPECT_FALSE(m_drag.dropOn(m_setup->FontsFrame, QPoint(10, m_setup->FontsFrame->height() - 8)));
    EXPECT_EQ(pageColors(), before);
}

// Over a target or a swatch the pointer shows the drop picture, over the bare
// page or the font button the stop picture; other controls leave it as it was.
TEST_F(FontsAndStylesTest, ThePointerShowsTheDropAndStopPictures) {
    const QPixmap drop = m_setup->Drag1->pixmap();
    const QPixmap stop = m_setup->Stop1->pixmap();
    ASSERT_FALSE(samePicture(drop, stop));
    pressSwatch(18);
    EXPECT_TRUE(samePicture(m_drag.moveOver(m_setup->SLBBC), drop));
    EXPECT_TRUE(samePicture(m_drag.moveOver(m_setup->Text1), drop));
    EXPECT_TRUE(samePicture(m_drag.moveOver(m_setup->Command7), stop));
    EXPECT_TRUE(samePicture(m_drag.moveOver(m_setup->Text2), stop));
    EXPECT_TRUE(samePicture(m_drag.moveOver(m_setup->Label1), stop));
    EXPECT_TRUE(samePicture(m_drag.moveOver(m_setup->Picture2.value(11)), drop));
    EXPECT_TRUE(samePicture(m_drag.moveOver(m_setup->Command2), drop));
    EXPECT_TRUE(samePicture(m_drag.moveOver(m_setup->FontsFrame, QPoint(10, 40)), stop));
    m_drag.end();

    // The picture stays with the swatch: its next drag shows it where others
    // keep what they had, and another swatch starts from its own.
    pressSwatch(18);
    EXPECT_TRUE(samePicture(m_drag.moveOver(m_setup->Text2), stop));
    m_drag.end();
    pressSwatch(0);
    const QPixmap own = m_drag.moveOver(m_setup->Text2);
    EXPECT_FALSE(samePicture(own, stop));
    EXPECT_FALSE(samePicture(own, drop));
    EXPECT_FALSE(own.isNull());
}

// The default font chooser: what a size gives the sample, opening with the
// note sample's font, OK giving the choice back and Cancel not.
TEST_F(FontsAndStylesTest, TheFontChooserOpensWithTheNoteSamplesFont) {
    bool checked = false;
    test_support::whenModalShows<DefaultFontDialog>([&](DefaultFontDialog* chooser) {
        EXPECT_EQ(chooser->windowTitle(), "Fonts...");
        EXPECT_TRUE(chooser->FBold->isChecked());
        EXPECT_TRUE(chooser->FItalic->isChecked());
        EXPECT_TRUE(chooser->Sample->font().bold());
        EXPECT_TRUE(chooser->Sample->font().italic());
        EXPECT_EQ(chooser->CurrentFont->text(), "DejaVu Sans");
        EXPECT_EQ(chooser->CurrentFontSize->text(), "8.25");
        EXPECT_EQ(chooser->List1->selectedItems().size(), 0);
        EXPECT_EQ(chooser->List2->selectedItems().size(), 0);
        EXPECT_EQ(chooser->List2->count(), 12);
        EXPECT_TRUE(chooser->List1->findItems("DejaVu Serif", Qt::MatchExactly).size() == 1);
        checked = true;
        // OK without a choice gives the sample its own font back.
        QTest::mouseClick(chooser->Command2, Qt::LeftButton);
    });
    QTest::mouseClick(m_setup->Command7, Qt::LeftButton);
    EXPECT_TRUE(checked);
    const QFont font = m_setup->Text2->font();
    EXPECT_EQ(font.family(), "DejaVu Sans");
    EXPECT_EQ(font.pointSizeF(), 8.25);
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.italic());
}

TEST_F(FontsAndStylesTest, ASizeShowsAsListedAndGivesTheSampleWholePoints) {
    const struct {
        const char* entry;
        int points;
    } sizes[] = {{"8.25", 8}, {"9.5", 10}, {"10.5", 10}, {"8", 8}, {"20", 20}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.entry);
        test_support::whenModalShows<DefaultFontDialog>([&](DefaultFontDialog* chooser) {
            QListWidgetItem* item =
                chooser->List2->findItems(size.entry, Qt::MatchExactly).value(0);
            ASSERT_NE(item, nullptr);
            QTest::mouseClick(chooser->List2->viewport(), Qt::LeftButton, {},
                              chooser->List2->visualItemRect(item).center());
            EXPECT_EQ(chooser->CurrentFontSize->text(), size.entry);
            EXPECT_EQ(chooser->Sample->font().pointSizeF(), size.points);
            QTest::mouseClick(chooser->Command2, Qt::LeftButton);
        });
        QTest::mouseClick(m_setup->Command7, Qt::LeftButton);
        EXPECT_EQ(m_setup->Text2->font().pointSizeF(), size.points);
    }
    apply(m_setup);
    EXPECT_EQ(storedSetting(Setting::DefaultFontSize), 20.0f);
}

TEST_F(FontsAndStylesTest, OkGivesTheNoteSampleTheChosenFontAndApplyStoresIt) {
    test_support::whenModalShows<DefaultFontDialog>([](DefaultFontDialog* chooser) {
        QListWidgetItem* item =
            chooser->List1->findItems("DejaVu Serif", Qt::MatchExactly).value(0);
        ASSERT_NE(item, nullptr);
        chooser->List1->scrollToItem(item);
        QTest::mouseClick(chooser->List1->viewport(), Qt::LeftButton, {},
                          chooser->List1->visualItemRect(item).center());
        EXPECT_EQ(chooser->CurrentFont->text(), "DejaVu Serif");
        QTest::mouseClick(chooser->FItalic, Qt::LeftButton);
        EXPECT_FALSE(chooser->Sample->font().italic());
        // Enter presses OK.
        QTest::keyClick(chooser->Sample, Qt::Key_Return);
    });
    QTest::mouseClick(m_setup->Command7, Qt::LeftButton);
    EXPECT_EQ(m_setup->Text2->font().family(), "DejaVu Serif");
    EXPECT_FALSE(m_setup->Text2->font().italic());
    EXPECT_TRUE(m_setup->Text2->font().bold());
    apply(m_setup);
    EXPECT_EQ(storedSetting(Setting::DefaultFontName), "DejaVu Serif");
    EXPECT_EQ(storedSetting(Setting::DefaultFontItalic), 0);
    EXPECT_EQ(storedSetting(Setting::DefaultFontBold), -1);
}

TEST_F(FontsAndStylesTest, AFontOrSizeChosenWithTheKeyboardIsTakenAsAClickTakesIt) {
    for (const test_support::FontListKeys& keys : test_support::fontListKeys()) {
        SCOPED_TRACE(keys.name);
        QFont opening = m_setup->Text2->font();
        opening.setFamily("Lettera Antica 1997");
        opening.setPointSizeF(12);
        m_setup->Text2->setFont(opening);
        QString chosen;
        test_support::whenModalShows<DefaultFontDialog>([&](DefaultFontDialog* chooser) {
            chosen = test_support::chooseWithKeys(chooser, keys);
        });
        QTest::mouseClick(m_setup->Command7, Qt::LeftButton);
        ASSERT_FALSE(chosen.isEmpty());
        const QFont font = m_setup->Text2->font();
        if (keys.points == 0) {
            EXPECT_EQ(font.family(), chosen);
            EXPECT_EQ(font.pointSizeF(), 12);
        } else {
            EXPECT_EQ(font.family(), "Lettera Antica 1997");
            EXPECT_EQ(font.pointSizeF(), keys.points);
        }
    }
}

TEST_F(FontsAndStylesTest, CancelEscapeAndTheCloseBoxLeaveTheNoteSample) {
    const struct {
        const char* name;
        std::function<void(DefaultFontDialog*)> close;
    } ways[] = {
        {"Cancel", [](DefaultFontDialog* c) { QTest::mouseClick(c->Command1, Qt::LeftButton); }},
        {"Escape", [](DefaultFontDialog* c) { QTest::keyClick(c->List2, Qt::Key_Escape); }},
        {"close box", [](DefaultFontDialog* c) { c->close(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        test_support::whenModalShows<DefaultFontDialog>([&](DefaultFontDialog* chooser) {
            QListWidgetItem* item = chooser->List2->item(11);
            QTest::mouseClick(chooser->List2->viewport(), Qt::LeftButton, {},
                              chooser->List2->visualItemRect(item).center());
            QTest::mouseClick(chooser->FBold, Qt::LeftButton);
            way.close(chooser);
        });
        QTest::mouseClick(m_setup->Command7, Qt::LeftButton);
        settle();
        EXPECT_TRUE(platform::loadedWindowsOf<DefaultFontDialog>().isEmpty());
        EXPECT_EQ(m_setup->Text2->font().pointSizeF(), 8.25);
        EXPECT_TRUE(m_setup->Text2->font().bold());
    }
}
