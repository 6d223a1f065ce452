#include "note_window.h"

#include "commands/command_map.h"
#include "commands/control_center.h"
#include "commands/control_center_access.h"
#include "commands/program_texts.h"
#include "notes/note_font_dialog.h"
#include "notes/note_texts.h"
#include "notes/note_window_keeping.h"
#include "notes/stored_note_text.h"
#include "notes/tell_kept_version.h"
#include "platform/keys.h"
#include "platform/loaded_windows.h"
#include "platform/message_box.h"
#include "platform/status_bar.h"
#include "platform/text_box.h"
#include "platform/twips.h"
#include "platform/window_state.h"
#include "resources/pictures.h"
#include "store/guarded.h"
#include "store/other_version.h"
#include "store/records_now.h"
#include "store/settings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>

#include <cmath>

NoteWindow::NoteWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    platform::registerLoadedWindow(this);
    platform::unloadOnClose(this);
    setWindowIcon(resources::noteIcon());

    textBox = new platform::MultiLineTextBox(this);
    textBox->setObjectName("STextBox");
    textBox->setFrameStyle(QFrame::NoFrame);
    textBox->installEventFilter(this);
    // The text box has no label: a screen reader reads the note's title for it.
    connect(this, &QWidget::windowTitleChanged, textBox, &QWidget::setAccessibleName);

    statusBar = new platform::StatusBar(this);
    statusBar->setObjectName("InfoBar");
    statusBar->setPanelText(1, kSettingsPanelText);
    statusBar->setPanelText(2, "Date");

    unsavedLabel = new QLabel("SaveNeeded", this);
    unsavedLabel->setObjectName("SaveNeeded");
    unsavedLabel->hide();
    categoryLabel = new QLabel(this);
    categoryLabel->setObjectName("CatNumber");
    categoryLabel->hide();
    noteNumberLabel = new QLabel(this);
    noteNumberLabel->setObjectName("PadNumber");
    noteNumberLabel->hide();

    platform::setWindowRectTwips(this, {0, 0, 4980, 2790});

    // Creation handling, before the opener sets anything.
    textBox->move(0, 0);
    textBox->setMaxLength(kMaxNoteTextLength);

    m_arrivalSettle.setSingleShot(true);
    m_arrivalSettle.setInterval(kArrivalSettleMs);
    connect(&m_arrivalSettle, &QTimer::timeout, this, &NoteWindow::followStoredNote);

    connect(textBox, &platform::MultiLineTextBox::changed, this, &NoteWindow::onTextChanged);
    connect(statusBar, &platform::StatusBar::panelClicked, this,
            &NoteWindow::onInfoBarPanelClicked);
    m_keeping = new NoteWindowKeeping(this, textBox, [this] { return m_id; });
}

void NoteWindow::setNoteIdentity(store::NoteId id) {
    m_id = id;
    categoryLabel->setText(QString::number(id.category));
    noteNumberLabel->setText(QString::number(id.note));
}

void NoteWindow::setUnsaved(bool unsaved) {
    m_unsaved = unsaved;
    unsavedLabel->setText(unsaved ? kUnsavedMark : kSavedMark);
}

void NoteWindow::markForAutoSave() {
    setUnsaved(true);
    if (ControlCenter* cc = controlCenter())
        cc->requestAutoSave();
}

void NoteWindow::closeWithOpenFlag(store::Flag openFlag) {
    m_closingOpenFlag = openFlag;
    close();
}

QString NoteWindow::fontName() const {
    return textBox->font().family();
}

float NoteWindow::fontSize() const {
    return float(textBox->font().pointSizeF());
}

bool NoteWindow::fontBold() const {
    return textBox->font().bold();
}

bool NoteWindow::fontItalic() const {
    return textBox->font().italic();
}

void NoteWindow::setFontName(const QString& name) {
    setFontParts({.name = name});
}

void NoteWindow::setFontSize(float points) {
    setFontParts({.points = points});
}

void NoteWindow::setFontBold(bool bold) {
    setFontParts({.bold = bold});
}

void NoteWindow::setFontItalic(bool italic) {
    setFontParts({.italic = italic});
}

void NoteWindow::setFontParts(const FontParts& parts) {
    // A size of no points is no size: the font keeps the one it has.
    const bool sized = parts.points && *parts.points > 0;
    if (!parts.name && !sized && !parts.bold && !parts.italic)
        return;
    QFont font = textBox->font();
    if (parts.bold)
        font.setBold(*parts.bold);
    if (parts.italic)
        font.setItalic(*parts.italic);
    if (parts.name)
        font.setFamily(*parts.name);
    if (sized)
        font.setPointSizeF(*parts.points);
    textBox->setFont(font);
}

