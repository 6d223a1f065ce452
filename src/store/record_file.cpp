/*
 * Turns record numbers into byte offsets in store files made of fixed-length records. Reads go
 * through RecordFile, whose typed readers all fetch through readAt: from bytes in memory when the
 * range lies within them, otherwise from the descriptor. Writes go through RecordImage, which
 * loads the file whole and encodes records into that copy; nothing reaches the disk before
 * replaceFile. The free read and write functions each wrap one such round, and writeRecords
 * follows a replacement with syncProgramFolder.
 */
#include "record_file.h"

#include "program_folder.h"
#include "read_fully.h"
#include "replace_file.h"
#include "store_error.h"
#include "store_file_open.h"
#include "text_form.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace store {

namespace {

[[noreturn]] void fail(const std::string& what, const std::string& path) {
    throwSystemError(what, path);
}

// Starts at the highest byte and shifts down to the lowest: 34 12 gives 0x1234. For int16_t the
// cast brings the sign back, so FF FF is 65535 and then -1; a float takes over the four bytes' bit
// pattern unchanged.
template <typename T> T fromLittleEndian(const unsigned char* bytes) {
    std::uint32_t value = 0;
    for (std::size_t i = sizeof(T); i-- > 0;)
        value = (value << 8) | bytes[i];
    if constexpr (std::is_same_v<T, float>)
        return std::bit_cast<float>(value);
    else
        return static_cast<T>(value);
}

template <std::size_t Size> void putLittleEndian(unsigned char* out, std::uint32_t value) {
    for (std::size_t i = 0; i < Size; ++i)
        out[i] = static_cast<unsigned char>(value >> (8 * i));
}

} // namespace

RecordFile::RecordFile(const std::string& fileName, int recordLength)
    : m_path(storePath(fileName)) {
    // Checked before the file is opened: a refused length creates no file, and no descriptor is
    // left open, since the destructor does not run when a constructor throws.
    useRecordLength(recordLength);
    m_fd = openOrCreateStoreFile(m_path, O_RDONLY, 0644);
}

// m_fd stays -1, which tells readAt that there is no file behind the bytes, and m_aheadFrom stays
// 0, so offsets index m_ahead directly.
RecordFile::RecordFile(InMemory, std::string_view bytes, int recordLength)
    : m_path("(bytes)"), m_ahead(bytes.begin(), bytes.end()) {
    useRecordLength(recordLength);
}

// At least 4, so that the widest number fits a record; at most kStringRecordLength, the size of
// the fixed buffer that readText fills with a whole record.
void RecordFile::useRecordLength(int recordLength) {
    if (recordLength < 4 || recordLength > kStringRecordLength)
        throw StoreError("unsupported record length " + std::to_string(recordLength));
    m_recordLength = recordLength;
}

RecordFile::~RecordFile() {
    if (m_fd >= 0)
        ::close(m_fd);
}

void RecordFile::readAhead(long fromByte, long toByte) {
    m_ahead.clear();
    std::vector<unsigned char> bytes(std::size_t(std::max(0L, toByte - fromByte)));
    readAt(fromByte, bytes.data(), bytes.size());
    // Set only after readAt has succeeded: a read that throws leaves m_ahead empty, and later
    // reads go to the file.
    m_aheadFrom = fromByte;
    m_ahead = std::move(bytes);
}

void RecordFile::readAt(long offset, void* buffer, std::size_t size) const {
    // Only a range wholly inside is taken from memory. With bytes 100 to 299 held, 100 bytes at
    // 200 end at 300 and are copied; 100 bytes at 250 are read from the file.
    if (offset >= m_aheadFrom && offset + long(size) <= m_aheadFrom + long(m_ahead.size())) {
        std::memcpy(buffer, m_ahead.data() + (offset - m_aheadFrom), size);
        return;
    }
    // Zeroed first, so that whatever the reads below do not fill already has the value of bytes
    // past the end.
    std::memset(buffer, 0, size);
    auto* out = static_cast<char*>(buffer);
    if (m_fd < 0) {
        // Bytes in memory: what lies past their end reads as zero, as past a file's.
        if (offset < long(m_ahead.size()))
            std::memcpy(out, m_ahead.data() + offset,
                        std::min(size, std::size_t(long(m_ahead.size()) - offset)));
        return;
    }
    std::size_t done = 0;
    while (done < size) {
        // pread takes its own offset and leaves the descriptor's position alone, so records can be
        // read in any order.
        const ssize_t got = ::pread(m_fd, out + done, size - done, offset + long(done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            fail("cannot read", m_path);
        }
        if (got == 0)
            break; // the rest lies past the end of the file and stays zero
        done += std::size_t(got);
    }
}

// Record numbers start at 1: with length 10, record 3 is read from byte 20. Only the value's own
// bytes are fetched, not the filler.
std::int16_t RecordFile::readInt16(int record) const {
    unsigned char bytes[2];
    readAt(long(record - 1) * m_recordLength, bytes, sizeof bytes);
    return fromLittleEndian<std::int16_t>(bytes);
}

std::uint32_t RecordFile::readUInt32(int record) const {
    unsigned char bytes[4];
    readAt(long(record - 1) * m_recordLength, bytes, sizeof bytes);
    return fromLittleEndian<std::uint32_t>(bytes);
}

float RecordFile::readFloat(int record) const {
    unsigned char bytes[4];
    readAt(long(record - 1) * m_recordLength, bytes, sizeof bytes);
    return fromLittleEndian<float>(bytes);
}

std::string RecordFile::readText(int record) const {
    unsigned char buffer[kStringRecordLength];
    const long offset = long(record - 1) * m_recordLength;
    readAt(offset, buffer, std::size_t(m_recordLength));
    const auto length = fromLittleEndian<std::uint16_t>(buffer);
    // Two bytes go to the length, so a 100-byte record has room for 98; a larger number would run
    // past the buffer.
    if (length > m_recordLength - 2)
        throw StoreError("damaged text record " + std::to_string(record) + " in " + m_path,
                         "a damaged record in " + m_path);
    // A file cut off inside the text keeps the characters that are there; the zero
    // bytes past its end are no characters of the title.
    std::string_view chars(reinterpret_cast<const char*>(buffer) + 2, length);
    chars = chars.substr(0, chars.find('\0'));
    return textOfStoredForm(chars);
}

namespace {

// The record's bytes: the value at its start, the rest zero.
void encodeRecord(const RecordValue& value, int recordLength, unsigned char* buffer,
                  const std::string& fileName) {
    std::memset(buffer, 0, std::size_t(recordLength));
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // The limit applies to the stored form, whose size may differ from that of the UTF-8
            // text passed in.
            if constexpr (std::is_same_v<T, std::string>) {
                const std::string stored = storedForm(v);
                if (stored.size() > std::size_t(recordLength - 2)) {
                    throw StoreError("text of " + std::to_string(stored.size()) +
                                         " bytes too long for " + std::to_string(recordLength) +
                                         "-byte record in " + fileName,
                                     "a text too long for its record in " + fileName);
                }
                putLittleEndian<2>(buffer, std::uint32_t(stored.size()));
                // The record holds its length, not a terminating zero.
                // NOLINTNEXTLINE(bugprone-not-null-terminated-result)
                std::memcpy(buffer + 2, stored.data(), stored.size());
            } else if constexpr (std::is_same_v<T, float>) {
                putLittleEndian<4>(buffer, std::bit_cast<std::uint32_t>(v));
            } else if constexpr (std::is_same_v<T, std::int16_t>) {
                putLittleEndian<2>(buffer, std::uint16_t(v));
            } else {
                putLittleEndian<4>(buffer, v);
            }
        },
        value);
}

} // namespace

