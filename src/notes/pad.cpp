#include "pad.h"

#include "control_center/command_map.h"
#include "control_center/control_center.h"
#include "control_center/control_center_access.h"
#include "control_center/program_texts.h"
#include "control_center/stored_text.h"
#include "notes/fonts_box.h"
#include "notes/note_texts.h"
#include "notes/save_note_window.h"
#include "platform/keys.h"
#include "platform/loaded_windows.h"
#include "platform/message_box.h"
#include "platform/status_bar.h"
#include "platform/text_box.h"
#include "platform/twips.h"
#include "platform/window_state.h"
#include "resources/pictures.h"
#include "store/guarded.h"
#include "store/settings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>

#include <cmath>

Pad::Pad(QWidget* parent) : QWidget(parent, Qt::Window) {
    platform::registerLoadedWindow(this);
    platform::unloadOnClose(this);
    setWindowIcon(resources::noteIcon());

    STextBox = new platform::MultiLineTextBox(this);
    STextBox->setObjectName("STextBox");
    STextBox->setFrameStyle(QFrame::NoFrame);
    STextBox->installEventFilter(this);
    // The text box has no label: a screen reader reads the note's title for it.
    connect(this, &QWidget::windowTitleChanged, STextBox, &QWidget::setAccessibleName);

    InfoBar = new platform::StatusBar(this);
    InfoBar->setObjectName("InfoBar");
    InfoBar->setPanelText(1, kSettingsPanelText);
    InfoBar->setPanelText(2, "Date");

    SaveNeeded = new QLabel("SaveNeeded", this);
    SaveNeeded->setObjectName("SaveNeeded");
    SaveNeeded->hide();
    CatNumber = new QLabel(this);
    CatNumber->setObjectName("CatNumber");
    CatNumber->hide();
    PadNumber = new QLabel(this);
    PadNumber->setObjectName("PadNumber");
    PadNumber->hide();

    platform::setWindowRectTwips(this, {0, 0, 4980, 2790});

    // Creation handling, before the opener sets anything.
    STextBox->move(0, 0);
    STextBox->setMaxLength(kMaxNoteTextLength);
    STextBox->setInsertFilter(storableText);

    connect(STextBox, &platform::MultiLineTextBox::changed, this, &Pad::onTextChanged);
    connect(InfoBar, &platform::StatusBar::panelClicked, this, &Pad::onInfoBarPanelClicked);
}

void Pad::setNoteIdentity(store::NoteId id) {
    CatNumber->setText(QString::number(id.category));
    PadNumber->setText(QString::number(id.note));
}

void Pad::closeWithOpenFlag(store::Flag openFlag) {
    m_closingOpenFlag = openFlag;
    close();
}

store::NoteId Pad::noteId() const {
    return {.category = CatNumber->text().toInt(), .note = PadNumber->text().toInt()};
}

QString Pad::fontName() const {
    return STextBox->font().family();
}

float Pad::fontSize() const {
    return float(STextBox->font().pointSizeF());
}

bool Pad::fontBold() const {
    return STextBox->font().bold();
}

bool Pad::fontItalic() const {
    return STextBox->font().italic();
}

void Pad::setFontName(const QString& name) {
    QFont font = STextBox->font();
    font.setFamily(name);
    STextBox->setFont(font);
}

void Pad::setFontSize(float points) {
    if (points <= 0)
        return;
    QFont font = STextBox->font();
    font.setPointSizeF(points);
    STextBox->setFont(font);
}

void Pad::setFontBold(bool bold) {
    QFont font = STextBox->font();
    font.setBold(bold);
    STextBox->setFont(font);
}

void Pad::setFontItalic(bool italic) {
    QFont font = STextBox->font();
    font.setItalic(italic);
    STextBox->setFont(font);
}

void Pad::layoutTextBox() {
    if (platform::windowState(this) == platform::WindowState::Minimized)
        return;
    STextBox->move(0, 0);
    STextBox->resize(width(), std::abs(height() - InfoBar->height()));
    InfoBar->setGeometry(0, height() - InfoBar->height(), width(), InfoBar->height());
}

void Pad::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutTextBox();
}