void NoteWindow::layoutTextBox() {
    if (platform::windowState(this) == platform::WindowState::Minimized)
        return;
    textBox->move(0, 0);
    textBox->resize(width(), std::abs(height() - statusBar->height()));
    statusBar->setGeometry(0, height() - statusBar->height(), width(), statusBar->height());
}

void NoteWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutTextBox();
}

void NoteWindow::setTextFromFile(const QString& text) {
    textBox->setText(text);
    if (textBox->text() != text)
        m_fileText = text;
}

QString NoteWindow::textToStore() const {
    return m_fileText ? *m_fileText : textBox->documentText();
}

namespace {

store::NoteRecords recordsOf(const store::StoredNoteRecords& stored) {
    return store::recordsOr(stored, {.openFlag = store::kShowAgain});
}

std::function<void()>& folderLook() {
    static std::function<void()> look;
    return look;
}

} // namespace

void NoteWindow::setFolderLook(std::function<void()> look) {
    folderLook() = std::move(look);
}

store::NoteFileBytes NoteWindow::composeShown(store::Flag openFlag,
                                              const std::optional<store::StoredNoteLook>& look) {
    const Content content = contentToStore(openFlag, look ? *look : lookToStore());
    return store::ComposeNoteFiles(content.records, storedNoteText(content.text));
}

void NoteWindow::rememberStoredFiles(const store::NoteFileBytes& files) {
    m_known = files;
    // What this window would write now stands for the files as read: its own
    // rendering of a record (a place in pixels, a font size) is no change.
    m_shownThen = files;
    store::tryStep(
        [&] { m_shownThen = composeShown(store::kShowAgain, lookToStore(files.attributes)); });
}

void NoteWindow::writeNote(store::Flag openFlag, const std::optional<store::StoredNoteLook>& look) {
    using namespace store;
    if (m_forgotten)
        return;
    if (m_known) {
        // Read again only where a file may have changed since this window saw it.
        NoteFileBytes onDisk = m_seenFiles.read(noteId());
        if (onDisk != *m_known && !m_following) {
            // Changed elsewhere: a delete there may have renumbered this note or
            // removed it, which the whole folder shows, not this note's files.
            if (folderLook())
                folderLook()();
            if (m_forgotten)
                return;
            onDisk = m_seenFiles.read(noteId());
        }
        if (onDisk != *m_known) {
            if (waitsForArrival(onDisk))
                return;
            mergeAndWrite(openFlag, look, onDisk);
            return;
        }
    }
    // The status text the store holds is in the files as just read.
    const Content content = contentToStore(
        openFlag, look ? *look : (m_known ? lookToStore(m_known->attributes) : lookToStore()));
    // The files, as just read, are what this window last knew: the save goes
    // over those bytes and leaves a file that would get its own bytes alone.
    m_known = m_known ? SaveNoteFilesOver(noteId(), *m_known, content.records,
                                          storedNoteText(content.text))
                      : SaveNoteFiles(noteId(), content.records, storedNoteText(content.text));
    m_shownThen = *m_known;
}

void NoteWindow::mergeAndWrite(store::Flag openFlag,
                               const std::optional<store::StoredNoteLook>& look,
                               const store::NoteFileBytes& onDisk) {
    using namespace store;
    const NoteId id = noteId();
    // A closing window's open flag says what it does now: shown again at the
    // next start here, or closed by the user.
    NoteRecordSet ours;
    if (m_closed)
        ours.set(std::size_t(NoteRecord::PadOpen.record));
    const NoteMerge merge =
        MergeNoteFiles(*m_known, m_shownThen, composeShown(openFlag, look), onDisk, ours);
    // An emptied text is nothing to keep beside the typing written over it.
    if (merge.textsClash && !ParseNoteText(onDisk.text).empty()) {
        // Both sides typed: this window's text is the note's, and the other
        // computer's becomes a note of its own before anything is written.
        const KeptVersion kept =
            KeepOtherVersion({.of = id,
                              .records = recordsOf(ParseNoteRecords(onDisk.attributes)),
                              .text = ParseNoteText(onDisk.text)},
                             kFromOtherComputer);
        TellKeptVersion(windowTitle(), kept);
    }
    WriteNoteFileBytes(id, merge.merged);
    m_known = merge.merged;
    showMerged(merge.merged, merge.recordsTaken, merge.textTaken);
    m_shownThen = *m_known;
    tryStep([&] { m_shownThen = composeShown(openFlag, look); });
}

