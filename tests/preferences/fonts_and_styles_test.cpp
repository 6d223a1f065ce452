/*
 * Drives the Fonts and Styles page of the preferences dialog with simulated mouse and keyboard
 * input and checks what it shows, stores and hands to the Control Center. The fixture stores a set
 * of note defaults, starts the program over them and opens the dialog on its second page. The
 * colour tests press a swatch to start a recorded drag, then drop it or move it over chosen
 * widgets. The font tests register a handler for the modal font chooser, open the chooser from the
 * page and let the handler operate it. In both groups a change first shows in the page's samples
 * and reaches the settings only through Apply.
 */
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

// Colours keep red in the lowest byte, so 0x000000FF is red here; read as the usual RRGGBB it
// would be blue.
constexpr std::uint32_t kBlack = 0x00000000;
constexpr std::uint32_t kRed = 0x000000FF;

// A Fonts and Styles page over stored defaults of its own, with drags recorded.
class FontsAndStylesTest : public PreferencesTest {
protected:
    void SetUp() override {
        PreferencesTest::SetUp();
        // The defaults have to be stored before the program starts and the dialog reads them. In
        // these settings -1 means yes. 8.25 is 33/4, which a float holds exactly, so the tests can
        // compare sizes for equality.
        start(earlierRun()
                  .set(Setting::DefaultForeColor, 0x00008080)
                  .set(Setting::DefaultBackColor, 0x00C0FFFF)
                  .set(Setting::DefaultFontName, "DejaVu Sans")
                  .set(Setting::DefaultFontSize, 8.25f)
                  .set(Setting::DefaultFontBold, -1)
                  .set(Setting::DefaultFontItalic, -1));
        m_setup = openPreferences();
        // The swatches and targets sit on page 2, so it has to be in front before a test uses the
        // mouse on them.
        showPage(m_setup, 2);
    }

    // Presses the mouse on a swatch, which starts its drag.
    void pressSwatch(int index) {
        // The recorded drag is still active after the release, so a test goes on to move it, drop
        // it or end it by itself.
        QTest::mousePress(m_setup->swatches.value(index), Qt::LeftButton);
        QTest::mouseRelease(m_setup->swatches.value(index), Qt::LeftButton);
    }

    // The colours a person sees on the page: the four targets and both samples.
    QList<std::uint32_t> pageColors() const {
        // The order is fixed, so two lists taken at different times can be compared as a whole to
        // show that none of the eight colours moved.
        return {m_setup->listBackColorTarget->color(),    m_setup->listForeColorTarget->color(),
                m_setup->noteBackColorTarget->color(),    m_setup->noteForeColorTarget->color(),
                platform::backColor(m_setup->listSample), platform::foreColor(m_setup->listSample),
                platform::backColor(m_setup->noteSample), platform::foreColor(m_setup->noteSample)};
    }

    // Pixmaps have no comparison by content, so their images are compared. A null picture matches
    // nothing, so two missing pictures cannot pass as the same one.
    static bool samePicture(const QPixmap& a, const QPixmap& b) {
        return !a.isNull() && a.toImage() == b.toImage();
    }

    // A fixture's members are built before SetUp runs, so the recorder exists before the dialog is
    // opened.
    test_support::RecordingDrag m_drag;
    ::PreferencesDialog* m_setup = nullptr;
};

} // namespace

