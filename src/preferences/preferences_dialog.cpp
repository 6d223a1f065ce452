/*
 * Builds the preferences window, fills its controls from the settings, and turns what they hold
 * back into a Preferences value to apply. Construction builds, connects and loads in that order,
 * then takes m_shown as the baseline; applyChosen passes that baseline, the present choice and
 * m_unshown to ApplyPreferences and moves the baseline on when it succeeds. Colours travel by drag
 * and drop: a pressed swatch carries its index, answerDrag replies to the places it passes, and
 * dropEvent paints the target and its sample.
 */
#include "preferences_dialog.h"

#include "commands/command_map.h"
#include "commands/control_center.h"
#include "notes/font_choice.h"
#include "platform/colors.h"
#include "platform/dialog_font.h"
#include "platform/dialog_window.h"
#include "platform/drag_drop.h"
#include "platform/escape_filter.h"
#include "platform/picture_box.h"
#include "platform/placed_control.h"
#include "platform/screen.h"
#include "platform/tab_strip.h"
#include "platform/text_box.h"
#include "platform/twips.h"
#include "platform/whole_indicator.h"
#include "preferences/default_font_dialog.h"
#include "preferences/preferences_texts.h"
#include "resources/pictures.h"
#include "store/guarded.h"
#include "store/settings.h"
#include "store/store_error.h"

#include <QCheckBox>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QTextOption>

#include <optional>

namespace {

// One swatch: the index that keys the swatches map and travels in a drag, its place in the frame
// in twips, and its colour with red in the lowest byte, so 0x000000FF is red and 0x00FF0000 is
// blue. The indexes have to be distinct, since a repeated one would replace the earlier box in the
// map.
struct Swatch {
    int index;
    int left;
    int top;
    std::uint32_t color;
};

// Two columns inside the "Colors:" frame.
constexpr Swatch kSwatches[] = {
    {21, 240, 300, 0x00FFFFFF},  // white
    {15, 600, 300, 0x00FFFF00},  // cyan
    {11, 240, 660, 0x0000FFFF},  // yellow
    {14, 600, 660, 0x00FF00FF},  // magenta
    {17, 240, 1020, 0x00FF0000}, // blue
    {13, 600, 1020, 0x000000FF}, // red
    {20, 240, 1380, 0x00C0C0C0}, // light grey
    {19, 600, 1380, 0x00808080}, // dark grey
    {16, 240, 1740, 0x00008080}, // olive
    {12, 600, 1740, 0x00000040}, // dark red
    {0, 240, 2100, 0x00400000},  // dark blue
    {18, 600, 2100, 0x00000000}, // black
};
// In twips, like the places above. Columns and rows are 360 apart, so a side of 315 leaves a gap
// of 45 between neighbours.
constexpr int kSwatchSize = 315;

// The targets' colours as laid out, kept when a stored one cannot be read.
constexpr std::uint32_t kLaidOutBackColor = 0x00FFFFFF;
constexpr std::uint32_t kLaidOutForeColor = 0x00000040;

constexpr int kDragPictureSize = 32;

// What a dragged swatch carries: its index, so that the drop reads the colour
// the swatch has at that moment.
constexpr const char* kSwatchFormat = "application/x-dederuv-swatch";

// Reads back the index that onSwatchPressed wrote as decimal text. Data of another format, or text
// that is no number, gives nothing. The index is not checked against the swatches here: callers
// look it up in the map and must handle a null result.
std::optional<int> draggedSwatch(const QMimeData* data) {
    if (!data || !data->hasFormat(kSwatchFormat))
        return std::nullopt;
    bool ok = false;
    const int index = data->data(kSwatchFormat).toInt(&ok);
    return ok ? std::optional<int>(index) : std::nullopt;
}

bool isPlainFlag(store::Flag value) {
    return value == store::Flag::On || value == store::Flag::Off;
}

// A flag as stored, noted when it is neither yes nor no: the control shows it
// as one of them, and that is what Apply stores.
std::optional<store::Flag> readFlag(store::FlagSetting setting, UnshownValues& unshown) {
    std::optional<store::Flag> value;
    // A read that throws leaves the value empty, so a setting that cannot be read is not noted as
    // unshown.
    store::tryStep([&] { value = store::ReadSetting(setting); });
    if (value && !isPlainFlag(*value))
        unshown.flags[setting.record] = *value;
    return value;
}

// Only a plain yes ticks a box; a setting that cannot be read ticks it too.
void tickFrom(QCheckBox* box, store::FlagSetting setting, UnshownValues& unshown) {
    // A record holding 1, say, is neither On (-1) nor Off (0): readFlag notes the 1 and the box
    // shows clear. The fallback to On is for a failed read.
    box->setChecked(readFlag(setting, unshown).value_or(store::Flag::On) == store::Flag::On);
}

void centred(platform::MultiLineTextBox* box, const QString& text) {
    // Set on the document, not on a paragraph, so the centring also holds for the text put in
    // next.
    box->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    box->setText(text);
    // The samples show colours and a font; what the user drops on them is not text.
    box->setAcceptDrops(false);
    // The viewport is what lies under the pointer, so it has to refuse drops as well; a drag over
    // a sample then goes up to the dialog, which answers it.
    box->viewport()->setAcceptDrops(false);
}

} // namespace

