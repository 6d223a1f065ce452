// Writes a program folder's store for an end-to-end test, or shows what the
// next start of the program would find in one, through the tests' one
// store-image builder.
//
//   store_tool write FOLDER CATEGORY...   each CATEGORY is "Title:note,note,...";
//                                         a note title ending in * is open, so it
//                                         shows again at the start; each note's
//                                         text is its title and " text"
//   store_tool note FOLDER C N RECORD VALUE
//                                         sets an integer record of note N of
//                                         category C (PadTop, PadLeft, PadWidth,
//                                         PadHeight, PadOpen, PadWindowState)
//   store_tool count FOLDER C COUNT       sets the note count of category C
//   store_tool show FOLDER                one line: the categories counted from 1
//                                         to the first empty title, each with its
//                                         notes ("!" after a note whose files are
//                                         another note's; a note titled
//                                         "<title> (...)" may hold <title>'s
//                                         text), "count" and the stored category
//                                         count, then "lost:" and every note
//                                         file that no category shows
//   store_tool texts FOLDER               each note the categories list, on a line
//                                         of its own: "C.N title: text", the
//                                         text's line breaks as " / "
//   store_tool looks FOLDER               the list colour and whether the menus
//                                         show, "list RRGGBB menus N", then each
//                                         note the categories list, on a line of
//                                         its own: "C.N title: FONT bold N"
//
// Texts go in and come out in UTF-8, stored in the store's own form (Windows-1252
// where it holds them, marked UTF-8 otherwise).
#include "store/text_form.h"
#include "support/store_image.h"

#include <QDir>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QString>

#include <cstdio>

using test_support::StoredNote;
using test_support::StoreImage;

