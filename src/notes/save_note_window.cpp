#include "save_note_window.h"

#include "notes/note_place.h"
#include "notes/pad.h"
#include "platform/colors.h"
#include "platform/text_box.h"
#include "platform/window_state.h"
#include "store/note_files.h"

void SaveNoteWindow(Pad* window, std::int16_t openFlag) {
    using namespace store;
    const int c = window->categoryNumber();
    const int n = window->noteNumber();
    const NotePlace place = currentOrStoredPlace(window, c, n);
    const std::string status = ReadNoteAttribute(c, n, NoteRecord::PadStatusText);
    const QString text = window->STextBox->documentText();
    SaveNoteFiles(c, n, place.top, place.left, place.width, place.height, storedNoteText(text),
                  window->windowTitle().toStdString(), openFlag,
                  platform::backColor(window->STextBox),
                  std::int16_t(platform::windowState(window)), window->fontName().toStdString(),
                  window->fontSize(), window->fontBold() ? -1 : 0, window->fontItalic() ? -1 : 0,
                  status, platform::foreColor(window->STextBox));
}