// The order matters: the event filters, connections and loads go through pointers that the build
// methods set and that hold nothing usable before. The baseline is taken after both loads, or the
// loaded values themselves would count as the user's changes.
PreferencesDialog::PreferencesDialog(ControlCenter& controlCenter, QWidget* parent)
    : QDialog(parent, platform::kDialogWindowFlags), m_controlCenter(&controlCenter) {
    platform::startDialog(this, platform::OnDialogClose::Unload);
    setObjectName("Setup");
    setWindowTitle(kSetupCaption);
    setWindowIcon(resources::programIcon());
    setModal(false);
    // A swatch dragged anywhere in the dialog is answered here, by what lies
    // under the pointer.
    setAcceptDrops(true);

    pageTabs = new platform::TabStrip(this);
    pageTabs->setObjectName("DederuvSetup");
    // The numbers 1 and 2 are what onTabClicked reads back through selectedIndex(): 1 shows the
    // general page, another value the fonts page.
    pageTabs->addTab(1, kGeneralOptions);
    pageTabs->addTab(2, kFontsAndStyles);
    platform::setWidgetRectTwips(pageTabs, {0, 0, 6975, 3675});

    // Both pages take the same rectangle and are created after the tab strip, so as later siblings
    // they stack above it. One has to be hidden while the other shows.
    generalPage =
        platform::placed<QGroupBox>(this, "GeneralFrame", {120, 360, 6735, 3195}, kGeneralOptions);
    fontsPage =
        platform::placed<QGroupBox>(this, "FontsFrame", {120, 360, 6735, 3195}, kFontsAndStyles);
    fontsPage->hide();
    buildGeneralPage();
    buildFontsPage();

    applyButton =
        platform::placed<QPushButton>(this, "Command2", {1500, 3780, 1335, 495}, kApplyCaption);
    doneButton =
        platform::placed<QPushButton>(this, "Command1", {4020, 3780, 1335, 495}, kDoneCaption);
    applyButton->setDefault(true);

    // Enter in a sample runs Apply, as it does anywhere but on another button.
    listSample->installEventFilter(this);
    noteSample->installEventFilter(this);
    // Escape is judged by the control that has the focus. With no focus, escapeCloses gets null
    // and answers false, and the dialog stays open.
    platform::filterEscape(this, {.elsewhere = [this] {
                               if (escapeCloses(focusWidget()))
                                   close();
                           }});

    connect(pageTabs, &platform::TabStrip::clicked, this, &PreferencesDialog::onTabClicked);
    connect(applyButton, &QPushButton::clicked, this, &PreferencesDialog::onApplyClicked);
    connect(doneButton, &QPushButton::clicked, this, &PreferencesDialog::onDoneClicked);
    connect(categoriesButton, &QPushButton::clicked, this, &PreferencesDialog::onCategoriesClicked);
    connect(fontButton, &QPushButton::clicked, this, &PreferencesDialog::onFontButtonClicked);
    // The index is copied into each handler because the iterator moves on. The map must already be
    // filled by buildSwatches, or no swatch would start a drag.
    for (auto at = swatches.cbegin(); at != swatches.cend(); ++at) {
        const int index = at.key();
        connect(at.value(), &platform::PictureBox::pressed, this,
                [this, index] { onSwatchPressed(index); });
    }

    // The dialog's size is that of the area its controls are laid out in.
    setFixedSize(platform::toPixelsX(6990), platform::toPixelsY(4425));

    // Each step goes on past a failing one.
    platform::centreOnScreen(this);
    loadFontsPage();
    loadGeneralPage();
    // What the user changes is told apart from what the dialog showed.
    m_shown = chosenPreferences();
    // escapeCloses accepts the tab strip, so with the focus here Escape closes the dialog right
    // after it opens.
    pageTabs->setFocus();
}