namespace {

// The stored form of a text given in UTF-8, and the text that stored bytes hold.
QByteArray storedForm(const QString& text) {
    return QByteArray::fromStdString(store::storedForm(text.toStdString()));
}

QString textOf(const QByteArray& stored) {
    return QString::fromStdString(store::textOfStoredForm(stored.toStdString()));
}

int write(const QString& folder, const QStringList& categories) {
    StoreImage image;
    for (int c = 1; c <= categories.size(); ++c) {
        const QString title = categories[c - 1].section(':', 0, 0);
        const QString notes = categories[c - 1].section(':', 1);
        if (c == 1)
            image.setCategoryTitle(1, storedForm(title));
        else
            image.addCategory(storedForm(title));
        for (QString note : notes.split(',', Qt::SkipEmptyParts)) {
            const bool open = note.endsWith('*');
            if (open)
                note.chop(1);
            image.addNote(
                c, {.title = storedForm(note), .text = storedForm(note + " text"), .open = open});
        }
    }
    image.writeTo(folder);
    return 0;
}

QByteArray recordText(const StoreImage& image, const test_support::StoreRecord& record) {
    // Only files that are there are read: a missing one shows as a text of none.
    if (!image.hasFile(record.file))
        return {};
    const QByteArray bytes = image.recordBytes(record);
    const int length = quint8(bytes[0]) | quint8(bytes[1]) << 8;
    return bytes.mid(2, std::min(length, record.length - 2));
}

int recordInt(const StoreImage& image, const test_support::StoreRecord& record) {
    if (!image.hasFile(record.file))
        return 0;
    const QByteArray bytes = image.recordBytes(record);
    return qint16(quint16(quint8(bytes[0]) | quint8(bytes[1]) << 8));
}

int setNoteRecord(const QString& folder, const QStringList& args) {
    using namespace store::NoteRecord;
    // The open flag is set as the bytes hold it, like the others.
    const QMap<QString, store::NoteIntRecord> records{
        {"PadTop", PadTop},
        {"PadLeft", PadLeft},
        {"PadWidth", PadWidth},
        {"PadHeight", PadHeight},
        {"PadOpen", store::NoteIntRecord{PadOpen.record}},
        {"PadWindowState", PadWindowState}};
    if (args.size() != 4 || !records.contains(args[2]))
        return 2;
    StoreImage image = StoreImage::readFrom(folder);
    image.setNoteAttribute({args[0].toInt(), args[1].toInt()}, records.value(args[2]),
                           args[3].toInt());
    image.writeTo(folder);
    return 0;
}

int setNoteCount(const QString& folder, const QStringList& args) {
    if (args.size() != 2)
        return 2;
    StoreImage image = StoreImage::readFrom(folder);
    image.setNoteCount(args[0].toInt(), args[1].toInt());
    image.writeTo(folder);
    return 0;
}

// The title of the note a version kept as a note of its own was kept from:
// "Plans (conflict copy)" holds a version of Plans, whose text starts so.
QString keptFrom(const QString& title) {
    static const QRegularExpression kept(R"( \([^()]*\)$)");
    return QString(title).remove(kept);
}

int show(const QString& folder) {
    const StoreImage image = StoreImage::readFrom(folder);
    QString line;
    QSet<QString> owned;
    for (int c = 1; c <= 3; ++c) {
        const QByteArray title = recordText(image, test_support::categoryTitleRecord(c));
        if (title.isEmpty())
            break;
        QStringList notes;
        for (int n = 0; n < recordInt(image, test_support::noteCountRecord(c)); ++n) {
            const QByteArray note = recordText(image, test_support::noteTitleRecord({c, n}));
            const QString noteTitle = textOf(note);
            const QString attributes = test_support::noteAttributeFileName({c, n});
            const QString text = test_support::noteTextFileName({c, n});
            const bool own =
                recordText(image, test_support::noteAttributeRecord(
                                      {c, n}, store::NoteRecord::PadCaption)) == note &&
                textOf(image.file(text)).startsWith(keptFrom(noteTitle) + " ");
            notes << noteTitle + (own ? "" : "!");
            owned << attributes << text;
        }
        line += textOf(title) + "{" + notes.join(',') + "} ";
    }
    line += "count " + QString::number(recordInt(image, test_support::categoryCountRecord()));
    QStringList lost;
    for (const QString& name : image.noteFileNames()) {
        if (!owned.contains(name))
            lost << name;
    }
    if (!lost.isEmpty())
        line += " lost: " + lost.join(' ');
    std::printf("%s\n", line.toUtf8().constData());
    return 0;
}

int looks(const QString& folder) {
    const StoreImage image = StoreImage::readFrom(folder);
    const auto colorRecord = test_support::settingRecord(store::Setting::ListBackColor);
    const QByteArray color =
        image.hasFile(colorRecord.file) ? image.recordBytes(colorRecord) : QByteArray(4, 0);
    std::printf("list %02x%02x%02x menus %d\n", quint8(color[0]), quint8(color[1]),
                quint8(color[2]),
                recordInt(image, test_support::settingRecord(store::Setting::ShowMenus)));
    for (int c = 1; c <= 3; ++c) {
        if (recordText(image, test_support::categoryTitleRecord(c)).isEmpty())
            break;
        for (int n = 0; n < recordInt(image, test_support::noteCountRecord(c)); ++n) {
            using namespace store::NoteRecord;
            const QByteArray title = recordText(image, test_support::noteTitleRecord({c, n}));
            const QByteArray font =
                recordText(image, test_support::noteAttributeRecord({c, n}, PadFontName));
            const int bold =
                recordInt(image, test_support::noteAttributeRecord({c, n}, PadFontBold));
            std::printf("%d.%d %s: %s bold %d\n", c, n, textOf(title).toUtf8().constData(),
                        textOf(font).toUtf8().constData(), bold);
        }
    }
    return 0;
}

int texts(const QString& folder) {
    const StoreImage image = StoreImage::readFrom(folder);
    for (int c = 1; c <= 3; ++c) {
        if (recordText(image, test_support::categoryTitleRecord(c)).isEmpty())
            break;
        for (int n = 0; n < recordInt(image, test_support::noteCountRecord(c)); ++n) {
            const QByteArray title = recordText(image, test_support::noteTitleRecord({c, n}));
            QString text = textOf(image.file(test_support::noteTextFileName({c, n})));
            text.replace("\r\n", "\n");
            const QString lines = text.trimmed().replace('\n', " / ");
            std::printf("%d.%d %s: %s\n", c, n, textOf(title).toUtf8().constData(),
                        lines.toUtf8().constData());
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (args.size() >= 2 && args[0] == "write" && !args[1].isEmpty())
        return write(args[1], args.mid(2));
    if (args.size() == 2 && args[0] == "show")
        return show(args[1]);
    if (args.size() == 2 && args[0] == "texts")
        return texts(args[1]);
    if (args.size() == 2 && args[0] == "looks")
        return looks(args[1]);
    int result = 2;
    if (args.size() >= 2 && args[0] == "note")
        result = setNoteRecord(args[1], args.mid(2));
    else if (args.size() >= 2 && args[0] == "count")
        result = setNoteCount(args[1], args.mid(2));
    if (result != 2)
        return result;
    std::fprintf(stderr,
                 "usage: store_tool write FOLDER CATEGORY... | note FOLDER C N RECORD "
                 "VALUE | count FOLDER C COUNT | show FOLDER | texts FOLDER | looks FOLDER\n");
    return 2;
}
