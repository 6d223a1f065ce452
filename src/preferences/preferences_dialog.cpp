#include "preferences_dialog.h"

#include "commands/command_map.h"
#include "commands/control_center.h"
#include "notes/font_choice.h"
#include "platform/colors.h"
#include "platform/dialog_font.h"
#include "platform/dialog_window.h"
#include "platform/drag_drop.h"
#include "platform/escape_filter.h"
#include "platform/loaded_windows.h"
#include "platform/picture_box.h"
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
constexpr int kSwatchSize = 315;

// The targets' colours as laid out, kept when a stored one cannot be read.
constexpr std::uint32_t kLaidOutBackColor = 0x00FFFFFF;
constexpr std::uint32_t kLaidOutForeColor = 0x00000040;

constexpr int kDragPictureSize = 32;

// What a dragged swatch carries: its index, so that the drop reads the colour
// the swatch has at that moment.
constexpr const char* kSwatchFormat = "application/x-dederuv-swatch";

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
    store::tryStep([&] { value = store::ReadSetting(setting); });
    if (value && !isPlainFlag(*value))
        unshown.flags[setting.record] = *value;
    return value;
}

// Only a plain yes ticks a box; a setting that cannot be read ticks it too.
void tickFrom(QCheckBox* box, store::FlagSetting setting, UnshownValues& unshown) {
    box->setChecked(readFlag(setting, unshown).value_or(store::Flag::On) == store::Flag::On);
}

void centred(platform::MultiLineTextBox* box, const QString& text) {
    box->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    box->setText(text);
    // The samples show colours and a font; what the user drops on them is not text.
    box->setAcceptDrops(false);
    box->viewport()->setAcceptDrops(false);
}

} // namespace

