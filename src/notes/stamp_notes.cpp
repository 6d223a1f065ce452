/*
 * Opens the selected notes, or puts the current time or date into those that already have a
 * window. StampTime and StampDate build the text once and pass it to stampSelectedNotes, so the
 * notes of one command all get the same stamp. The stamp goes into the window's text box; this
 * code makes no store call of its own.
 */
#include "stamp_notes.h"

#include "commands/control_center.h"
#include "commands/program_texts.h"
#include "notes/note_texts.h"
#include "notes/note_window.h"
#include "notes/open_note.h"
#include "platform/clock.h"
#include "platform/locale_names.h"
#include "platform/message_box.h"
#include "platform/text_box.h"

namespace {

void stampSelectedNotes(const ControlCenter& cc, const QString& stamp) {
    // Raising a window moves the list's selection to its note: the selection is
    // taken before the first one is raised.
    for (const ControlCenter::ListedNote& selected : cc.selectedListedNotes()) {
        NoteWindow* window = FindOpenNote(selected.title, selected.id);
        if (!window)
            continue;
        platform::MultiLineTextBox* box = window->textBox;
        const QString text = box->text();
        const int caret = box->selStart();
        // The split is at the start of the selection, so selected text is not replaced but ends up
        // behind the stamp.
        const QString head = text.left(caret);
        const QString tail = text.mid(caret);
        // Head and tail together are the whole old text. A result exactly at the limit is
        // accepted, and a refused note does not stop the ones after it.
        if (stamp.size() + tail.size() + head.size() > kMaxNoteTextLength) {
            platform::messageBox(kTooLargeText, kProgramTitle, platform::Buttons::Ok);
            continue;
        }
        box->setText(head + stamp + tail);
        window->raise();
        window->activateWindow();
        // setText replaced the whole content, so the caret is placed anew behind the stamp: caret
        // 5 and the 8 characters of "10:05 AM" give 13.
        box->setSelStart(caret + int(stamp.size()));
    }
}

} // namespace

void ViewSelectedNotes(ControlCenter& cc) {
    // Opening a note moves the list's selection to it, so the selection is taken first.
    for (const store::NoteId id : cc.selectedNotes())
        OpenNote(id);
}

QString timeStampText(const QDateTime& moment) {
    const QTime time = moment.time();
    // Hours 0 and 12 both leave a remainder of 0 and are shown as 12; hour 13 becomes 1.
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    const QLocale locale = platform::namesLocale();
    return QStringLiteral("%1:%2 %3")
        .arg(hour)
        .arg(time.minute(), 2, 10, QChar('0'))
        .arg(time.hour() < 12 ? locale.amText() : locale.pmText());
}

QString dateStampText(const QDateTime& moment) {
    const QDate date = moment.date();
    const QLocale locale = platform::namesLocale();
    // The day gets no leading zero, while the year is filled up to four digits: 800 becomes 0800.
    return QStringLiteral("%1, %2 %3 %4")
        .arg(locale.dayName(date.dayOfWeek(), QLocale::LongFormat),
             locale.monthName(date.month(), QLocale::ShortFormat))
        .arg(date.day())
        .arg(date.year(), 4, 10, QChar('0'));
}

void StampTime(ControlCenter& controlCenter) {
    stampSelectedNotes(controlCenter, timeStampText(platform::now()));
}

void StampDate(ControlCenter& controlCenter) {
    stampSelectedNotes(controlCenter, dateStampText(platform::now()));
}