RecordImage::RecordImage(const std::string& fileName) : m_fileName(fileName) {
    const std::string path = storePath(fileName);
    // Something else than a file with the file's name (a folder, a FIFO, a
    // link) fails here: no record can be written there.
    struct stat info {};
    const int fd = openStoreFile(path, O_RDONLY, &info);
    if (fd < 0)
        return;
    // Closes the descriptor on the throwing paths below as well.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    m_bytes.resize(std::size_t(info.st_size));
    const long got = readFully(fd, m_bytes.data(), m_bytes.size());
    if (got < 0)
        fail("cannot read", path);
    // The file may have become shorter since its size was taken; the image is cut to what came, so
    // no zeros are added that the file never held.
    m_bytes.resize(std::size_t(got));
}

void RecordImage::write(int recordLength, int record, const RecordValue& value) {
    if (recordLength < 4 || recordLength > kStringRecordLength || record < 1)
        throw StoreError("unsupported record " + std::to_string(record) + " of length " +
                         std::to_string(recordLength));
    unsigned char buffer[kStringRecordLength];
    // Encoded into a separate buffer first: a text that is refused throws here, with the image and
    // m_changed untouched.
    encodeRecord(value, recordLength, buffer, m_fileName);
    const auto offset = std::size_t(record - 1) * std::size_t(recordLength);
    // An image of 50 bytes given record 3 of length 100 grows to 300: bytes 50 to 199 become zero
    // and the record takes 200 to 299.
    if (m_bytes.size() < offset + std::size_t(recordLength))
        m_bytes.resize(offset + std::size_t(recordLength), '\0');
    std::memcpy(m_bytes.data() + offset, buffer, std::size_t(recordLength));
    m_changed = true;
}

void RecordImage::write(int recordLength, const RecordGroup& group) {
    for (const auto& [record, value] : group)
        write(recordLength, record, value);
}

bool RecordImage::replaceFile() const {
    // Qualified because the member's name hides the namespace's function of the same name.
    return store::replaceFile(m_fileName, m_bytes);
}

// Opens and closes the file on each call; one RecordFile saves that when several records are
// needed.
std::int16_t readInt16Record(const std::string& fileName, int recordLength, int record) {
    return RecordFile(fileName, recordLength).readInt16(record);
}

std::uint32_t readUInt32Record(const std::string& fileName, int recordLength, int record) {
    return RecordFile(fileName, recordLength).readUInt32(record);
}

float readFloatRecord(const std::string& fileName, int recordLength, int record) {
    return RecordFile(fileName, recordLength).readFloat(record);
}

std::string readTextRecord(const std::string& fileName, int recordLength, int record) {
    return RecordFile(fileName, recordLength).readText(record);
}

void writeRecord(const std::string& fileName, int recordLength, int record,
                 const RecordValue& value) {
    writeRecords(fileName, recordLength, {{record, value}});
}

void writeRecords(const std::string& fileName, int recordLength, const RecordGroup& group) {
    RecordImage image(fileName);
    try {
        image.write(recordLength, group);
    } catch (const StoreError&) {
        // The records before the failing one stay written.
        if (image.changed() && image.replaceFile())
            syncProgramFolder();
        throw;
    }
    // No flush of the folder is needed when the file already held these bytes, as nothing was
    // renamed.
    if (image.replaceFile())
        syncProgramFolder();
}

bool sameRecordBytes(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    if (a.substr(0, common) != b.substr(0, common))
        return false;
    // The tail of the longer slice must be all zero: "AB" matches "AB" followed by two zeros, but
    // not "AB", a zero and "C". With equal lengths the tail is empty and passes.
    const std::string_view rest = a.size() > common ? a.substr(common) : b.substr(common);
    return std::all_of(rest.begin(), rest.end(), [](char c) { return c == '\0'; });
}

} // namespace store