void PreferencesDialog::buildGeneralPage() {
    const auto check = [this](const char* caption, const char* name, int left, int top, int width) {
        auto* box = new QCheckBox(caption, generalPage);
        box->setObjectName(name);
        platform::setWidgetRectTwips(box, {left, top, width, 195});
        platform::keepIndicatorWhole(box);
        fitToCaption(box);
        return box;
    };
    showMenusBox = check(kShowMenusCaption, "Check4", 240, 480, 1935);
    autoSaveBox = check(kAutoSaveCaption, "Check1", 240, 960, 2415);
    redisplayNotesBox = check(kRedisplayNotesCaption, "Check2", 240, 1440, 2415);
    showLogoBox = check(kShowLogoCaption, "Check3", 240, 1920, 2055);
    trayOnMinimizeBox = check(kTrayOnMinimizeCaption, "Check5", 240, 2400, 3375);
    toolbarHintsBox = check(kToolbarHintsCaption, "Check6", 4140, 480, 1935);

    auto* large = new QRadioButton(kLargeIconsCaption, generalPage);
    large->setObjectName("Toolbarsize2");
    platform::setWidgetRectTwips(large, {4140, 900, 2115, 315});
    fitToCaption(large);
    auto* small = new QRadioButton(kSmallIconsCaption, generalPage);
    small->setObjectName("Toolbarsize1");
    platform::setWidgetRectTwips(small, {4140, 1200, 2055, 435});
    fitToCaption(small);
    // Both buttons have generalPage as parent, which is what makes them exclusive of each other.
    // The map lets loadGeneralPage and chosenPreferences go from a stored size to its button.
    toolbarSizeButtons = {{store::ToolbarSize::Small, small}, {store::ToolbarSize::Large, large}};

    categoriesButton = platform::placed<QPushButton>(
        generalPage, "Command8", {4320, 2160, 1935, 495}, kCategoriesButtonCaption);
}