TEST_F(FontsAndStylesTest, ThePageStartsFromTheListInForceAndTheStoredDefaults) {
    // The list's colours in force, not the stored ones.
    platform::setBackColor(noteList(m_cc), 0x00FF0000);
    // The dialog from SetUp was opened before the list turned blue, so a new one is opened to pick
    // up the colour now in force.
    delete m_setup;
    m_setup = openPreferences();
    EXPECT_EQ(m_setup->listBackColorTarget->color(), 0x00FF0000u);
    // Only the background was changed above. The text colour is still a system colour value,
    // recognisable by its top bit, and the target shows it unconverted.
    EXPECT_EQ(m_setup->listForeColorTarget->color(), 0x80000008u);
    EXPECT_EQ(platform::backColor(m_setup->listSample), 0x00FF0000u);
    EXPECT_EQ(m_setup->noteForeColorTarget->color(), 0x00008080u);
    EXPECT_EQ(m_setup->noteBackColorTarget->color(), 0x00C0FFFFu);
    EXPECT_EQ(platform::foreColor(m_setup->noteSample), 0x00008080u);
    EXPECT_EQ(platform::backColor(m_setup->noteSample), 0x00C0FFFFu);
    const QFont font = m_setup->noteSample->font();
    EXPECT_EQ(font.family(), "DejaVu Sans");
    EXPECT_EQ(font.pointSizeF(), 8.25);
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.italic());
}

TEST_F(FontsAndStylesTest, TheBlackSwatchDroppedOnTheNoteBackgroundColoursTheSample) {
    // Swatch 18 is the black one.
    pressSwatch(18);
    ASSERT_TRUE(m_drag.active());
    EXPECT_EQ(m_drag.request().source, m_setup->swatches.value(18));
    EXPECT_TRUE(m_drag.dropOn(m_setup->noteBackColorTarget));

    EXPECT_EQ(m_setup->noteBackColorTarget->color(), kBlack);
    // The sample follows its target as soon as the drop lands, with no Apply in between.
    EXPECT_EQ(platform::backColor(m_setup->noteSample), kBlack);
    // Nothing is stored before Apply.
    EXPECT_EQ(storedSetting(Setting::DefaultBackColor), 0x00C0FFFFu);
    apply(m_setup);
    EXPECT_EQ(storedSetting(Setting::DefaultBackColor), kBlack);
}

TEST_F(FontsAndStylesTest, EachTargetTakesTheSwatchWithItsSample) {
    const struct {
        const char* name;
        // A pointer to member names the target without needing a dialog, so the table can be
        // written once and resolved against m_setup in the loop.
        platform::PictureBox* ::PreferencesDialog::*target;
        std::function<std::uint32_t(::PreferencesDialog*)> sample;
        store::ColorSetting setting;
    } targets[] = {
        {"list background", &::PreferencesDialog::listBackColorTarget,
         [](::PreferencesDialog* s) { return platform::backColor(s->listSample); },
         Setting::ListBackColor},
        {"list text", &::PreferencesDialog::listForeColorTarget,
         [](::PreferencesDialog* s) { return platform::foreColor(s->listSample); },
         Setting::ListForeColor},
        {"note background", &::PreferencesDialog::noteBackColorTarget,
         [](::PreferencesDialog* s) { return platform::backColor(s->noteSample); },
         Setting::DefaultBackColor},
        {"note text", &::PreferencesDialog::noteForeColorTarget,
         [](::PreferencesDialog* s) { return platform::foreColor(s->noteSample); },
         Setting::DefaultForeColor},
    };
    for (const auto& t : targets) {
        SCOPED_TRACE(t.name);
        pressSwatch(13); // red
        EXPECT_TRUE(m_drag.dropOn(m_setup->*t.target));
        EXPECT_EQ((m_setup->*t.target)->color(), kRed);
        EXPECT_EQ(t.sample(m_setup), kRed);
    }
    // One Apply covers all four drops, so the loop after it also shows that the settings do not
    // overwrite each other.
    apply(m_setup);
    for (const auto& t : targets)
        EXPECT_EQ(storedSetting(t.setting), kRed) << t.name;
    // The list colours reach the Control Center's list as well as the settings. The two note
    // colours are defaults and are checked in the settings alone.
    EXPECT_EQ(platform::backColor(noteList(m_cc)), kRed);
    EXPECT_EQ(platform::foreColor(noteList(m_cc)), kRed);
}