void NoteWindow::showMerged(const store::NoteFileBytes& merged, const store::NoteRecordSet& taken,
                            bool textTaken) {
    using namespace store;
    const StoredNoteRecords stored = ParseNoteRecords(merged.attributes);
    showStoredRecords(stored, taken);
    if (taken.test(std::size_t(NoteRecord::PadCaption.record)) && stored.caption)
        setWindowTitle(QString::fromStdString(*stored.caption));
    if (textTaken) {
        m_showingStoredText = true;
        setTextFromFile(QString::fromStdString(ParseNoteText(merged.text)));
        m_showingStoredText = false;
    }
}

void NoteWindow::followStoredNote() {
    if (!m_forgotten)
        m_keeping->followStoredChoice();
    if (m_forgotten || !m_known || m_following)
        return;
    m_following = true;
    try {
        if (m_seenFiles.read(noteId()) != *m_known)
            writeNote(store::kShowAgain);
    } catch (const store::StoreError& error) {
        saveFailed(error);
    }
    m_following = false;
}

void NoteWindow::followListedTitle() {
    // A retitle writes the note's entry in the title file at once and the
    // caption record at the window's next save: a retitle elsewhere may bring
    // the title file alone. The window is captioned as the note is listed, and
    // its next save stores that caption, as after a retitle here. An entry that
    // is empty or beyond the count lists nothing (the files may be arriving
    // one by one): the window keeps its caption. Only once the folder has
    // settled: a delete elsewhere brings the renumbered title file and the
    // moved notes' files one by one, and meanwhile the entry at the window's
    // number is the next note's.
    if (m_forgotten || m_following)
        return;
    const auto [c, n] = noteId();
    const std::optional<std::int16_t> count = store::NoteCountNow(c);
    if (!count || n >= *count)
        return;
    const std::optional<std::string> title = store::NoteTitleNow(noteId());
    if (!title || title->empty())
        return;
    const QString listed = QString::fromStdString(*title);
    if (listed != windowTitle())
        setWindowTitle(listed);
}

bool NoteWindow::waitsForArrival(const store::NoteFileBytes& onDisk) {
    // A file that arrived shorter than the window last knew it: the first step
    // of an engine that replaces a file blindly (empty, then whole) looks so.
    const auto shorter = [](const std::optional<std::string>& now,
                            const std::optional<std::string>& known) {
        return now && known && now->size() < known->size();
    };
    if (!holdsUnsavedTyping() ||
        !(shorter(onDisk.text, m_known->text) || shorter(onDisk.attributes, m_known->attributes))) {
        m_heldArrival.reset();
        return false;
    }
    // The same bytes for the whole wait: what arrived is what the other
    // computer meant, and the typing merges with it as with any change.
    if (m_heldArrival == onDisk && !m_arrivalSettle.isActive())
        return false;
    if (m_closed) {
        // No wait is left: the typing becomes a note of its own, and the
        // note's files stay as they arrived for the engine to finish. Where
        // it cannot be kept so, it is saved with what arrived.
        if (!keepTypingAsOwnNote())
            return false;
        m_forgotten = true;
        return true;
    }
    if (m_heldArrival != onDisk) {
        m_heldArrival = onDisk;
        m_arrivalSettle.start();
    }
    setUnsaved(true);
    return true;
}

std::optional<store::KeptVersion> NoteWindow::keepTypingAsOwnNote() {
    using namespace store;
    // Kept with the records the note had when this window last knew them.
    NoteRecords records = recordsOf(ParseNoteRecords(m_known->attributes));
    records.caption = windowTitle().toStdString();
    try {
        const KeptVersion kept = KeepOtherVersion(
            {.of = noteId(), .records = records, .text = textBox->text().toStdString()},
            kFromUnsavedTyping);
        TellKeptVersion(windowTitle(), kept);
        return kept;
    } catch (const StoreError& error) {
        // Nowhere to keep it: the window stays, unsaved, and says why.
        saveFailed(error);
        return std::nullopt;
    }
}

bool NoteWindow::holdsUnsavedTyping() const {
    return m_known && store::ComposeNoteText(storedNoteText(textToStore())) != m_shownThen.text;
}

