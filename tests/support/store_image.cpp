/*
 * Keeps a folder of fixed-length record files in memory, as a map from file name to bytes, and
 * turns typed values into those bytes and back. The setters find a value's StoreRecord, encode the
 * value low byte first and pass it through put() to setRecordBytes(), which creates or lengthens
 * the file. The getters go through present() and recordBytes(), which fills up with zeros whatever
 * the file lacks. Only readFrom() and writeTo() touch the disk. Trouble is reported as a non-fatal
 * test failure and the call then returns, so a test goes on with 0, an empty text or an unchanged
 * record.
 */
#include "store_image.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace test_support {

using namespace store;

namespace {

// The system colours the first start stores: window text and window background.
constexpr Color kWindowText = 0x80000008;
constexpr Color kWindowBackground = 0x80000005;

// The category count shares Category.itm with the note counts, in the record after
// the third category's.
constexpr int kCategoryCountRecordNumber = 4;

// Copies the bit pattern, not the numeric value, through memcpy, since reading a float through an
// integer pointer is undefined. 8.25f gives 0x41040000.
std::uint32_t floatBits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float bitsFloat(std::uint32_t bits) {
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Shifts the bytes out lowest first, so the result does not depend on the byte order of the
// machine. With size 2 the upper half of the value is dropped: -120 arrives as 0xFFFFFF88 and
// becomes 88 FF.
QByteArray littleEndian(std::uint32_t value, int size) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((value >> (8 * i)) & 0xFF);
    return bytes;
}

// A set flag is stored as -1, which is FF FF in its two bytes, and not as 1.
int flag(bool on) {
    return on ? -1 : 0;
}

std::string describe(const StoreRecord& record) {
    return (record.file + QString(" record %1 (length %2)").arg(record.number).arg(record.length))
        .toStdString();
}

} // namespace

QString noteTitleFileName(int category) {
    return QString("Category.%1").arg(category);
}

QString noteAttributeFileName(store::NoteId id) {
    return QString("%1.%2").arg(id.category).arg(id.note);
}

QString noteTextFileName(store::NoteId id) {
    return "Pad" + test_support::noteAttributeFileName(id);
}

// Record 4 of 10 bytes starts at byte 30, just after the note counts of categories 1 to 3 at bytes
// 0, 10 and 20.
StoreRecord categoryCountRecord() {
    return {kCategoryCountFile, kIntegerRecord, kCategoryCountRecordNumber};
}

// The category number is the record number, so it must be 1 to 3 here: 4 would address the
// category count.
StoreRecord noteCountRecord(int category) {
    return {kCategoryCountFile, kIntegerRecord, category};
}

StoreRecord categoryTitleRecord(int category) {
    return {kCategoryTitleFile, kCategoryTitleRecord, category};
}

// Notes count from 0 but records from 1, hence the + 1: note 0 starts at byte 0 of its category's
// file, note 2 at byte 200.
StoreRecord noteTitleRecord(store::NoteId id) {
    return {noteTitleFileName(id.category), kTextRecord, id.note + 1};
}

// The type of each Setting constant picks the set() overload, and with it the encoding: two bytes
// for numbers and flags, four for colours and the float, a length and bytes for the text.
StoreImage::StoreImage() {
    set(Setting::CCTop, 1500);
    set(Setting::CCLeft, 3000);
    set(Setting::CCWindowState, 0);
    set(Setting::ListForeColor, kWindowText);
    set(Setting::ListBackColor, kWindowBackground);
    set(Setting::DefaultForeColor, kWindowText);
    set(Setting::DefaultBackColor, kWindowBackground);
    set(Setting::AutoSave, -1);
    set(Setting::ShowLogo, -1);
    set(Setting::RedisplayNotes, -1);
    set(Setting::ShowMenus, -1);
    set(Setting::CCWidth, 6000);
    set(Setting::CCHeight, 4500);
    set(Setting::TrayOnMinimize, -1);
    set(Setting::ToolbarSize, 2);
    set(Setting::DefaultFontBold, 0);
    set(Setting::DefaultFontItalic, 0);
    set(Setting::DefaultFontSize, 8.25f);
    set(Setting::ToolbarHints, -1);
    set(Setting::DefaultFontName, "MS Sans Serif");
    // Written although the counts are 0: this creates Category.itm, without which noteCount()
    // would fail the test.
    for (int c = 1; c <= 3; ++c)
        setNoteCount(c, 0);
    // addCategory() numbers the new category from this count, so the title goes to record 1 and
    // the count ends at 1.
    setCategoryCount(0);
    addCategory("Category 1");
}

// The NoFiles tag picks the constructor that leaves the map empty; the default constructor would
// fill in the settings.
StoreImage StoreImage::empty() {
    return StoreImage(NoFiles{});
}