void PreferencesDialog::buildFontsPage() {
    const auto label = [this](const char* caption, const char* name, int left, int top, int width,
                              bool centre = false) {
        auto* text = new QLabel(caption, fontsPage);
        text->setObjectName(name);
        platform::setWidgetRectTwips(text, {left, top, width, 195});
        if (centre)
            text->setAlignment(Qt::AlignCenter);
        fitToCaption(text, centre);
        return text;
    };
    const auto underline = [this](int left, int right) {
        auto* line = new QFrame(fontsPage);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        // Drawn only: the page under it is what a drag or a click meets.
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
        platform::setWidgetRectTwips(line, {left, 465, right - left, 30});
    };
    const auto target = [this](std::uint32_t color, const char* name, int left, int top) {
        auto* box = new platform::PictureBox(fontsPage);
        box->setObjectName(name);
        box->setColor(color);
        platform::setWidgetRectTwips(box, {left, top, 615, 375});
        return box;
    };

    // As laid out, a title and its line share a centre: the label starts at 480 and is 1620 wide,
    // so its middle is 1290, as is that of a line from 240 to 2340. The note column does the same
    // around 3630.
    listSampleLabel = label(kListSampleTitle, "Label1", 480, 240, 1620, true);
    underline(240, 2340);
    noteSampleLabel = label(kNoteSampleTitle, "Label2", 2940, 240, 1380, true);
    underline(2580, 4680);

    listBackColorTarget = target(kLaidOutBackColor, "SLBBC", 240, 600);
    listBackColorLabel = label(kBackgroundColorCaption, "Label3", 1020, 660, 1320);
    listForeColorTarget = target(kLaidOutForeColor, "SLBFC", 240, 1080);
    listForeColorLabel = label(kFontColorCaption, "Label4", 1020, 1140, 1320);
    noteBackColorTarget = target(kLaidOutBackColor, "SPBC", 2640, 600);
    noteBackColorLabel = label(kBackgroundColorCaption, "Label6", 3420, 660, 1320);
    noteForeColorTarget = target(kLaidOutForeColor, "SPFC", 2640, 1080);
    noteForeColorLabel = label(kFontColorCaption, "Label5", 3420, 1140, 1320);

    // answerDrag tells the drag pictures apart by cache key, so each is made once and kept: making
    // the same picture again could give a pixmap with another key.
    noDropPicture = new QLabel(fontsPage);
    noDropPicture->setObjectName("Stop1");
    noDropPicture->setPixmap(resources::dragNoPicture(kDragPictureSize));
    platform::setWidgetRectTwips(noDropPicture, {360, 1620, 480, 480});
    noDropPicture->hide();
    dropPicture = new QLabel(fontsPage);
    dropPicture->setObjectName("Drag1");
    dropPicture->setPixmap(resources::dragDropPicture(kDragPictureSize));
    platform::setWidgetRectTwips(dropPicture, {1200, 1620, 480, 480});
    dropPicture->hide();
    // Has to be set before buildSwatches runs below, which hands it to each swatch; later, the
    // swatches would have been given an empty picture.
    m_sheetsPicture = resources::dragNotePicture(kDragPictureSize);

    fontButton = platform::placed<QPushButton>(fontsPage, "Command7", {2640, 1620, 1815, 375},
                                               kFontButtonCaption);

    listSample = new platform::MultiLineTextBox(fontsPage);
    listSample->setObjectName("Text1");
    centred(listSample, kListSampleText);
    platform::setWidgetRectTwips(listSample, {180, 2220, 2175, 675});
    noteSample = new platform::MultiLineTextBox(fontsPage);
    noteSample->setObjectName("Text2");
    platform::useUnstretchedFont(noteSample);
    centred(noteSample, kNoteSampleText);
    platform::setWidgetRectTwips(noteSample, {2460, 2220, 2175, 675});

    auto* colors = new QGroupBox(kColorsFrame, fontsPage);
    platform::setWidgetRectTwips(colors, {5280, 300, 1095, 2595});
    buildSwatches(colors);
}

// The swatches are children of the frame, so their places count from its corner: the one at 240,
// 300 stands at 5520, 600 on the page, the frame being at 5280, 300.
void PreferencesDialog::buildSwatches(QWidget* frame) {
    for (const Swatch& swatch : kSwatches) {
        auto* box = new platform::PictureBox(frame);
        box->setObjectName(QString("Picture2_%1").arg(swatch.index));
        box->setColor(swatch.color);
        box->setDragIcon(m_sheetsPicture);
        platform::setWidgetRectTwips(box, {swatch.left, swatch.top, kSwatchSize, kSwatchSize});
        swatches.insert(swatch.index, box);
    }
}