TEST_F(FontsAndStylesTest, ADropAnywhereButOnATargetChangesNothing) {
    const struct {
        const char* name;
        std::function<QWidget*(::PreferencesDialog*)> place;
    } places[] = {
        {"list sample", [](::PreferencesDialog* s) { return s->listSample; }},
        {"note sample", [](::PreferencesDialog* s) { return s->noteSample; }},
        {"a label", [](::PreferencesDialog* s) { return s->listBackColorLabel; }},
        {"another swatch", [](::PreferencesDialog* s) { return s->swatches.value(21); }},
        {"Font Size and Style", [](::PreferencesDialog* s) { return s->fontButton; }},
        {"Apply", [](::PreferencesDialog* s) { return s->applyButton; }},
    };
    // Taken once before the first drag and compared after each one, so a change made by an early
    // drop would keep failing in later rounds.
    const QList<std::uint32_t> before = pageColors();
    for (const auto& p : places) {
        SCOPED_TRACE(p.name);
        pressSwatch(18);
        // The result of the drop is not checked here, because only the colours matter. A swatch
        // even shows the drop picture under the pointer, yet dropping on one must not recolour
        // anything.
        m_drag.dropOn(p.place(m_setup));
        EXPECT_EQ(pageColors(), before);
    }
    // The bare page, between the targets and the button.
    pressSwatch(18);
    // The point lies 10 pixels from the left and 8 above the bottom edge of the page. Unlike in
    // the loop, the drop itself must be refused here.
    EXPECT_FALSE(m_drag.dropOn(m_setup->fontsPage, QPoint(10, m_setup->fontsPage->height() - 8)));
    EXPECT_EQ(pageColors(), before);
}

// Over a target or a swatch the pointer shows the drop picture, over the bare
// page or the font button the stop picture; other controls leave it as it was.
TEST_F(FontsAndStylesTest, ThePointerShowsTheDropAndStopPictures) {
    const QPixmap drop = m_setup->dropPicture->pixmap();
    const QPixmap stop = m_setup->noDropPicture->pixmap();
    // If the two pictures were equal, the comparisons below could not tell a drop from a stop.
    ASSERT_FALSE(samePicture(drop, stop));
    pressSwatch(18);
    EXPECT_TRUE(samePicture(m_drag.moveOver(m_setup->listBackColorTarget), drop));
    // The samples, labels and Apply set no picture of their own, so each shows the one before it.
    // The target gives drop and the list sample keeps it; the font button gives stop and the note
    // sample and label keep that; swatch 11 brings drop back and Apply keeps it.
    EXPECT_TRUE(samePicture(m_drag.moveOver(m_setup->listSample), drop));
    EXPECT_TRUE(samePicture(m_drag.moveOver(m_setup->fontButton), stop));
    EXPECT_TRUE(samePicture(m_drag.moveOver(m_setup->noteSample), stop));
    EXPECT_TRUE(samePicture(m_drag.moveOver(m_setup->listSampleLabel), stop));
    EXPECT_TRUE(samePicture(m_drag.moveOver(m_setup->swatches.value(11)), drop));
    EXPECT_TRUE(samePicture(m_drag.moveOver(m_setup->applyButton), drop));
    EXPECT_TRUE(samePicture(m_drag.moveOver(m_setup->fontsPage, QPoint(10, 40)), stop));
    m_drag.end();

    // The picture stays with the swatch: its next drag shows it where others
    // keep what they had, and another swatch starts from its own.
    pressSwatch(18);
    // The first drag of swatch 18 ended with the stop picture over the bare page. The note sample
    // changes nothing, so what shows here is what the swatch remembered.
    EXPECT_TRUE(samePicture(m_drag.moveOver(m_setup->noteSample), stop));
    m_drag.end();
    pressSwatch(0);
    // Swatch 0 has not been dragged before, so over a control that sets no picture it must show
    // one that is neither drop nor stop, and not an empty one.
    const QPixmap own = m_drag.moveOver(m_setup->noteSample);
    EXPECT_FALSE(samePicture(own, stop));
    EXPECT_FALSE(samePicture(own, drop));
    EXPECT_FALSE(own.isNull());
}