StoreImage StoreImage::readFrom(const QString& folder) {
    StoreImage image{NoFiles{}};
    const QDir dir(folder);
    // Subfolders are passed over, but a file is taken whatever its name, so one that a test does
    // not expect shows up in fileNames() and in comparisons.
    for (const QString& name : dir.entryList(QDir::Files)) {
        QFile file(dir.filePath(name));
        // An unreadable file fails the test but does not stop the loop, so the image still holds
        // the others.
        if (!file.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "cannot read " << dir.filePath(name).toStdString();
            continue;
        }
        image.m_files.insert(name, file.readAll());
    }
    return image;
}

void StoreImage::writeTo(const QString& folder) const {
    for (auto it = m_files.cbegin(); it != m_files.cend(); ++it) {
        QFile file(QDir(folder).filePath(it.key()));
        // Truncating keeps the tail of a longer old file from surviving behind the new bytes. The
        // folder must exist already, as opening a file does not create it.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(it.value()) != it.value().size())
            ADD_FAILURE() << "cannot write " << file.fileName().toStdString();
    }
}

StoreImage& StoreImage::set(IntSetting setting, int value) {
    putInt16(settingRecord(setting), value);
    return *this;
}

// Rewraps the record number as an IntSetting to share the 16-bit path. Nothing limits the value to
// 0 and -1, so a test can store a flag that is neither.
StoreImage& StoreImage::set(FlagSetting setting, int value) {
    return set(IntSetting{setting.record}, value);
}

StoreImage& StoreImage::set(ToolbarSizeSetting setting, int value) {
    return set(IntSetting{setting.record}, value);
}

StoreImage& StoreImage::set(ColorSetting setting, Color value) {
    putUInt32(settingRecord(setting), value);
    return *this;
}

StoreImage& StoreImage::set(FloatSetting setting, float value) {
    putUInt32(settingRecord(setting), floatBits(value));
    return *this;
}

StoreImage& StoreImage::set(TextSetting setting, const QByteArray& value) {
    putText(settingRecord(setting), value);
    return *this;
}

StoreImage& StoreImage::addCategory(const QByteArray& title) {
    // Reads with rawInt16() because categoryCount() would fail the test on an image without
    // Category.itm; here a missing file counts as 0. A negative count is taken as 0 too, so the
    // new category is then number 1.
    const int category = std::max(0, int(rawInt16(categoryCountRecord()))) + 1;
    setCategoryTitle(category, title);
    return setCategoryCount(category);
}

StoreImage& StoreImage::setCategoryTitle(int category, const QByteArray& title) {
    putText(categoryTitleRecord(category), title);
    return *this;
}

// Changes the count alone, so a test can make it disagree with the titles that are there.
StoreImage& StoreImage::setCategoryCount(int count) {
    putInt16(categoryCountRecord(), count);
    return *this;
}

StoreImage& StoreImage::setNoteCount(int category, int count) {
    putInt16(noteCountRecord(category), count);
    return *this;
}

StoreImage& StoreImage::addNote(int category, const StoredNote& note) {
    // The present count is the new note's number, since notes count from 0: with two notes stored
    // this one becomes note 2 and the count ends at 3. A missing count file or a negative count
    // starts at note 0.
    const int n = std::max(0, int(rawInt16(noteCountRecord(category))));
    setNoteTitle({category, n}, note.title);
    using namespace NoteRecord;
    setNoteAttribute({category, n}, PadTop, note.top);
    setNoteAttribute({category, n}, PadLeft, note.left);
    setNoteAttribute({category, n}, PadWidth, note.width);
    setNoteAttribute({category, n}, PadHeight, note.height);
    setNoteAttribute({category, n}, PadOpen, flag(note.open));
    setNoteAttribute({category, n}, PadBackColor, note.backColor);
    setNoteAttribute({category, n}, PadWindowState, note.windowState);
    setNoteAttribute({category, n}, PadFontBold, flag(note.bold));
    setNoteAttribute({category, n}, PadFontItalic, flag(note.italic));
    setNoteAttribute({category, n}, PadForeColor, note.foreColor);
    setNoteAttribute({category, n}, PadFontSize, note.fontSize);
    // The title is kept twice, in the category's title file and here in the note's own attribute
    // file. setNoteTitle() changes the first alone.
    setNoteAttribute({category, n}, PadCaption, note.title);
    setNoteAttribute({category, n}, PadFontName, note.fontName);
    setNoteAttribute({category, n}, PadStatusText, note.statusText);
    setNoteText({category, n}, note.text);
    return setNoteCount(category, n + 1);
}

// Each addNote() reads the count that the one before it raised, so the titles get consecutive
// numbers in list order.
StoreImage& StoreImage::addNotes(int category, const QList<QByteArray>& titles) {
    for (const QByteArray& title : titles)
        addNote(category, {.title = title});
    return *this;
}

