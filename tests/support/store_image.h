#pragma once

#include "store/color.h"
#include "store/note_files.h"
#include "store/settings.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <ostream>
#include <type_traits>

namespace test_support {

// The file names of the store.
inline const QString kSettingsFile = QStringLiteral("CC.pos");
inline const QString kCategoryCountFile = QStringLiteral("Category.itm");
inline const QString kCategoryTitleFile = QStringLiteral("Category.Ino");
QString noteTitleFileName(int category);
QString noteAttributeFileName(store::NoteId id);
QString noteTextFileName(store::NoteId id);

// Where a record lies: its file, the record length the file is opened with, and its
// number counted from 1, so that it starts at byte (number - 1) * length.
struct StoreRecord {
    QString file;
    int length = 0;
    int number = 0;
};

inline constexpr int kIntegerRecord = 10;
inline constexpr int kTextRecord = 100;
inline constexpr int kCategoryTitleRecord = 50;

template <class Setting> StoreRecord settingRecord(Setting setting) {
    return {kSettingsFile,
            std::is_same_v<Setting, store::TextSetting> ? kTextRecord : kIntegerRecord,
            setting.record};
}
template <class Record> StoreRecord noteAttributeRecord(store::NoteId id, Record record) {
    return {test_support::noteAttributeFileName(id),
            std::is_same_v<Record, store::NoteTextRecord> ? kTextRecord : kIntegerRecord,
            record.record};
}
StoreRecord categoryCountRecord();
StoreRecord noteCountRecord(int category);
StoreRecord categoryTitleRecord(int category);
StoreRecord noteTitleRecord(store::NoteId id);

// One note as a run of the program leaves it: its entry in the category's note
// title file, its attribute file and its text file. Texts are the stored
// Windows-1252 bytes. Its colours and font are unlike those of the default
// settings, so a test can tell which of the two a window took.
struct StoredNote {
    QByteArray title = "Note";
    QByteArray text = "text"; // without the CR LF the text file ends in
    bool open = false;
    int windowState = 0;
    int top = 1500;
    int left = 3000;
    int width = 4500;
    int height = 3000;
    store::Color backColor = 0x0080FFFF;
    store::Color foreColor = 0x00000080;
    QByteArray fontName = "DejaVu Serif";
    float fontSize = 12.0f;
    bool bold = false;
    bool italic = true;
    QByteArray statusText = "Created on 3/7/97";
};

// The files of a program folder, built record by record from their names, or read
// back from a folder to see what the program stored. Records are written at their
// full length, the rest of a record zero; a record past the end of its file reads
// 0 or the empty text, as in the store. A reader that meets a missing file or a
// text whose length does not fit its record fails the test.
class StoreImage {
public:
    // A store as an earlier run leaves it: every setting at the value the first
    // start writes, but the Control Center at top 1500, left 3000, 6000 x 4500
    // twips; one category, "Category 1", without notes.
    StoreImage();
    // A folder without any store file, as before the very first start.
    static StoreImage empty();
    // The files of a folder.
    static StoreImage readFrom(const QString& folder);
    // Writes every file of the image into the folder, replacing files of the same
    // names; other files stay.
    void writeTo(const QString& folder) const;

    StoreImage& set(store::IntSetting setting, int value);
    // Flags and the toolbar size as the bytes hold them, any value a file may.
    StoreImage& set(store::FlagSetting setting, int value);
    StoreImage& set(store::ToolbarSizeSetting setting, int value);
    StoreImage& set(store::ColorSetting setting, store::Color value);
    StoreImage& set(store::FloatSetting setting, float value);
    StoreImage& set(store::TextSetting setting, const QByteArray& value);

    // The next category: its title and the category count; its note count stays.
    StoreImage& addCategory(const QByteArray& title);
    StoreImage& setCategoryTitle(int category, const QByteArray& title);
    StoreImage& setCategoryCount(int count);
    StoreImage& setNoteCount(int category, int count);

