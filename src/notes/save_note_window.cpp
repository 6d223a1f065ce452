#include "save_note_window.h"

#include "notes/note_place.h"
#include "notes/pad.h"
#include "platform/colors.h"
#include "platform/text_box.h"
#include "platform/window_state.h"
#include "store/note_files.h"

void SaveNoteWindow(Pad* window, store::Flag openFlag) {
    using namespace store;
    const auto [c, n] = window->noteId();
    const NotePlace place = currentOrStoredPlace(window, c, n);
    const std::string status = ReadNoteAttribute(c, n, NoteRecord::PadStatusText);
    const QString text = window->textToStore();
    SaveNoteFiles(c, n,
                  {.top = place.top,
                   .left = place.left,
                   .width = place.width,
                   .height = place.height,
                   .openFlag = openFlag,
                   .backColor = platform::backColor(window->STextBox),
                   .windowState = platform::storedWindowState(platform::windowState(window)),
                   .fontBold = flagOf(window->fontBold()),
                   .fontItalic = flagOf(window->fontItalic()),
                   .foreColor = platform::foreColor(window->STextBox),
                   .fontSize = window->fontSize(),
                   .caption = window->windowTitle().toStdString(),
                   .fontName = window->fontName().toStdString(),
                   .statusText = status},
                  storedNoteText(text));
}
