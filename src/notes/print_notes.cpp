/*
 * Sends the selected notes to the printer one after another, drawing each document from a note
 * window. A note without an open window gets one for the length of its print job; its stored open
 * flag is read beforehand and handed back when that window closes. Print errors travel as
 * exceptions from printNoteWindow to the loop in PrintSelectedNotes, which reports them and ends
 * the run.
 */
#include "print_notes.h"

#include "commands/control_center.h"
#include "commands/program_texts.h"
#include "notes/note_texts.h"
#include "notes/note_window.h"
#include "notes/open_note.h"
#include "platform/message_box.h"
#include "platform/printer.h"
#include "platform/text_box.h"
#include "store/guarded.h"
#include "store/note_files.h"

#include <cmath>

namespace {

void tellPrintFailure(const platform::PrintError& error) {
    // A cancelled job arrives as an ordinary print error and is told apart by its description
    // alone.
    if (error.description() == QLatin1String(kPrintCancelled))
        return;
    platform::messageBox(error.description(), kProgramTitle, platform::Buttons::Ok);
    platform::messageBox(kPrintFailedText, kPrintFailedTitle, platform::Buttons::Ok,
                         platform::Icon::Exclamation);
}

} // namespace

void printNoteWindow(const NoteWindow* window) {
    const QString title = window->windowTitle();
    const std::unique_ptr<platform::PrintDocument> document = platform::openPrintDocument(title);
    // The title starts half its own width left of the middle: on a width of 1000, a title 301 wide
    // gives lround(150.5) = 151 and starts at 500 - 151 = 349.
    const int halfTitle = int(std::lround(document->textWidth(title) / 2.0));
    document->setCurrentX(document->printableWidth() / 2 - halfTitle);
    document->printLine(title + '\r');
    document->printLine(window->textBox->text());
    document->endDocument();
}

void PrintSelectedNotes(ControlCenter& cc) {
    // Opening and closing windows moves the list's selection: take it first.
    for (const ControlCenter::ListedNote& listed : cc.selectedListedNotes()) {
        const store::NoteId id = listed.id;
        const QString& title = listed.title;
        NoteWindow* window = FindOpenNote(title, id);
        const bool openedForPrinting = !window;
        // Read before OpenNote, so that the value is the one from before printing. Off also stands
        // when the read fails.
        store::Flag storedOpenFlag = store::Flag::Off;
        if (openedForPrinting) {
            store::tryStep(
                [&] { storedOpenFlag = store::ReadNoteAttribute(id, store::NoteRecord::PadOpen); });
            OpenNote(id);
            window = FindOpenNote(title, id);
            if (!window)
                continue;
            window->show();
        }
        try {
            printNoteWindow(window);
        } catch (const platform::PrintError& error) {
            // The window opened for printing stays, so the note can be seen.
            tellPrintFailure(error);
            return;
        }
        // A note closed before it was printed stays closed at the next start.
        if (openedForPrinting)
            window->closeWithOpenFlag(storedOpenFlag);
    }
}