void NoteWindow::noteDeletedElsewhere() {
    using namespace store;
    if (m_forgotten)
        return;
    if (holdsUnsavedTyping()) {
        // Kept with the records the note had, which are gone from the store.
        const std::optional<KeptVersion> kept = keepTypingAsOwnNote();
        if (!kept)
            return;
        if (kept->note) {
            try {
                setNoteIdentity(*kept->note);
                setWindowTitle(QString::fromStdString(kept->title));
                m_known = ReadNoteFileBytes(*kept->note);
                m_shownThen = *m_known;
                return;
            } catch (const StoreError& error) {
                saveFailed(error);
                return;
            }
        }
    }
    m_forgotten = true;
    close();
}

bool NoteWindow::saveNote(store::Flag openFlag) {
    if (m_forgotten)
        return true;
    try {
        writeNote(openFlag);
    } catch (const store::StoreError& error) {
        saveFailed(error);
        return false;
    }
    saveSucceeded();
    return true;
}

void NoteWindow::saveSucceeded() {
    m_saveFailureTold = false;
}

void NoteWindow::saveFailed(const store::StoreError& error) {
    markForAutoSave();
    // Showing the message deactivates this window, which saves again: that
    // failure, and every one after it, is the one already told.
    if (m_saveFailureTold)
        return;
    m_saveFailureTold = true;
    platform::messageBox(
        QString(kNoteNotSavedText).arg(windowTitle(), QString::fromStdString(error.reason())),
        kProgramTitle, platform::Buttons::Ok, platform::Icon::Exclamation);
}

void NoteWindow::onTextChanged() {
    // The text is no longer the one read from the file.
    m_fileText.reset();
    if (m_showingStoredText)
        return;
    store::Flag autoSave = store::Flag::Off;
    store::tryStep([&] { autoSave = store::ReadSetting(store::Setting::AutoSave); });
    if (autoSave != store::Flag::On)
        return;
    markForAutoSave();
}

void NoteWindow::RunFontsBox() {
    // Loaded afresh each time: the lists are filled again, the boxes start clear.
    auto* dialog = new NoteFontDialog(this);
    dialog->takeNoteWindow({.window = this,
                            .textBox = textBox,
                            .fontName = fontName(),
                            .fontSize = fontSize(),
                            .bold = fontBold(),
                            .italic = fontItalic(),
                            .takeFont = [this](const QFont& chosen) {
                                setFontName(chosen.family());
                                setFontSize(float(chosen.pointSizeF()));
                                setFontBold(chosen.bold());
                                setFontItalic(chosen.italic());
                            }});
    dialog->exec();
}

void NoteWindow::onInfoBarPanelClicked(int panel) {
    if (panel != 1)
        return;
    RunFontsBox();
    // Marked for the auto-save whichever way the dialog closed and whatever
    // the auto-save option says.
    markForAutoSave();
}

void NoteWindow::changeEvent(QEvent* event) {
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

void NoteWindow::onActivate() {
    if (!saveNote(store::kShowAgain))
        return;
    if (platform::windowState(this) != platform::WindowState::Normal)
        return;
    ControlCenter* cc = controlCenter();
    if (!cc)
        return;
    cc->selectOnly(noteId());
}

void NoteWindow::onDeactivate() {
    // Also when the user moves to another program: under a real window manager
    // focus often passes through "no window of ours" between two of our windows,
    // and a note must never miss the save that would have kept its typing.
    saveNote(store::kShowAgain);
}

void NoteWindow::closeEvent(QCloseEvent* event) {
    // A close from the window system (its close box or window menu) is the user's
    // close: the note stays closed at the next start. Any close by the program
    // leaves the note to be shown again.
    const store::Flag openFlag =
        m_closingOpenFlag.value_or(event->spontaneous() ? store::kClosedByUser : store::kShowAgain);
    // This save is the last: a message box it may show takes the focus, and the
    // deactivation that follows saves nothing.
    m_closed = true;
    if (!m_forgotten)
        saveNote(openFlag);
    event->accept();
}

bool NoteWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == textBox) {
        if (event->type() == QEvent::KeyPress) {
            // The commands act on the Control Center's selection, which this
            // window's activation has set to this note. A letter the scheme takes
            // does not go on to the text as well.
            auto* key = static_cast<QKeyEvent*>(event);
            if (keySchemeKeyDown(platform::virtualKeyCode(key->key()),
                                 key->modifiers().testFlag(Qt::ControlModifier), kNoteText))
                return true;
        } else if (event->type() == QEvent::KeyRelease) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (!key->isAutoRepeat())
                keySchemeKeyUp(platform::virtualKeyCode(key->key()));
        }
    }
    return QWidget::eventFilter(watched, event);
}
