#include "new_note_dialog.h"

#include "commands/command_map.h"
#include "commands/control_center.h"
#include "commands/program_texts.h"
#include "commands/stored_text.h"
#include "notes/category_box.h"
#include "notes/create_note.h"
#include "notes/dialog_tabs.h"
#include "notes/note_texts.h"
#include "platform/accessible_name.h"
#include "platform/colors.h"
#include "platform/dialog_font.h"
#include "platform/dialog_window.h"
#include "platform/escape_filter.h"
#include "platform/keys.h"
#include "platform/loaded_windows.h"
#include "platform/message_box.h"
#include "platform/screen.h"
#include "platform/tab_strip.h"
#include "platform/text_box.h"
#include "platform/twips.h"
#include "resources/pictures.h"
#include "store/category_files.h"
#include "store/guarded.h"
#include "store/settings.h"
#include "store/store_error.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QGroupBox* frame(const QString& caption, QWidget* content, QWidget* parent) {
    auto* box = new QGroupBox(caption, parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(6, 0, 6, 2);
    content->setParent(box);
    platform::nameControl(content, caption);
    layout->addWidget(content);
    return box;
}

} // namespace

NewNoteDialog::NewNoteDialog(ControlCenter& controlCenter, QWidget* parent)
    : QDialog(parent, platform::kDialogWindowFlags), m_controlCenter(&controlCenter) {
    platform::registerLoadedWindow(this);
    platform::unloadOnClose(this);
    setWindowTitle(kNewNoteCaption);
    setWindowIcon(resources::newNoteIcon());
    setFont(platform::dialogFont());
    setModal(false);

    TabStrip1 = new platform::TabStrip(this);
    TabStrip1->setObjectName("TabStrip1");
    TabStrip1->addTab(1, "Default");
    TabStrip1->setFocusPolicy(Qt::NoFocus);
    platform::setWidgetRectTwips(TabStrip1, {0, 0, 4815, 4635});

    STitle = new platform::SingleLineTextBox;
    STitle->setObjectName("STitle");
    Reminder = new platform::MultiLineTextBox;
    Reminder->setObjectName("Reminder");
    // Both show the font new notes get, not the dialog's.
    platform::useUnstretchedFont(STitle);
    platform::useUnstretchedFont(Reminder);
    useDialogTabs(Reminder);
    CategoryList = makeCategoryBox(controlCenter, nullptr);
    followCategoryChanges(CategoryList, controlCenter);

    platform::setWidgetRectTwips(frame("Jotlet Title", STitle, this), {120, 420, 4575, 735});
    platform::setWidgetRectTwips(frame("Reminder", Reminder, this), {120, 1200, 4575, 2535});
    platform::setWidgetRectTwips(frame("Category", CategoryList, this), {120, 3780, 4575, 735});

    Command1 = new QPushButton("&Apply", this);
    Command1->setObjectName("Command1");
    platform::setWidgetRectTwips(Command1, {960, 4740, 1155, 375});
    Command3 = new QPushButton("&Done", this);
    Command3->setObjectName("Command3");
    platform::setWidgetRectTwips(Command3, {2700, 4740, 1155, 375});
    // Which button Enter presses is decided here, not by where the focus is.
    Command1->setAutoDefault(false);
    Command3->setAutoDefault(false);
    Command1->setDefault(true);

    for (QWidget* control : {static_cast<QWidget*>(STitle), static_cast<QWidget*>(Reminder)})
        control->installEventFilter(this);
    // Escape closes the dialog only from these.
    platform::filterEscape(this, {.controls = {STitle, Reminder, Command1, Command3},
                                  .fromControls = [this] { close(); }});

    connect(Command1, &QPushButton::clicked, this, &NewNoteDialog::onApplyClicked);
    connect(Command3, &QPushButton::clicked, this, &NewNoteDialog::onDoneClicked);
    connect(Reminder, &platform::MultiLineTextBox::changed, this,
            &NewNoteDialog::onReminderChanged);

    // The dialog's size is that of the area its controls are laid out in, so the
    // buttons along its bottom edge show whole under any window manager's title bar.
    setFixedSize(platform::toPixelsX(4815), platform::toPixelsY(5235));

    STitle->setMaxLength(kMaxNoteTitleLength);
    Reminder->setMaxLength(kMaxNoteTextLength);
    // The title becomes the note window's caption, which must match the title
    // stored: both boxes take only what the store keeps.
    STitle->setInsertFilter(storableText);
    Reminder->setInsertFilter(storableText);
    platform::centreOnScreen(this);
    STitle->raise();
    store::tryStep([this] { applyDefaultLook(); });
    store::tryStep([&] { fillCategoryBox(CategoryList, controlCenter); });
    STitle->setFocus();
}