// Fills the page in separate steps, so that one setting that cannot be read leaves its own control
// as laid out while the others still load.
void PreferencesDialog::loadFontsPage() {
    using namespace store;
    // These colours go into the baseline too: a list colour counts as changed when it differs from
    // the one in force, even if the settings hold yet another.
    if (const ControlCenter* cc = m_controlCenter) {
        // The colours in force, which are those of the list, not the stored ones.
        const store::ColorPair inForce = cc->listColors();
        listForeColorTarget->setColor(inForce.fore);
        listBackColorTarget->setColor(inForce.back);
        platform::setBackColor(listSample, inForce.back);
        platform::setForeColor(listSample, inForce.fore);
    }
    // Target and sample each keep a colour of their own, so both have to be set. chosenPreferences
    // reads the target; the sample is the preview.
    tryStep([this] { noteForeColorTarget->setColor(ReadSetting(Setting::DefaultForeColor)); });
    tryStep([this] { noteBackColorTarget->setColor(ReadSetting(Setting::DefaultBackColor)); });
    tryStep([this] { platform::setBackColor(noteSample, ReadSetting(Setting::DefaultBackColor)); });
    tryStep([this] { platform::setForeColor(noteSample, ReadSetting(Setting::DefaultForeColor)); });
    // Name, size, bold and italic are each changed on the font the sample has at that point, so a
    // failed read of one does not undo the others.
    tryStep([this] {
        const QString name = QString::fromStdString(ReadSetting(Setting::DefaultFontName));
        changeFont(noteSample, [&name](QFont& font) { font.setFamily(name); });
    });
    tryStep([this] {
        const float size = ReadSetting(Setting::DefaultFontSize);
        // Tested as greater than zero so that NaN, for which the comparison is false, takes the
        // other branch together with 0 and negative sizes. setPointSizeF needs a size above zero.
        if (size > 0)
            changeFont(noteSample, [size](QFont& font) { font.setPointSizeF(size); });
        else
            m_unshown.fontSize = size; // no size (NaN included): the sample keeps its own
    });
    // Unlike the option boxes, a value other than Off counts as yes here: a stored 1 is noted in
    // m_unshown and shown bold, where tickFrom would leave its box clear. Italic below follows the
    // same rule.
    if (const std::optional<Flag> bold = readFlag(Setting::DefaultFontBold, m_unshown)) {
        const bool yes = *bold != Flag::Off;
        changeFont(noteSample, [yes](QFont& font) { font.setBold(yes); });
    }
    if (const std::optional<Flag> italic = readFlag(Setting::DefaultFontItalic, m_unshown)) {
        const bool yes = *italic != Flag::Off;
        changeFont(noteSample, [yes](QFont& font) { font.setItalic(yes); });
    }
}

void PreferencesDialog::loadGeneralPage() {
    using namespace store;
    tickFrom(showMenusBox, Setting::ShowMenus, m_unshown);
    tickFrom(autoSaveBox, Setting::AutoSave, m_unshown);
    tickFrom(redisplayNotesBox, Setting::RedisplayNotes, m_unshown);
    tickFrom(showLogoBox, Setting::ShowLogo, m_unshown);
    tickFrom(trayOnMinimizeBox, Setting::TrayOnMinimize, m_unshown);
    tickFrom(toolbarHintsBox, Setting::ToolbarHints, m_unshown);

    const ToolbarSize size = ReadSetting(Setting::ToolbarSize);
    // A stored 3, say, is noted here and leaves both buttons clear in the loop below.
    // chosenPreferences then reports Large, and that is what Apply passes on.
    if (!toolbarSizeButtons.contains(size))
        m_unshown.toolbarSize = size;
    for (auto at = toolbarSizeButtons.cbegin(); at != toolbarSizeButtons.cend(); ++at) {
        // Exclusive buttons could not both be cleared.
        at.value()->setAutoExclusive(false);
        at.value()->setChecked(at.key() == size);
        // Switched back on once the state is set, so that the user's next click on one button
        // clears the other again.
        at.value()->setAutoExclusive(true);
    }
}