    // Appends a note to the category (which need not have a title): its title,
    // both note files and the note count.
    StoreImage& addNote(int category, const StoredNote& note = {});
    // One note of the default look per title.
    StoreImage& addNotes(int category, const QList<QByteArray>& titles);
    // The entry in the category's note title file alone.
    StoreImage& setNoteTitle(store::NoteId id, const QByteArray& title);
    StoreImage& setNoteAttribute(store::NoteId id, store::NoteIntRecord record, int value);
    StoreImage& setNoteAttribute(store::NoteId id, store::NoteFlagRecord record, int value);
    StoreImage& setNoteAttribute(store::NoteId id, store::NoteColorRecord record,
                                 store::Color value);
    StoreImage& setNoteAttribute(store::NoteId id, store::NoteFloatRecord record, float value);
    StoreImage& setNoteAttribute(store::NoteId id, store::NoteTextRecord record,
                                 const QByteArray& value);
    // The text file: the text, then CR LF.
    StoreImage& setNoteText(store::NoteId id, const QByteArray& text);

    StoreImage& setFile(const QString& name, const QByteArray& bytes);
    StoreImage& removeFile(const QString& name);
    // Damage: raw bytes from the start of a record, or a text record's length field
    // set to a length of one's choosing.
    StoreImage& setRecordBytes(const StoreRecord& record, const QByteArray& bytes);
    StoreImage& setTextLength(const StoreRecord& record, int length);

    std::int16_t setting(store::IntSetting setting) const;
    std::int16_t setting(store::FlagSetting setting) const;
    std::int16_t setting(store::ToolbarSizeSetting setting) const;
    store::Color setting(store::ColorSetting setting) const;
    float setting(store::FloatSetting setting) const;
    QByteArray setting(store::TextSetting setting) const;

    int categoryCount() const;
    int noteCount(int category) const;
    QByteArray categoryTitle(int category) const;
    QByteArray noteTitle(store::NoteId id) const;
    // The titles of notes 0 to the note count - 1, in note order.
    QList<QByteArray> noteTitles(int category) const;
    std::int16_t noteAttribute(store::NoteId id, store::NoteIntRecord record) const;
    std::int16_t noteAttribute(store::NoteId id, store::NoteFlagRecord record) const;
    store::Color noteAttribute(store::NoteId id, store::NoteColorRecord record) const;
    float noteAttribute(store::NoteId id, store::NoteFloatRecord record) const;
    QByteArray noteAttribute(store::NoteId id, store::NoteTextRecord record) const;
    // The text file without its last two bytes, which must be CR LF.
    QByteArray noteText(store::NoteId id) const;

    bool hasFile(const QString& name) const { return m_files.contains(name); }
    QByteArray file(const QString& name) const { return m_files.value(name); }
    QStringList fileNames() const { return m_files.keys(); }
    // The note attribute and text files ("1.0", "Pad1.0", ...), sorted.
    QStringList noteFileNames() const;
    // The record's bytes, zeros past the end of its file.
    QByteArray recordBytes(const StoreRecord& record) const;

    bool operator==(const StoreImage&) const = default;

private:
    struct NoFiles {};
    explicit StoreImage(NoFiles) {}

    // The value at the record's start, the rest of the record zero.
    void put(const StoreRecord& record, QByteArray value);
    void putInt16(const StoreRecord& record, int value);
    void putUInt32(const StoreRecord& record, std::uint32_t value);
    void putText(const StoreRecord& record, const QByteArray& text);
    // Fails the test and yields false when the record's file is missing.
    bool present(const StoreRecord& record) const;
    std::int16_t rawInt16(const StoreRecord& record) const;
    std::int16_t int16At(const StoreRecord& record) const;
    std::uint32_t uint32At(const StoreRecord& record) const;
    QByteArray textAt(const StoreRecord& record) const;

    QMap<QString, QByteArray> m_files;
};

// How a failing comparison shows an image: its files and their sizes.
void PrintTo(const StoreImage& image, std::ostream* out);

} // namespace test_support
