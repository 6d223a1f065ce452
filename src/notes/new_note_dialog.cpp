/*
 * Takes a title and a reminder from the user and stores them as a new note in the Control Center's
 * current category. Apply and Done follow the same path: the title must not be empty, hasRoomFor
 * checks the limit, writeNote stores what the boxes hold, and only then is the entry cleared or
 * the dialog closed. What Enter does depends on one piece of shared state, whether Apply is the
 * default button: a change in the reminder turns it off, a successful Apply turns it on again, and
 * eventFilter reads it for both text boxes.
 */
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

// The parent comes last, as in every Qt constructor.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
QGroupBox* frame(const QString& caption, QWidget* content, QWidget* parent) {
    auto* box = new QGroupBox(caption, parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(6, 0, 6, 2);
    // The two text boxes are created without a parent; from here on the group box owns them, so
    // they are deleted together with the dialog.
    content->setParent(box);
    platform::nameControl(content, caption);
    layout->addWidget(content);
    return box;
}

} // namespace

NewNoteDialog::NewNoteDialog(ControlCenter& controlCenter, QWidget* parent)
    : QDialog(parent, platform::kDialogWindowFlags), m_controlCenter(&controlCenter) {
    platform::startDialog(this, platform::OnDialogClose::Unload);
    setWindowTitle(kNewNoteCaption);
    setWindowIcon(resources::newNoteIcon());
    setModal(false);

    // Created before the group boxes, which are its siblings, so that they are stacked above it
    // and not hidden behind it.
    tabs = new platform::TabStrip(this);
    tabs->setObjectName("TabStrip1");
    tabs->addTab(1, "Default");
    tabs->setFocusPolicy(Qt::NoFocus);
    platform::setWidgetRectTwips(tabs, {0, 0, 4815, 4635});

    titleBox = new platform::SingleLineTextBox;
    titleBox->setObjectName("STitle");
    textBox = new platform::MultiLineTextBox;
    textBox->setObjectName("Reminder");
    // Both show the font new notes get, not the dialog's.
    platform::useUnstretchedFont(titleBox);
    platform::useUnstretchedFont(textBox);
    useDialogTabs(textBox);
    categoryBox = makeCategoryBox(controlCenter, nullptr);
    followCategoryChanges(categoryBox, controlCenter);

    // In twips, the frames leave 120 on each side of the 4815 wide strip (120 + 4575 = 4695) and
    // 45 between one another: the first ends at 420 + 735 = 1155 and the next starts at 1200.
    platform::setWidgetRectTwips(frame("Jotlet Title", titleBox, this), {120, 420, 4575, 735});
    platform::setWidgetRectTwips(frame("Reminder", textBox, this), {120, 1200, 4575, 2535});
    platform::setWidgetRectTwips(frame("Category", categoryBox, this), {120, 3780, 4575, 735});

    applyButton = new QPushButton("&Apply", this);
    applyButton->setObjectName("Command1");
    platform::setWidgetRectTwips(applyButton, {960, 4740, 1155, 375});
    doneButton = new QPushButton("&Done", this);
    doneButton->setObjectName("Command3");
    platform::setWidgetRectTwips(doneButton, {2700, 4740, 1155, 375});
    // Which button Enter presses is decided here, not by where the focus is.
    applyButton->setAutoDefault(false);
    doneButton->setAutoDefault(false);
    applyButton->setDefault(true);

    // Key events go to the child that has the focus, so the dialog sees Enter before these boxes
    // do only by filtering their events.
    for (QWidget* control : {static_cast<QWidget*>(titleBox), static_cast<QWidget*>(textBox)})
        control->installEventFilter(this);
    // Escape closes the dialog only from these.
    platform::filterEscape(this, {.controls = {titleBox, textBox, applyButton, doneButton},
                                  .fromControls = [this] { close(); }});

    connect(applyButton, &QPushButton::clicked, this, &NewNoteDialog::onApplyClicked);
    connect(doneButton, &QPushButton::clicked, this, &NewNoteDialog::onDoneClicked);
    connect(textBox, &platform::MultiLineTextBox::changed, this, &NewNoteDialog::onReminderChanged);

    // The dialog's size is that of the area its controls are laid out in, so the
    // buttons along its bottom edge show whole under any window manager's title bar.
    setFixedSize(platform::toPixelsX(4815), platform::toPixelsY(5235));

    titleBox->setMaxLength(kMaxNoteTitleLength);
    textBox->setMaxLength(kMaxNoteTextLength);
    // The title becomes the note window's caption, which must match the title
    // stored: both boxes take only what the store keeps.
    titleBox->setLengthMeasure(storedTitleLength);
    platform::centreOnScreen(this);
    titleBox->raise();
    store::tryStep([this] { applyDefaultLook(); });
    store::tryStep([&] { fillCategoryBox(categoryBox, controlCenter); });
    titleBox->setFocus();
}