PreferencesDialog::PreferencesDialog(ControlCenter& controlCenter, QWidget* parent)
    : QDialog(parent, platform::kDialogWindowFlags), m_controlCenter(&controlCenter) {
    platform::registerLoadedWindow(this);
    platform::unloadOnClose(this);
    setObjectName("Setup");
    setWindowTitle(kSetupCaption);
    setWindowIcon(resources::programIcon());
    setModal(false);
    setFont(platform::dialogFont());
    // A swatch dragged anywhere in the dialog is answered here, by what lies
    // under the pointer.
    setAcceptDrops(true);

    DederuvSetup = new platform::TabStrip(this);
    DederuvSetup->setObjectName("DederuvSetup");
    DederuvSetup->addTab(1, kGeneralOptions);
    DederuvSetup->addTab(2, kFontsAndStyles);
    platform::setWidgetRectTwips(DederuvSetup, {0, 0, 6975, 3675});

    GeneralFrame = new QGroupBox(kGeneralOptions, this);
    GeneralFrame->setObjectName("GeneralFrame");
    platform::setWidgetRectTwips(GeneralFrame, {120, 360, 6735, 3195});
    FontsFrame = new QGroupBox(kFontsAndStyles, this);
    FontsFrame->setObjectName("FontsFrame");
    platform::setWidgetRectTwips(FontsFrame, {120, 360, 6735, 3195});
    FontsFrame->hide();
    buildGeneralPage();
    buildFontsPage();

    Command2 = new QPushButton(kApplyCaption, this);
    Command2->setObjectName("Command2");
    platform::setWidgetRectTwips(Command2, {1500, 3780, 1335, 495});
    Command1 = new QPushButton(kDoneCaption, this);
    Command1->setObjectName("Command1");
    platform::setWidgetRectTwips(Command1, {4020, 3780, 1335, 495});
    Command2->setDefault(true);

    // Enter in a sample runs Apply, as it does anywhere but on another button.
    Text1->installEventFilter(this);
    Text2->installEventFilter(this);
    platform::filterEscape(this, {.elsewhere = [this] {
                               if (escapeCloses(focusWidget()))
                                   close();
                           }});

    connect(DederuvSetup, &platform::TabStrip::clicked, this, &PreferencesDialog::onTabClicked);
    connect(Command2, &QPushButton::clicked, this, &PreferencesDialog::onApplyClicked);
    connect(Command1, &QPushButton::clicked, this, &PreferencesDialog::onDoneClicked);
    connect(Command8, &QPushButton::clicked, this, &PreferencesDialog::onCategoriesClicked);
    connect(Command7, &QPushButton::clicked, this, &PreferencesDialog::onFontButtonClicked);
    for (auto at = Picture2.cbegin(); at != Picture2.cend(); ++at) {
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
    DederuvSetup->setFocus();
}

void PreferencesDialog::buildGeneralPage() {
    const auto check = [this](const char* caption, const char* name, int left, int top, int width) {
        auto* box = new QCheckBox(caption, GeneralFrame);
        box->setObjectName(name);
        platform::setWidgetRectTwips(box, {left, top, width, 195});
        platform::keepIndicatorWhole(box);
        fitToCaption(box);
        return box;
    };
    Check4 = check(kShowMenusCaption, "Check4", 240, 480, 1935);
    Check1 = check(kAutoSaveCaption, "Check1", 240, 960, 2415);
    Check2 = check(kRedisplayNotesCaption, "Check2", 240, 1440, 2415);
    Check3 = check(kShowLogoCaption, "Check3", 240, 1920, 2055);
    Check5 = check(kTrayOnMinimizeCaption, "Check5", 240, 2400, 3375);
    Check6 = check(kToolbarHintsCaption, "Check6", 4140, 480, 1935);

    auto* large = new QRadioButton(kLargeIconsCaption, GeneralFrame);
    large->setObjectName("Toolbarsize2");
    platform::setWidgetRectTwips(large, {4140, 900, 2115, 315});
    fitToCaption(large);
    auto* small = new QRadioButton(kSmallIconsCaption, GeneralFrame);
    small->setObjectName("Toolbarsize1");
    platform::setWidgetRectTwips(small, {4140, 1200, 2055, 435});
    fitToCaption(small);
    Toolbarsize = {{store::ToolbarSize::Small, small}, {store::ToolbarSize::Large, large}};

    Command8 = new QPushButton(kCategoriesButtonCaption, GeneralFrame);
    Command8->setObjectName("Command8");
    platform::setWidgetRectTwips(Command8, {4320, 2160, 1935, 495});
}

void PreferencesDialog::buildFontsPage() {
    const auto label = [this](const char* caption, const char* name, int left, int top, int width,
                              bool centre = false) {
        auto* text = new QLabel(caption, FontsFrame);
        text->setObjectName(name);
        platform::setWidgetRectTwips(text, {left, top, width, 195});
        if (centre)
            text->setAlignment(Qt::AlignCenter);
        fitToCaption(text, centre);
        return text;
    };
    const auto underline = [this](int left, int right) {
        auto* line = new QFrame(FontsFrame);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        // Drawn only: the page under it is what a drag or a click meets.
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
        platform::setWidgetRectTwips(line, {left, 465, right - left, 30});
    };
    const auto target = [this](const char* name, int left, int top, std::uint32_t color) {
        auto* box = new platform::PictureBox(FontsFrame);
        box->setObjectName(name);
        box->setColor(color);
        platform::setWidgetRectTwips(box, {left, top, 615, 375});
        return box;
    };

    Label1 = label(kListSampleTitle, "Label1", 480, 240, 1620, true);
    underline(240, 2340);
    Label2 = label(kNoteSampleTitle, "Label2", 2940, 240, 1380, true);
    underline(2580, 4680);

    SLBBC = target("SLBBC", 240, 600, kLaidOutBackColor);
    Label3 = label(kBackgroundColorCaption, "Label3", 1020, 660, 1320);
    SLBFC = target("SLBFC", 240, 1080, kLaidOutForeColor);
    Label4 = label(kFontColorCaption, "Label4", 1020, 1140, 1320);
    SPBC = target("SPBC", 2640, 600, kLaidOutBackColor);
    Label6 = label(kBackgroundColorCaption, "Label6", 3420, 660, 1320);
    SPFC = target("SPFC", 2640, 1080, kLaidOutForeColor);
    Label5 = label(kFontColorCaption, "Label5", 3420, 1140, 1320);

    Stop1 = new QLabel(FontsFrame);
    Stop1->setObjectName("Stop1");
    Stop1->setPixmap(resources::dragNoPicture(kDragPictureSize));
    platform::setWidgetRectTwips(Stop1, {360, 1620, 480, 480});
    Stop1->hide();
    Drag1 = new QLabel(FontsFrame);
    Drag1->setObjectName("Drag1");
    Drag1->setPixmap(resources::dragDropPicture(kDragPictureSize));
    platform::setWidgetRectTwips(Drag1, {1200, 1620, 480, 480});
    Drag1->hide();
    m_sheetsPicture = resources::dragNotePicture(kDragPictureSize);

    Command7 = new QPushButton(kFontButtonCaption, FontsFrame);
    Command7->setObjectName("Command7");
    platform::setWidgetRectTwips(Command7, {2640, 1620, 1815, 375});

    Text1 = new platform::MultiLineTextBox(FontsFrame);
    Text1->setObjectName("Text1");
    centred(Text1, kListSampleText);
    platform::setWidgetRectTwips(Text1, {180, 2220, 2175, 675});
    Text2 = new platform::MultiLineTextBox(FontsFrame);
    Text2->setObjectName("Text2");
    platform::useUnstretchedFont(Text2);
    centred(Text2, kNoteSampleText);
    platform::setWidgetRectTwips(Text2, {2460, 2220, 2175, 675});

    auto* colors = new QGroupBox(kColorsFrame, FontsFrame);
    platform::setWidgetRectTwips(colors, {5280, 300, 1095, 2595});
    buildSwatches(colors);
}

void PreferencesDialog::buildSwatches(QWidget* frame) {
    for (const Swatch& swatch : kSwatches) {
        auto* box = new platform::PictureBox(frame);
        box->setObjectName(QString("Picture2_%1").arg(swatch.index));
        box->setColor(swatch.color);
        box->setDragIcon(m_sheetsPicture);
        platform::setWidgetRectTwips(box, {swatch.left, swatch.top, kSwatchSize, kSwatchSize});
        Picture2.insert(swatch.index, box);
    }
}

void PreferencesDialog::loadFontsPage() {
    using namespace store;
    if (const ControlCenter* cc = m_controlCenter) {
        // The colours in force, which are those of the list, not the stored ones.
        const store::ColorPair inForce = cc->listColors();
        SLBFC->setColor(inForce.fore);
        SLBBC->setColor(inForce.back);
        platform::setBackColor(Text1, inForce.back);
        platform::setForeColor(Text1, inForce.fore);
    }
    tryStep([this] { SPFC->setColor(ReadSetting(Setting::DefaultForeColor)); });
    tryStep([this] { SPBC->setColor(ReadSetting(Setting::DefaultBackColor)); });
    tryStep([this] { platform::setBackColor(Text2, ReadSetting(Setting::DefaultBackColor)); });
    tryStep([this] { platform::setForeColor(Text2, ReadSetting(Setting::DefaultForeColor)); });
    tryStep([this] {
        const QString name = QString::fromStdString(ReadSetting(Setting::DefaultFontName));
        changeFont(Text2, [&name](QFont& font) { font.setFamily(name); });
    });
    tryStep([this] {
        const float size = ReadSetting(Setting::DefaultFontSize);
        if (size > 0)
            changeFont(Text2, [size](QFont& font) { font.setPointSizeF(size); });
        else
            m_unshown.fontSize = size; // no size (NaN included): the sample keeps its own
    });
    if (const std::optional<Flag> bold = readFlag(Setting::DefaultFontBold, m_unshown)) {
        const bool yes = *bold != Flag::Off;
        changeFont(Text2, [yes](QFont& font) { font.setBold(yes); });
    }
    if (const std::optional<Flag> italic = readFlag(Setting::DefaultFontItalic, m_unshown)) {
        const bool yes = *italic != Flag::Off;
        changeFont(Text2, [yes](QFont& font) { font.setItalic(yes); });
    }
}

void PreferencesDialog::loadGeneralPage() {
    using namespace store;
    tickFrom(Check4, Setting::ShowMenus, m_unshown);
    tickFrom(Check1, Setting::AutoSave, m_unshown);
    tickFrom(Check2, Setting::RedisplayNotes, m_unshown);
    tickFrom(Check3, Setting::ShowLogo, m_unshown);
    tickFrom(Check5, Setting::TrayOnMinimize, m_unshown);
    tickFrom(Check6, Setting::ToolbarHints, m_unshown);

    const ToolbarSize size = ReadSetting(Setting::ToolbarSize);
    if (!Toolbarsize.contains(size))
        m_unshown.toolbarSize = size;
    for (auto at = Toolbarsize.cbegin(); at != Toolbarsize.cend(); ++at) {
        // Exclusive buttons could not both be cleared.
        at.value()->setAutoExclusive(false);
        at.value()->setChecked(at.key() == size);
        at.value()->setAutoExclusive(true);
    }
}

Preferences PreferencesDialog::chosenPreferences() const {
    const QFont font = Text2->font();
    return {.listColors = {.back = SLBBC->color(), .fore = SLBFC->color()},
            .defaultColors = {.back = SPBC->color(), .fore = SPFC->color()},
            .options = {.autoSave = Check1->isChecked(),
                        .showLogo = Check3->isChecked(),
                        .redisplayNotes = Check2->isChecked(),
                        .showMenus = Check4->isChecked(),
                        .trayOnMinimize = Check5->isChecked(),
                        // Large unless small is chosen, also when neither is.
                        .toolbarSize = Toolbarsize.value(store::ToolbarSize::Small)->isChecked()
                                           ? store::ToolbarSize::Small
                                           : store::ToolbarSize::Large,
                        .toolbarHints = Check6->isChecked(),
                        .fontBold = font.bold(),
                        .fontItalic = font.italic(),
                        .fontSize = float(font.pointSizeF()),
                        .fontName = font.family().toStdString()}};
}

void PreferencesDialog::onTabClicked() {
    GeneralFrame->hide();
    FontsFrame->hide();
    (DederuvSetup->selectedIndex() == 1 ? GeneralFrame : FontsFrame)->show();
}

bool PreferencesDialog::applyChosen() {
    const Preferences chosen = chosenPreferences();
    if (!ApplyPreferences(m_controlCenter,
                          {.shown = m_shown, .chosen = chosen, .unshown = m_unshown}, this))
        return false;
    // What was stored is what a later change is told apart from.
    m_shown = chosen;
    m_unshown = {};
    return true;
}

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
    auto* chooser = new DefaultFontDialog(Text2, this);
    chooser->exec();
}