// Colours are read from the targets and the font from the note sample. The constructor uses the
// same method for the baseline, so both sides of the comparison pass through the same conversions,
// such as the point size narrowed to float, and a control left alone compares equal.
Preferences PreferencesDialog::chosenPreferences() const {
    const QFont font = noteSample->font();
    return {
        .listColors = {.back = listBackColorTarget->color(), .fore = listForeColorTarget->color()},
        .defaultColors = {.back = noteBackColorTarget->color(),
                          .fore = noteForeColorTarget->color()},
        .options = {.autoSave = autoSaveBox->isChecked(),
                    .showLogo = showLogoBox->isChecked(),
                    .redisplayNotes = redisplayNotesBox->isChecked(),
                    .showMenus = showMenusBox->isChecked(),
                    .trayOnMinimize = trayOnMinimizeBox->isChecked(),
                    // Large unless small is chosen, also when neither is.
                    .toolbarSize = toolbarSizeButtons.value(store::ToolbarSize::Small)->isChecked()
                                       ? store::ToolbarSize::Small
                                       : store::ToolbarSize::Large,
                    .toolbarHints = toolbarHintsBox->isChecked(),
                    .fontBold = font.bold(),
                    .fontItalic = font.italic(),
                    .fontSize = float(font.pointSizeF()),
                    .fontName = font.family().toStdString()}};
}

// Hides both pages before showing one, so whichever page was open, the two never overlap on
// screen.
void PreferencesDialog::onTabClicked() {
    generalPage->hide();
    fontsPage->hide();
    (pageTabs->selectedIndex() == 1 ? generalPage : fontsPage)->show();
}

// Reads the controls once and uses that same value for the call and for the new baseline. On
// failure m_shown and m_unshown stay as they were, so the next attempt still finds the same
// changes to store.
bool PreferencesDialog::applyChosen() {
    const Preferences chosen = chosenPreferences();
    if (!ApplyPreferences(m_controlCenter,
                          {.shown = m_shown, .chosen = chosen, .unshown = m_unshown}, this))
        return false;
    // What was stored is what a later change is told apart from.
    m_shown = chosen;
    // The stored values noted at loading have been dealt with; kept, they would make the next
    // Apply treat those records as still to be replaced, even if the user changed nothing.
    m_unshown = {};
    return true;
}

// The result needs no answer here: ApplyPreferences has told the user of a failure, and the dialog
// stays open either way.
void PreferencesDialog::onApplyClicked() {
    applyChosen();
}

void PreferencesDialog::onDoneClicked() {
    // What could not be stored stays in the dialog, to be applied again.
    if (applyChosen())
        close();
}

void PreferencesDialog::onCategoriesClicked() {
    runCommand(Command::Categories);
}

void PreferencesDialog::onFontButtonClicked() {
    // Loaded afresh each time; its OK gives the note sample the chosen font.
    auto* chooser = new DefaultFontDialog(noteSample, this);
    // Returns once the chooser is closed. A font it gave the note sample is a change like any
    // other on this page, stored at the next Apply or Done.
    chooser->exec();
}

void PreferencesDialog::onSwatchPressed(int index) {
    platform::PictureBox* swatch = swatches.value(index);
    auto carried = std::make_shared<QMimeData>();
    // Swatch 13 sets out as the text "13"; draggedSwatch turns that back into a number, and the
    // map gives the box again.
    carried->setData(kSwatchFormat, QByteArray::number(index));
    // The pointer shows the swatch's drag picture; the places it passes answer
    // with the action whose picture they want shown.
    platform::startDrag({.source = swatch,
                         .data = carried,
                         .pictures = {{Qt::MoveAction, m_sheetsPicture},
                                      {Qt::CopyAction, dropPicture->pixmap()},
                                      {Qt::IgnoreAction, noDropPicture->pixmap()}}});
}

// Null is accepted and is no target, so callers can pass the result of childAt straight in, also
// where no control lies under the pointer.
bool PreferencesDialog::isColorTarget(const QWidget* widget) const {
    return widget && (widget == listBackColorTarget || widget == listForeColorTarget ||
                      widget == noteBackColorTarget || widget == noteForeColorTarget);
}

bool PreferencesDialog::isSwatch(const QWidget* widget) const {
    for (const platform::PictureBox* swatch : swatches) {
        if (widget == swatch)
            return true;
    }
    return false;
}