// Starts from the font the title box already has and replaces only family, bold, italic and size,
// so its other properties stay as the constructor set them. Both text boxes get the resulting
// font; the category box takes the colours alone.
void NewNoteDialog::applyDefaultLook() {
    using namespace store;
    // The boxes show the look the new note will have.
    platform::setForeColor(titleBox, ReadSetting(Setting::DefaultForeColor));
    platform::setBackColor(titleBox, ReadSetting(Setting::DefaultBackColor));
    QFont font = titleBox->font();
    font.setFamily(QString::fromStdString(ReadSetting(Setting::DefaultFontName)));
    font.setBold(ReadSetting(Setting::DefaultFontBold) != store::Flag::Off);
    font.setItalic(ReadSetting(Setting::DefaultFontItalic) != store::Flag::Off);
    // A stored size of zero or less is no valid point size, so the box then keeps the size it has.
    if (const float size = ReadSetting(Setting::DefaultFontSize); size > 0)
        font.setPointSizeF(size);
    titleBox->setFont(font);
    platform::setForeColor(textBox, ReadSetting(Setting::DefaultForeColor));
    platform::setBackColor(textBox, ReadSetting(Setting::DefaultBackColor));
    platform::setForeColor(categoryBox, ReadSetting(Setting::DefaultForeColor));
    platform::setBackColor(categoryBox, ReadSetting(Setting::DefaultBackColor));
    textBox->setFont(font);
}

// The reminder goes before the title in this call; both are text, so swapping them would still
// compile.
bool NewNoteDialog::writeNote(ControlCenter& controlCenter, int category) {
    // A note the store refused leaves the entry in the boxes.
    return CreateListedNote(controlCenter, category, textBox->text(), titleBox->text());
}

// Both counts must be below the limit; either one reaching it is enough for the message and a
// false result.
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

// A title without a reminder can be stored, but a reminder without a title cannot: the focus moves
// to the title box and the entry stays.
void NewNoteDialog::onApplyClicked() {
    // The member is a QPointer and reads null once the Control Center is destroyed; the check
    // below then ends the method.
    ControlCenter* cc = m_controlCenter;
    if (titleBox->text().isEmpty()) {
        titleBox->setFocus();
        return;
    }
    // A full category keeps the entry in the boxes, and says why nothing was written.
    if (!cc || !hasRoomFor(*cc, cc->CurrentCategory()))
        return;
    // Counted before the write, which may itself lengthen the list. If the limit were 10, a count
    // of 9 here would mean that the note about to be written fills the category, so the dialog
    // closes at the end.
    const int n = cc->listedNoteCount();
    if (!writeNote(*cc, cc->CurrentCategory()))
        return;
    titleBox->setText(QString());
    textBox->setText(QString());
    titleBox->setFocus();
    // Has to follow the clearing above: if emptying the reminder box emits its changed signal,
    // onReminderChanged takes the default away from Apply, and Enter would no longer press it for
    // the next note.
    applyButton->setDefault(true);
    if (n == store::kMaxNotesPerCategory - 1)
        close();
}

// With both boxes empty this just closes. A reminder without a title keeps the dialog open and
// asks for the title by moving the focus; a title, with or without a reminder, is stored first,
// and the dialog closes only if that succeeds.
void NewNoteDialog::onDoneClicked() {
    if (!titleBox->text().isEmpty() || !textBox->text().isEmpty()) {
        if (titleBox->text().isEmpty()) {
            titleBox->setFocus();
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

// From the first change on, Enter belongs to the reminder: eventFilter finds Apply no longer the
// default and lets the key through to the text box.
void NewNoteDialog::onReminderChanged() {
    applyButton->setDefault(false);
}

// Returning true ends the event here; false lets the box handle it as usual.
bool NewNoteDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease && watched == titleBox) {
        auto* key = static_cast<QKeyEvent*>(event);
        // A held key can send repeated releases; only the real one is passed on as key up.
        if (!key->isAutoRepeat())
            keySchemeKeyUp(platform::virtualKeyCode(key));
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Enter applies from the reminder box only while its text is unchanged since the last Apply,
    // for example after typing a title and moving here with Tab.
    if (watched == textBox && enter && applyButton->isDefault()) {
        applyButton->click();
        return true;
    }
    if (watched == titleBox) {
        if (enter && applyButton->isDefault()) {
            applyButton->click();
            return true;
        }
        const bool taken =
            keySchemeKeyDown(platform::virtualKeyCode(key),
                             key->modifiers().testFlag(Qt::ControlModifier), kNewNoteTitle);
        // Enter is kept from the title box even when the key scheme does not take it; other keys
        // reach the box unless the scheme took them.
        return taken || enter;
    }
    return false;
}