void PreferencesDialog::onSwatchPressed(int index) {
    platform::PictureBox* swatch = Picture2.value(index);
    auto carried = std::make_shared<QMimeData>();
    carried->setData(kSwatchFormat, QByteArray::number(index));
    // The pointer shows the swatch's drag picture; the places it passes answer
    // with the action whose picture they want shown.
    platform::startDrag({.source = swatch,
                         .data = carried,
                         .pictures = {{Qt::MoveAction, m_sheetsPicture},
                                      {Qt::CopyAction, Drag1->pixmap()},
                                      {Qt::IgnoreAction, Stop1->pixmap()}}});
}

bool PreferencesDialog::isColorTarget(const QWidget* widget) const {
    return widget && (widget == SLBBC || widget == SLBFC || widget == SPBC || widget == SPFC);
}

bool PreferencesDialog::isSwatch(const QWidget* widget) const {
    for (const platform::PictureBox* swatch : Picture2) {
        if (widget == swatch)
            return true;
    }
    return false;
}

void PreferencesDialog::answerDrag(QDragMoveEvent* event) {
    const std::optional<int> index = draggedSwatch(event->mimeData());
    platform::PictureBox* swatch = index ? Picture2.value(*index) : nullptr;
    if (!swatch) {
        event->ignore();
        return;
    }
    const QWidget* under = childAt(event->position().toPoint());
    if (isColorTarget(under) || isSwatch(under))
        swatch->setDragIcon(Drag1->pixmap());
    else if (under == FontsFrame || under == Command7)
        swatch->setDragIcon(Stop1->pixmap());
    // Any other control leaves the picture as it was.

    const qint64 shown = swatch->dragIcon().cacheKey();
    if (shown == Stop1->pixmap().cacheKey()) {
        event->ignore();
        return;
    }
    event->setDropAction(shown == Drag1->pixmap().cacheKey() ? Qt::CopyAction : Qt::MoveAction);
    event->accept();
}

