#include "records_now.h"

#include "category_files.h"
#include "note_files.h"
#include "record_file.h"
#include "store_error.h"
#include "text_form.h"

#include <cstddef>
#include <string_view>

namespace store {

namespace {

// The file's bytes as they are now, without creating it.
std::optional<std::string> bytesNow(const std::string& fileName) {
    try {
        return RecordImage(fileName).bytes();
    } catch (const StoreError&) {
        return std::nullopt;
    }
}

// The record's bytes, zeros past the end of the file.
std::string recordBytes(const std::string& bytes, int recordLength, int record) {
    const std::size_t from = std::size_t(record - 1) * std::size_t(recordLength);
    // The start is tested first because substr throws when it lies beyond the end. A record cut
    // short is filled up below: of 25 bytes, record 3 of length 10 gets five and then five zeros.
    std::string out = from < bytes.size() ? bytes.substr(from, std::size_t(recordLength)) : "";
    out.resize(std::size_t(recordLength), '\0');
    return out;
}

std::optional<std::int16_t> int16Now(const std::string& fileName, int record) {
    const std::optional<std::string> bytes = bytesNow(fileName);
    if (!bytes)
        return std::nullopt;
    const std::string value = recordBytes(*bytes, kIntegerRecordLength, record);
    // A char may be signed, so each byte passes through unsigned char: otherwise the bytes C8 00
    // could read as -56 instead of 200.
    return std::int16_t(std::uint16_t(static_cast<unsigned char>(value[0]) |
                                      (static_cast<unsigned char>(value[1]) << 8)));
}

// As RecordFile::readText reads it: a length above the record's room is damage,
// and the zero bytes of a file cut off inside the text are no characters.
std::optional<std::string> textNow(const std::string& fileName, int recordLength, int record) {
    const std::optional<std::string> bytes = bytesNow(fileName);
    if (!bytes)
        return std::nullopt;
    const std::string value = recordBytes(*bytes, recordLength, record);
    const std::size_t length = std::size_t(static_cast<unsigned char>(value[0]) |
                                           (static_cast<unsigned char>(value[1]) << 8));
    if (length > std::size_t(recordLength - 2))
        return std::nullopt;
    std::string_view chars(value.data() + 2, length);
    chars = chars.substr(0, chars.find('\0'));
    return textOfStoredForm(chars);
}

} // namespace

std::optional<std::int16_t> CategoryCountNow() {
    return int16Now(kCategoryCountFile, kCategoryCountRecord);
}

std::optional<std::int16_t> NoteCountNow(int category) {
    // Categories count from 1 as records do, so the category is its own record number.
    return int16Now(kCategoryCountFile, category);
}

std::optional<std::string> CategoryTitleNow(int category) {
    return textNow(kCategoryTitleFile, kCategoryTitleRecordLength, category);
}

std::optional<std::string> NoteTitleNow(NoteId id) {
    return textNow(noteTitleFileName(id.category), kStringRecordLength, id.note + 1);
}

std::optional<std::string> NoteCaptionNow(NoteId id) {
    return textNow(noteAttributeFileName(id), kStringRecordLength, NoteRecord::PadCaption.record);
}

} // namespace store