StoreImage& StoreImage::setNoteTitle(store::NoteId id, const QByteArray& title) {
    putText(noteTitleRecord(id), title);
    return *this;
}

StoreImage& StoreImage::setNoteAttribute(store::NoteId id, NoteIntRecord record, int value) {
    putInt16(noteAttributeRecord(id, record), value);
    return *this;
}

StoreImage& StoreImage::setNoteAttribute(store::NoteId id, NoteFlagRecord record, int value) {
    return setNoteAttribute(id, NoteIntRecord{record.record}, value);
}

StoreImage& StoreImage::setNoteAttribute(store::NoteId id, NoteColorRecord record, Color value) {
    putUInt32(noteAttributeRecord(id, record), value);
    return *this;
}

StoreImage& StoreImage::setNoteAttribute(store::NoteId id, NoteFloatRecord record, float value) {
    putUInt32(noteAttributeRecord(id, record), floatBits(value));
    return *this;
}

StoreImage& StoreImage::setNoteAttribute(store::NoteId id, NoteTextRecord record,
                                         const QByteArray& value) {
    putText(noteAttributeRecord(id, record), value);
    return *this;
}

// The line end is added here, so the caller leaves it out: "text" makes a file of 6 bytes. The
// note count stays as it is.
StoreImage& StoreImage::setNoteText(store::NoteId id, const QByteArray& text) {
    return setFile(test_support::noteTextFileName(id), text + "\r\n");
}

StoreImage& StoreImage::setFile(const QString& name, const QByteArray& bytes) {
    m_files.insert(name, bytes);
    return *this;
}

StoreImage& StoreImage::removeFile(const QString& name) {
    m_files.remove(name);
    return *this;
}

// Overwrites just the bytes given and leaves the rest of an existing record alone, unlike put().
// The record number must be at least 1, or the offset turns negative.
StoreImage& StoreImage::setRecordBytes(const StoreRecord& record, const QByteArray& bytes) {
    QByteArray& file = m_files[record.file];
    const qsizetype offset = qsizetype(record.number - 1) * record.length;
    // The file is made to reach the end of the whole record even for a few bytes, and further if
    // the bytes run over it: 14 bytes at record 2 of length 10 start at 10 and need 24, reaching
    // into record 3.
    const qsizetype end = offset + std::max(qsizetype(record.length), bytes.size());
    if (file.size() < end)
        file.resize(end, '\0');
    std::copy(bytes.cbegin(), bytes.cend(), file.begin() + offset);
    return *this;
}

// Replaces only the two length bytes, so the text behind them stays and no longer matches its
// length.
StoreImage& StoreImage::setTextLength(const StoreRecord& record, int length) {
    return setRecordBytes(record, littleEndian(std::uint32_t(length), 2));
}

std::int16_t StoreImage::setting(IntSetting setting) const {
    return int16At(settingRecord(setting));
}

std::int16_t StoreImage::setting(FlagSetting setting) const {
    // The parameter hides the method of the same name, hence this->.
    return this->setting(IntSetting{setting.record});
}

std::int16_t StoreImage::setting(ToolbarSizeSetting setting) const {
    return this->setting(IntSetting{setting.record});
}

Color StoreImage::setting(ColorSetting setting) const {
    return uint32At(settingRecord(setting));
}

float StoreImage::setting(FloatSetting setting) const {
    return bitsFloat(uint32At(settingRecord(setting)));
}

QByteArray StoreImage::setting(TextSetting setting) const {
    return textAt(settingRecord(setting));
}

int StoreImage::categoryCount() const {
    return int16At(categoryCountRecord());
}

int StoreImage::noteCount(int category) const {
    return int16At(noteCountRecord(category));
}

QByteArray StoreImage::categoryTitle(int category) const {
    return textAt(categoryTitleRecord(category));
}

QByteArray StoreImage::noteTitle(store::NoteId id) const {
    return textAt(noteTitleRecord(id));
}

QList<QByteArray> StoreImage::noteTitles(int category) const {
    QList<QByteArray> titles;
    // A count of 0 or less gives an empty list. If Category.itm is missing, noteCount() fails the
    // test once and its 0 ends the loop.
    for (int n = 0; n < noteCount(category); ++n)
        titles << noteTitle({category, n});
    return titles;
}

std::int16_t StoreImage::noteAttribute(store::NoteId id, NoteIntRecord record) const {
    return int16At(noteAttributeRecord(id, record));
}

std::int16_t StoreImage::noteAttribute(store::NoteId id, NoteFlagRecord record) const {
    return noteAttribute(id, NoteIntRecord{record.record});
}

Color StoreImage::noteAttribute(store::NoteId id, NoteColorRecord record) const {
    return uint32At(noteAttributeRecord(id, record));
}