void PreferencesDialog::dragEnterEvent(QDragEnterEvent* event) {
    answerDrag(event);
}

void PreferencesDialog::dragMoveEvent(QDragMoveEvent* event) {
    answerDrag(event);
}

void PreferencesDialog::dropEvent(QDropEvent* event) {
    const std::optional<int> index = draggedSwatch(event->mimeData());
    const platform::PictureBox* swatch = index ? Picture2.value(*index) : nullptr;
    QWidget* under = childAt(event->position().toPoint());
    if (!swatch || !isColorTarget(under)) {
        event->ignore();
        return;
    }
    const std::uint32_t color = swatch->color();
    static_cast<platform::PictureBox*>(under)->setColor(color);
    if (under == SLBFC)
        platform::setForeColor(Text1, color);
    else if (under == SLBBC)
        platform::setBackColor(Text1, color);
    else if (under == SPFC)
        platform::setForeColor(Text2, color);
    else
        platform::setBackColor(Text2, color);
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

bool PreferencesDialog::escapeCloses(const QWidget* control) const {
    if (!control)
        return false;
    // The tab strip, Apply, the first three options and the whole of the Fonts
    // and Styles page; the other options, Categories... and Done do nothing.
    return control == Command2 || control == Check1 || control == Check2 || control == Check3 ||
           control == DederuvSetup || DederuvSetup->isAncestorOf(control) ||
           FontsFrame->isAncestorOf(control);
}

bool PreferencesDialog::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == Text1 || watched == Text2) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Command2->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