// Works in two steps: the place under the pointer may change the swatch's drag picture, and then
// the picture alone decides the answer. A swatch that goes straight from a target to a control
// without a rule of its own is therefore still accepted, which is why dropEvent tests the place
// again.
void PreferencesDialog::answerDrag(QDragMoveEvent* event) {
    const std::optional<int> index = draggedSwatch(event->mimeData());
    platform::PictureBox* swatch = index ? swatches.value(*index) : nullptr;
    if (!swatch) {
        event->ignore();
        return;
    }
    // childAt gives the innermost visible control, so a swatch is found rather than the frame
    // around it. The frame itself matches neither test below, and crossing it changes nothing.
    const QWidget* under = childAt(event->position().toPoint());
    if (isColorTarget(under) || isSwatch(under))
        swatch->setDragIcon(dropPicture->pixmap());
    else if (under == fontsPage || under == fontButton)
        swatch->setDragIcon(noDropPicture->pixmap());
    // Any other control leaves the picture as it was.

    const qint64 shown = swatch->dragIcon().cacheKey();
    // Copies of one pixmap have the same cache key, so this finds out which picture is showing
    // without comparing pixels.
    if (shown == noDropPicture->pixmap().cacheKey()) {
        event->ignore();
        return;
    }
    // The action picks the pointer's picture from the table given to startDrag: CopyAction stands
    // for the drop picture and MoveAction for the sheets. Changing one side without the other
    // would show the wrong picture.
    event->setDropAction(shown == dropPicture->pixmap().cacheKey() ? Qt::CopyAction
                                                                   : Qt::MoveAction);
    event->accept();
}

// QDragEnterEvent derives from QDragMoveEvent, so a drag that enters the dialog is answered by the
// same rules as one moving across it.
void PreferencesDialog::dragEnterEvent(QDragEnterEvent* event) {
    answerDrag(event);
}

void PreferencesDialog::dragMoveEvent(QDragMoveEvent* event) {
    answerDrag(event);
}

void PreferencesDialog::dropEvent(QDropEvent* event) {
    // Index and place are worked out afresh instead of being kept from the last move, so a drop is
    // judged by where it lands. An unknown index or a place that is no colour target changes
    // nothing.
    const std::optional<int> index = draggedSwatch(event->mimeData());
    const platform::PictureBox* swatch = index ? swatches.value(*index) : nullptr;
    QWidget* under = childAt(event->position().toPoint());
    if (!swatch || !isColorTarget(under)) {
        event->ignore();
        return;
    }
    const std::uint32_t color = swatch->color();
    // The cast holds because isColorTarget has just matched this widget with one of the four
    // PictureBox members.
    static_cast<platform::PictureBox*>(under)->setColor(color);
    // The sample belonging to the target is repainted to match. The last branch needs no test:
    // with the other three ruled out, the note's background is the one target left.
    if (under == listForeColorTarget)
        platform::setForeColor(listSample, color);
    else if (under == listBackColorTarget)
        platform::setBackColor(listSample, color);
    else if (under == noteForeColorTarget)
        platform::setForeColor(noteSample, color);
    else
        platform::setBackColor(noteSample, color);
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

// isAncestorOf also covers parts inside the tab strip and controls nested in frames of the fonts
// page. It is false for the widget itself, so the strip is compared on its own as well.
bool PreferencesDialog::escapeCloses(const QWidget* control) const {
    if (!control)
        return false;
    // The tab strip, Apply, the first three options and the whole of the Fonts
    // and Styles page; the other options, Categories... and Done do nothing.
    return control == applyButton || control == autoSaveBox || control == redisplayNotesBox ||
           control == showLogoBox || control == pageTabs || pageTabs->isAncestorOf(control) ||
           fontsPage->isAncestorOf(control);
}

// Takes Enter away from the two samples, where it would otherwise start a new line: returning true
// keeps the key from the text box. Key_Return is the main key and Key_Enter the keypad's, so both
// are tested. click() runs onApplyClicked through the button's own signal, as a mouse click does.
bool PreferencesDialog::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == listSample || watched == noteSample) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            applyButton->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