// The default font chooser: what a size gives the sample, opening with the
// note sample's font, OK giving the choice back and Cancel not.
TEST_F(FontsAndStylesTest, TheFontChooserOpensWithTheNoteSamplesFont) {
    // The checks in the handler run only if a chooser appears. This flag makes the test fail when
    // none does.
    bool checked = false;
    // The handler has to be registered before the click on the font button, because the chooser
    // opens during that click.
    test_support::whenModalShows<DefaultFontDialog>([&](DefaultFontDialog* chooser) {
        EXPECT_EQ(chooser->windowTitle(), "Fonts...");
        EXPECT_TRUE(chooser->boldBox->isChecked());
        EXPECT_TRUE(chooser->italicBox->isChecked());
        EXPECT_TRUE(chooser->sampleBox->font().bold());
        EXPECT_TRUE(chooser->sampleBox->font().italic());
        EXPECT_EQ(chooser->fontNameBox->text(), "DejaVu Sans");
        EXPECT_EQ(chooser->fontSizeBox->text(), "8.25");
        // The text boxes show the current font, but neither list has a selection, although 8.25 is
        // one of the entries in the size list.
        EXPECT_EQ(chooser->fontList->selectedItems().size(), 0);
        EXPECT_EQ(chooser->sizeList->selectedItems().size(), 0);
        EXPECT_EQ(chooser->sizeList->count(), 12);
        EXPECT_TRUE(chooser->fontList->findItems("DejaVu Serif", Qt::MatchExactly).size() == 1);
        checked = true;
        // OK without a choice gives the sample its own font back.
        QTest::mouseClick(chooser->okButton, Qt::LeftButton);
    });
    QTest::mouseClick(m_setup->fontButton, Qt::LeftButton);
    EXPECT_TRUE(checked);
    const QFont font = m_setup->noteSample->font();
    EXPECT_EQ(font.family(), "DejaVu Sans");
    // With no size chosen the fraction survives OK. Choosing the 8.25 entry would give 8 points,
    // as the next test shows.
    EXPECT_EQ(font.pointSizeF(), 8.25);
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.italic());
}

TEST_F(FontsAndStylesTest, ASizeShowsAsListedAndGivesTheSampleWholePoints) {
    // The box shows the entry as written while the font gets whole points, with halves going to
    // the even number: 9.5 becomes 10, and 10.5 becomes 10 as well, not 11.
    const struct {
        const char* entry;
        int points;
    } sizes[] = {{"8.25", 8}, {"9.5", 10}, {"10.5", 10}, {"8", 8}, {"20", 20}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.entry);
        test_support::whenModalShows<DefaultFontDialog>([&](DefaultFontDialog* chooser) {
            QListWidgetItem* item =
                chooser->sizeList->findItems(size.entry, Qt::MatchExactly).value(0);
            ASSERT_NE(item, nullptr);
            // An item view takes mouse input on its viewport, and visualItemRect gives its
            // rectangle in viewport coordinates, so the click has to go there and not to the list
            // itself.
            QTest::mouseClick(chooser->sizeList->viewport(), Qt::LeftButton, {},
                              chooser->sizeList->visualItemRect(item).center());
            EXPECT_EQ(chooser->fontSizeBox->text(), size.entry);
            EXPECT_EQ(chooser->sampleBox->font().pointSizeF(), size.points);
            QTest::mouseClick(chooser->okButton, Qt::LeftButton);
        });
        QTest::mouseClick(m_setup->fontButton, Qt::LeftButton);
        EXPECT_EQ(m_setup->noteSample->font().pointSizeF(), size.points);
    }
    // Applied once after the loop, so the stored size is that of the last entry, 20.
    apply(m_setup);
    EXPECT_EQ(storedSetting(Setting::DefaultFontSize), 20.0f);
}

