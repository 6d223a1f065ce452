#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace store {

// Record k of a file opened with record length L occupies bytes (k-1)*L to k*L-1.
// An integer record (length 10) holds a little-endian 16-bit or 32-bit value at its
// start; a string record holds a 16-bit length N and then the N bytes of the text's
// stored form (text_form.h).
inline constexpr int kIntegerRecordLength = 10;
inline constexpr int kStringRecordLength = 100;

// A value to write: a 16-bit integer or flag, a 32-bit colour, a float, or a text
// (UTF-8; stored in its stored form, text_form.h).
using RecordValue = std::variant<std::int16_t, std::uint32_t, float, std::string>;
using RecordGroup = std::vector<std::pair<int, RecordValue>>;

// A place or size for a 16-bit record: a value outside its range is stored as the
// nearest one inside it rather than wrapped around.
inline std::int16_t toInt16Record(int value) {
    return std::int16_t(value < -32768 ? -32768 : value > 32767 ? 32767 : value);
}

// One opening of a store file with one record length, for reading. Opening
// creates a missing file empty; the file is closed when the object goes. Bytes
// beyond the end of the file read as zero, so a record past the end is 0, 0.0 or
// the empty text. Writes go through RecordImage.
class RecordFile {
public:
    RecordFile(const std::string& fileName, int recordLength);
    // Reads a file's bytes already in memory instead, read as the file would be.
    struct InMemory {};
    RecordFile(InMemory, std::string_view bytes, int recordLength);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    std::int16_t readInt16(int record) const;
    std::uint32_t readUInt32(int record) const;
    float readFloat(int record) const;
    std::string readText(int record) const;

    // Goes on in the same opening with records of another length: a note's
    // attribute file holds records of both lengths.
    void useRecordLength(int recordLength);

    // Reads the bytes from `fromByte` up to `toByte` in one go; later reads that lie
    // within them take them from memory instead of the file.
    void readAhead(long fromByte, long toByte);

private:
    void readAt(long offset, void* buffer, std::size_t size) const;

    std::string m_path;
    int m_recordLength = 0;
    int m_fd = -1;
    long m_aheadFrom = 0;
    std::vector<unsigned char> m_ahead;
};

// A store file's bytes, changed record by record in memory and then put in the
// file's place as a whole (replaceFile), so that no write can leave the file half
// changed whenever the program stops. Every other byte stays as it was; a record
// beyond the end extends the file, the bytes up to it zero, as writing the
// record into the file itself would.
class RecordImage {
public:
    // The file's bytes as they are now; a missing file is empty.
    explicit RecordImage(const std::string& fileName);
    // The file's bytes as the caller has just read them.
    RecordImage(const std::string& fileName, std::string bytes)
        : m_fileName(fileName), m_bytes(std::move(bytes)) {}
    // An image of no file, for what a save would write into an empty one.
    struct Empty {};
    explicit RecordImage(Empty) {}

    // The whole record is written, its filler zero. A text longer than the
    // record's room (length - 2 characters) is not written.
    void write(int recordLength, int record, const RecordValue& value);
    // The records in list order. A failure part way leaves those before it written.
    void write(int recordLength, const RecordGroup& group);
    bool changed() const { return m_changed; }
    const std::string& bytes() const { return m_bytes; }

    // Puts the image in the file's place, unless the file holds it already; returns
    // whether it did. The rename reaches the disk with the caller's
    // syncProgramFolder.
    bool replaceFile() const;

private:
    std::string m_fileName;
    std::string m_bytes;
    bool m_changed = false;
};

std::int16_t readInt16Record(const std::string& fileName, int recordLength, int record);
std::uint32_t readUInt32Record(const std::string& fileName, int recordLength, int record);
float readFloatRecord(const std::string& fileName, int recordLength, int record);
std::string readTextRecord(const std::string& fileName, int recordLength, int record);

// Each writes the file anew through a RecordImage, flushed to the disk.
void writeRecord(const std::string& fileName, int recordLength, int record,
                 const RecordValue& value);
// Writes the records in list order in one new version of the file. A failure
// part way leaves the records before it written.
void writeRecords(const std::string& fileName, int recordLength, const RecordGroup& group);

// Records past a file's end read as zeros: two slices of record bytes are the
// same record when they are equal once padded with zeros.
bool sameRecordBytes(std::string_view a, std::string_view b);

} // namespace store