void Pad::setTextFromFile(const QString& text) {
    STextBox->setText(text);
    if (STextBox->text() != text)
        m_fileText = text;
}

QString Pad::textToStore() const {
    return m_fileText ? *m_fileText : STextBox->documentText();
}

bool Pad::saveNote(store::Flag openFlag) {
    try {
        SaveNoteWindow(this, openFlag);
    } catch (const store::StoreError& error) {
        saveFailed(error);
        return false;
    }
    saveSucceeded();
    return true;
}

void Pad::saveSucceeded() {
    m_saveFailureTold = false;
}

void Pad::saveFailed(const store::StoreError& error) {
    SaveNeeded->setText(kUnsavedMark);
    if (ControlCenter* cc = controlCenter())
        cc->requestAutoSave();
    // Showing the message deactivates this window, which saves again: that
    // failure, and every one after it, is the one already told.
    if (m_saveFailureTold)
        return;
    m_saveFailureTold = true;
    platform::messageBox(
        QString(kNoteNotSavedText).arg(windowTitle(), QString::fromStdString(error.reason())),
        kProgramTitle, platform::Buttons::Ok, platform::Icon::Exclamation);
}

void Pad::onTextChanged() {
    // The text is no longer the one read from the file.
    m_fileText.reset();
    store::Flag autoSave = store::Flag::Off;
    store::tryStep([&] { autoSave = store::ReadSetting(store::Setting::AutoSave); });
    if (autoSave != store::Flag::On)
        return;
    SaveNeeded->setText(kUnsavedMark);
    if (ControlCenter* cc = controlCenter())
        cc->requestAutoSave();
}

void Pad::onInfoBarPanelClicked(int panel) {
    if (panel != 1)
        return;
    RunFontsBox(this);
    // Marked for the auto-save whichever way the dialog closed and whatever
    // the auto-save option says.
    SaveNeeded->setText(kUnsavedMark);
    if (ControlCenter* cc = controlCenter())
        cc->requestAutoSave();
}

void Pad::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (m_closed)
        return;
    if (event->type() == QEvent::WindowStateChange) {
        // The activation saves come before the window is minimised, or not at
        // all, so the note would be stored as normal until some later save.
        if (isVisible() && platform::windowState(this) == platform::WindowState::Minimized)
            saveNote(store::kShowAgain);
        return;
    }
    if (event->type() != QEvent::ActivationChange)
        return;
    if (isActiveWindow())
        onActivate();
    else
        onDeactivate();
}

void Pad::onActivate() {
    if (!saveNote(store::kShowAgain))
        return;
    if (platform::windowState(this) != platform::WindowState::Normal)
        return;
    ControlCenter* cc = controlCenter();
    if (!cc)
        return;
    const store::NoteId id = noteId();
    if (id.category != cc->CurrentCategory())
        cc->selectCategory(id.category);
    cc->selectOnly(id.note);
}

void Pad::onDeactivate() {
    // Also when the user moves to another program: under a real window manager
    // focus often passes through "no window of ours" between two of our windows,
    // and a note must never miss the save that would have kept its typing.
    saveNote(store::kShowAgain);
}

void Pad::closeEvent(QCloseEvent* event) {
    // A close from the window system (its close box or window menu) is the user's
    // close: the note stays closed at the next start. Any close by the program
    // leaves the note to be shown again.
    const store::Flag openFlag =
        m_closingOpenFlag.value_or(event->spontaneous() ? store::kClosedByUser : store::kShowAgain);
    // This save is the last: a message box it may show takes the focus, and the
    // deactivation that follows saves nothing.
    m_closed = true;
    saveNote(openFlag);
    event->accept();
}

bool Pad::eventFilter(QObject* watched, QEvent* event) {
    if (watched == STextBox) {
        if (event->type() == QEvent::KeyPress) {
            // The commands act on the Control Center's selection, which this
            // window's activation has set to this note.
            keySchemeKeyDown(platform::virtualKeyCode(static_cast<QKeyEvent*>(event)->key()),
                             kNoteText);
        } else if (event->type() == QEvent::KeyRelease) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (!key->isAutoRepeat())
                keySchemeKeyUp(platform::virtualKeyCode(key->key()));
        }
    }
    return QWidget::eventFilter(watched, event);
}