float StoreImage::noteAttribute(store::NoteId id, NoteFloatRecord record) const {
    return bitsFloat(uint32At(noteAttributeRecord(id, record)));
}

QByteArray StoreImage::noteAttribute(store::NoteId id, NoteTextRecord record) const {
    return textAt(noteAttributeRecord(id, record));
}

QByteArray StoreImage::noteText(store::NoteId id) const {
    const QString name = test_support::noteTextFileName(id);
    if (!hasFile(name)) {
        ADD_FAILURE() << "no note text file " << name.toStdString();
        return {};
    }
    const QByteArray bytes = file(name);
    if (!bytes.endsWith("\r\n")) {
        ADD_FAILURE() << name.toStdString() << " does not end in CR LF";
        return bytes;
    }
    // Takes off the last CR LF only; line ends inside the text stay.
    return bytes.chopped(2);
}

QStringList StoreImage::noteFileNames() const {
    // filter() accepts a match anywhere in a name, so the anchors are needed to keep out a name
    // such as "x1.0.bak". "Category.1" fails for want of digits before the dot.
    static const QRegularExpression noteFile("^(Pad)?[0-9]+\\.[0-9]+$");
    return fileNames().filter(noteFile);
}

QByteArray StoreImage::recordBytes(const StoreRecord& record) const {
    const QByteArray bytes = file(record.file);
    // mid() yields fewer bytes, or none, when the file ends early. The resize below makes up the
    // full length, so callers may index the first bytes without a check.
    QByteArray result = bytes.mid(qsizetype(record.number - 1) * record.length, record.length);
    result.resize(record.length, '\0');
    return result;
}

void StoreImage::put(const StoreRecord& record, QByteArray value) {
    // Padding to the whole record wipes what was there, so a short text leaves no remains of a
    // longer one before it.
    value.resize(std::max(value.size(), qsizetype(record.length)), '\0');
    setRecordBytes(record, value);
}

void StoreImage::putInt16(const StoreRecord& record, int value) {
    put(record, littleEndian(std::uint32_t(value), 2));
}

void StoreImage::putUInt32(const StoreRecord& record, std::uint32_t value) {
    put(record, littleEndian(value, 4));
}

void StoreImage::putText(const StoreRecord& record, const QByteArray& text) {
    // Two bytes go to the length, so a 100-byte record takes up to 98 bytes of text and a 50-byte
    // one up to 48. A longer text is not cut: the record keeps its old content.
    if (text.size() > record.length - 2) {
        ADD_FAILURE() << "\"" << text.toStdString() << "\" does not fit " << describe(record);
        return;
    }
    put(record, littleEndian(std::uint32_t(text.size()), 2) + text);
}

// Looks for the file only, not for whether it reaches the record; a file that is too short reads
// as zeros without a failure.
bool StoreImage::present(const StoreRecord& record) const {
    if (hasFile(record.file))
        return true;
    ADD_FAILURE() << "no file " << record.file.toStdString() << " for " << describe(record);
    return false;
}

std::int16_t StoreImage::rawInt16(const StoreRecord& record) const {
    const QByteArray bytes = recordBytes(record);
    // Going through quint8 keeps a char above 0x7F from spreading its sign into the other byte.
    // The 16 bits are then taken as signed: 88 FF is 0xFF88, which is -120.
    return std::int16_t(quint16(quint8(bytes[0]) | quint8(bytes[1]) << 8));
}

std::int16_t StoreImage::int16At(const StoreRecord& record) const {
    return present(record) ? rawInt16(record) : 0;
}

std::uint32_t StoreImage::uint32At(const StoreRecord& record) const {
    if (!present(record))
        return 0;
    const QByteArray bytes = recordBytes(record);
    std::uint32_t value = 0;
    // Starts at the highest byte, which is stored last: 08 00 00 80 becomes 0x80000008.
    for (int i = 3; i >= 0; --i)
        value = value << 8 | quint8(bytes[i]);
    return value;
}

QByteArray StoreImage::textAt(const StoreRecord& record) const {
    if (!present(record))
        return {};
    const QByteArray bytes = recordBytes(record);
    const int length = rawInt16(record);
    // The length is read as signed, so 0x8000 and above come out negative and are refused here
    // with those too long for the record. Length 0 is a valid empty text.
    if (length < 0 || length > record.length - 2) {
        ADD_FAILURE() << describe(record) << " holds a text of length " << length;
        return {};
    }
    return bytes.mid(2, length);
}

// GoogleTest finds this function by its name and its namespace, that of StoreImage. An image
// without files prints as {}.
void PrintTo(const StoreImage& image, std::ostream* out) {
    *out << "{";
    const char* separator = "";
    for (const QString& name : image.fileNames()) {
        *out << separator << name.toStdString() << " (" << image.file(name).size() << " bytes)";
        separator = ", ";
    }
    *out << "}";
}

} // namespace test_support
