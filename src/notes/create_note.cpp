#include "create_note.h"

#include "notes/pad.h"
#include "platform/clock.h"
#include "platform/colors.h"
#include "platform/status_bar.h"
#include "platform/text_box.h"
#include "platform/twips.h"
#include "store/category_files.h"
#include "store/note_files.h"
#include "store/settings.h"
#include "store/store_error.h"

#include <QDate>
#include <QLabel>

namespace {
constexpr int kNewNoteSize = 3700;
}

QString creationText(const QDate& date) {
    return QStringLiteral("Created on %1/%2/%3")
        .arg(date.month())
        .arg(date.day())
        .arg(date.year() % 100, 2, 10, QChar('0'));
}

void CreateNote(int c, int n, const QString& text, const QString& title) {
    using namespace store;
    WriteNoteTitle(c, n, title.toStdString());
    const QString created = creationText(platform::now().date());

    SaveNoteFiles(c, n, 0, 0, kNewNoteSize, kNewNoteSize, text.toStdString(), title.toStdString(),
                  -1, ReadSetting(Setting::DefaultBackColor), 0,
                  ReadSetting(Setting::DefaultFontName), ReadSetting(Setting::DefaultFontSize),
                  ReadSetting(Setting::DefaultFontBold), ReadSetting(Setting::DefaultFontItalic),
                  created.toStdString(), ReadSetting(Setting::DefaultForeColor));

    auto* pad = new Pad;
    platform::setWindowRectTwips(pad, 0, 0, kNewNoteSize, kNewNoteSize);
    pad->PadNumber->setText(QString::number(n));
    pad->CatNumber->setText(QString::number(c));
    pad->setWindowTitle(title);
    pad->STextBox->setText(text);
    platform::setForeColor(pad->STextBox, ReadSetting(Setting::DefaultForeColor));
    platform::setBackColor(pad->STextBox, ReadSetting(Setting::DefaultBackColor));
    pad->setFontSize(ReadSetting(Setting::DefaultFontSize));
    pad->setFontBold(ReadSetting(Setting::DefaultFontBold) != 0);
    pad->setFontItalic(ReadSetting(Setting::DefaultFontItalic) != 0);
    pad->setFontName(QString::fromStdString(ReadSetting(Setting::DefaultFontName)));
    pad->InfoBar->setPanelText(2, created);

    try {
        WriteNoteCount(c, std::int16_t(n + 1));
    } catch (const StoreError&) {
        // An uncounted note is no note: no window pretends otherwise.
        delete pad;
        throw;
    }
    pad->show();
}