TEST_F(FontsAndStylesTest, OkGivesTheNoteSampleTheChosenFontAndApplyStoresIt) {
    test_support::whenModalShows<DefaultFontDialog>([](DefaultFontDialog* chooser) {
        QListWidgetItem* item =
            chooser->fontList->findItems("DejaVu Serif", Qt::MatchExactly).value(0);
        ASSERT_NE(item, nullptr);
        // An item scrolled out of sight has a rectangle outside the viewport, and a click at its
        // centre would miss it.
        chooser->fontList->scrollToItem(item);
        QTest::mouseClick(chooser->fontList->viewport(), Qt::LeftButton, {},
                          chooser->fontList->visualItemRect(item).center());
        EXPECT_EQ(chooser->fontNameBox->text(), "DejaVu Serif");
        // The chooser opens with italic ticked, so one click clears it. Bold is left alone and
        // must come through unchanged.
        QTest::mouseClick(chooser->italicBox, Qt::LeftButton);
        EXPECT_FALSE(chooser->sampleBox->font().italic());
        // Enter presses OK.
        QTest::keyClick(chooser->sampleBox, Qt::Key_Return);
    });
    QTest::mouseClick(m_setup->fontButton, Qt::LeftButton);
    EXPECT_EQ(m_setup->noteSample->font().family(), "DejaVu Serif");
    EXPECT_FALSE(m_setup->noteSample->font().italic());
    EXPECT_TRUE(m_setup->noteSample->font().bold());
    apply(m_setup);
    EXPECT_EQ(storedSetting(Setting::DefaultFontName), "DejaVu Serif");
    EXPECT_EQ(storedSetting(Setting::DefaultFontItalic), 0);
    EXPECT_EQ(storedSetting(Setting::DefaultFontBold), -1);
}

TEST_F(FontsAndStylesTest, AFontOrSizeChosenWithTheKeyboardIsTakenAsAClickTakesIt) {
    for (const test_support::FontListKeys& keys : test_support::fontListKeys()) {
        SCOPED_TRACE(keys.name);
        // The sample is reset in each round, since the round before left its own choice there.
        // With a known family and 12 points set, the part that was not chosen can be checked too.
        QFont opening = m_setup->noteSample->font();
        opening.setFamily("Lettera Antica 1997");
        opening.setPointSizeF(12);
        m_setup->noteSample->setFont(opening);
        QString chosen;
        test_support::whenModalShows<DefaultFontDialog>([&](DefaultFontDialog* chooser) {
            chosen = test_support::chooseWithKeys(chooser, keys);
        });
        QTest::mouseClick(m_setup->fontButton, Qt::LeftButton);
        // Still empty if the handler never ran or picked nothing, in which case the comparisons
        // below would mean little.
        ASSERT_FALSE(chosen.isEmpty());
        const QFont font = m_setup->noteSample->font();
        // Zero points marks a case that picks from the font list: the family changes and the 12
        // points stay. Otherwise the size changes and the family stays.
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
        {"Cancel",
         [](DefaultFontDialog* c) { QTest::mouseClick(c->cancelButton, Qt::LeftButton); }},
        {"Escape", [](DefaultFontDialog* c) { QTest::keyClick(c->sizeList, Qt::Key_Escape); }},
        {"close box", [](DefaultFontDialog* c) { c->close(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        test_support::whenModalShows<DefaultFontDialog>([&](DefaultFontDialog* chooser) {
            // Index 11 is the last of the twelve sizes. Changing both size and bold first gives
            // each way of closing something to throw away.
            QListWidgetItem* item = chooser->sizeList->item(11);
            QTest::mouseClick(chooser->sizeList->viewport(), Qt::LeftButton, {},
                              chooser->sizeList->visualItemRect(item).center());
            QTest::mouseClick(chooser->boldBox, Qt::LeftButton);
            way.close(chooser);
        });
        QTest::mouseClick(m_setup->fontButton, Qt::LeftButton);
        // Pending events have to be handled before the loaded windows are checked for a leftover
        // chooser.
        settle();
        EXPECT_TRUE(platform::loadedWindowsOf<DefaultFontDialog>().isEmpty());
        // These are the values from SetUp, so each round also leaves the sample ready for the
        // next.
        EXPECT_EQ(m_setup->noteSample->font().pointSizeF(), 8.25);
        EXPECT_TRUE(m_setup->noteSample->font().bold());
    }
}