void NewNoteDialog::applyDefaultLook() {
    using namespace store;
    // The boxes show the look the new note will have.
    platform::setForeColor(STitle, ReadSetting(Setting::DefaultForeColor));
    platform::setBackColor(STitle, ReadSetting(Setting::DefaultBackColor));
    QFont font = STitle->font();
    font.setFamily(QString::fromStdString(ReadSetting(Setting::DefaultFontName)));
    font.setBold(ReadSetting(Setting::DefaultFontBold) != store::Flag::Off);
    font.setItalic(ReadSetting(Setting::DefaultFontItalic) != store::Flag::Off);
    if (const float size = ReadSetting(Setting::DefaultFontSize); size > 0)
        font.setPointSizeF(size);
    STitle->setFont(font);
    platform::setForeColor(Reminder, ReadSetting(Setting::DefaultForeColor));
    platform::setBackColor(Reminder, ReadSetting(Setting::DefaultBackColor));
    platform::setForeColor(CategoryList, ReadSetting(Setting::DefaultForeColor));
    platform::setBackColor(CategoryList, ReadSetting(Setting::DefaultBackColor));
    Reminder->setFont(font);
}

bool NewNoteDialog::writeNote(ControlCenter& controlCenter, int category) {
    // A note the store refused leaves the entry in the boxes.
    return CreateListedNote(controlCenter, category, Reminder->text(), STitle->text());
}

bool NewNoteDialog::hasRoomFor(const ControlCenter& controlCenter, int category) const {
    // The list counts as well, should the stored count not be readable.
    if (store::ReadNoteCount(category) < store::kMaxNotesPerCategory &&
        controlCenter.listedNoteCount() < store::kMaxNotesPerCategory)
        return true;
    platform::messageBox(QString(kNewNoteCategoryFullText)
                             .arg(QString::fromStdString(store::ReadCategoryTitle(category)))
                             .arg(store::kMaxNotesPerCategory),
                         kProgramTitle, platform::Buttons::Ok, platform::Icon::Exclamation);
    return false;
}

void NewNoteDialog::onApplyClicked() {
    ControlCenter* cc = m_controlCenter;
    if (STitle->text().isEmpty()) {
        STitle->setFocus();
        return;
    }
    // A full category keeps the entry in the boxes, and says why nothing was written.
    if (!cc || !hasRoomFor(*cc, cc->CurrentCategory()))
        return;
    const int n = cc->listedNoteCount();
    if (!writeNote(*cc, cc->CurrentCategory()))
        return;
    STitle->setText(QString());
    Reminder->setText(QString());
    STitle->setFocus();
    Command1->setDefault(true);
    if (n == store::kMaxNotesPerCategory - 1)
        close();
}

void NewNoteDialog::onDoneClicked() {
    if (!STitle->text().isEmpty() || !Reminder->text().isEmpty()) {
        if (STitle->text().isEmpty()) {
            STitle->setFocus();
            return;
        }
        ControlCenter* cc = m_controlCenter;
        if (!cc)
            return;
        // A full category keeps the dialog open with the entry: closing would lose it.
        const int c = cc->CurrentCategory();
        if (!hasRoomFor(*cc, c) || !writeNote(*cc, c))
            return;
    }
    close();
}

void NewNoteDialog::onReminderChanged() {
    Command1->setDefault(false);
}

bool NewNoteDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease && watched == STitle) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat())
            keySchemeKeyUp(platform::virtualKeyCode(key));
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == Reminder && enter && Command1->isDefault()) {
        Command1->click();
        return true;
    }
    if (watched == STitle) {
        if (enter && Command1->isDefault()) {
            Command1->click();
            return true;
        }
        const bool taken =
            keySchemeKeyDown(platform::virtualKeyCode(key),
                             key->modifiers().testFlag(Qt::ControlModifier), kNewNoteTitle);
        return taken || enter;
    }
    return false;
}
