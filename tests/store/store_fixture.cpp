/*
 * Gives each store test its own pair of temporary folders and the tools to fill and inspect them.
 * SetUp makes the folders and points the store at them, and TearDown removes them. Around that
 * stand helpers that build file images byte by byte, a table of things that can stand in a file's
 * place, and a runner that executes a probe in a child process without root's rights.
 */
#include "store_fixture.h"

#include "store/computer_mark.h"
#include "store/program_folder.h"
#include "store/replace_file.h"
#include "store/store_change.h"
#include "store/store_error.h"
#include "store/unfinished_saves.h"
#include "support/crash_points.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::filesystem::path freshFolder(const char* pattern) {
    std::string path = (std::filesystem::temp_directory_path() / pattern).string();
    // mkdtemp writes the final name over the X's, so it needs a string it can change. On failure
    // the path is empty, which SetUp checks.
    if (::mkdtemp(path.data()) == nullptr)
        return {};
    return path;
}

} // namespace

void StoreTest::SetUp() {
    m_folder = freshFolder("dederuv-store-XXXXXX");
    m_local = freshFolder("dederuv-local-XXXXXX");
    // Checked before the store is told of the folders, so it never gets an empty path.
    ASSERT_FALSE(m_folder.empty());
    ASSERT_FALSE(m_local.empty());
    store::setProgramFolder(m_folder.string());
    store::setLocalFolder(m_local.string());
}

void StoreTest::TearDown() {
    for (const auto& folder : {m_folder, m_local}) {
        std::error_code ignored;
        // A test may have taken the folder's permissions away, and its entries can't be removed
        // without them. The error_code overloads keep a failed cleanup from throwing.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(folder, ignored);
    }
}

namespace {

Bytes bytesAt(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that can't be opened gives no bytes, just like an empty one; a test that has to tell
    // them apart uses exists.
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void writeAt(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

} // namespace

Bytes StoreTest::readFile(const std::string& name) const {
    return bytesAt(path(name));
}

void StoreTest::writeFile(const std::string& name, const Bytes& bytes) const {
    writeAt(path(name), bytes);
}

Bytes StoreTest::readLocalFile(const std::string& name) const {
    return bytesAt(localFile(name));
}

void StoreTest::writeLocalFile(const std::string& name, const Bytes& bytes) const {
    writeAt(localFile(name), bytes);
}

std::string ownMark() {
    return store::computerMark();
}

std::string otherMark() {
    // The prefix makes it differ from this computer's mark whatever that is.
    return "not-" + store::computerMark();
}

void put(Bytes& file, std::size_t offset, std::initializer_list<std::uint8_t> bytes) {
    // Grows the image but never shrinks it, and fills the gap with zeros: two bytes put at offset
    // 4 of an empty image make it six bytes long.
    if (file.size() < offset + bytes.size())
        file.resize(offset + bytes.size());
    std::copy(bytes.begin(), bytes.end(), file.begin() + long(offset));
}

void putText(Bytes& file, std::size_t offset, const std::string& ansi) {
    const auto n = ansi.size();
    // The length goes first, as two bytes with the low one in front, so "a0" becomes 02 00 61 30.
    // Texts have to stay below 65536 bytes.
    put(file, offset, {std::uint8_t(n & 0xFF), std::uint8_t(n >> 8)});
    file.resize(std::max(file.size(), offset + 2 + n));
    std::copy(ansi.begin(), ansi.end(), file.begin() + long(offset + 2));
}

Bytes slice(const Bytes& file, std::size_t offset, std::size_t size) {
    if (offset >= file.size())
        return {};
    // Cut off at the end of the file: 5 bytes asked for at offset 8 of a 10-byte file give 2.
    const auto end = std::min(file.size(), offset + size);
    return Bytes(file.begin() + long(offset), file.begin() + long(end));
}

const std::vector<SpecialFile> kSpecialFiles = {
    {"folder", "a folder",
     [](const std::filesystem::path& at, const std::filesystem::path&) {
         std::filesystem::create_directory(at);
     }},
    {"FIFO", "a FIFO",
     [](const std::filesystem::path& at, const std::filesystem::path&) {
         ASSERT_EQ(::mkfifo(at.c_str(), 0666), 0);
     }},
    {"link to the null device", "a symbolic link",
     [](const std::filesystem::path& at, const std::filesystem::path&) {
         std::filesystem::create_symlink("/dev/null", at);
     }},
    {"link that leads nowhere", "a symbolic link",
     [](const std::filesystem::path& at, const std::filesystem::path& aside) {
         // Nothing is created in `aside`, which is what leaves the link without a target.
         std::filesystem::create_symlink(aside / at.filename(), at);
     }},
    {"link to a FIFO", "a symbolic link",
     [](const std::filesystem::path& at, const std::filesystem::path& aside) {
         const std::filesystem::path fifo = aside / at.filename();
         ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
         std::filesystem::create_symlink(fifo, at);
     }},
};

std::string runUnprivileged(const std::function<std::string()>& probe) {
    int fds[2];
    if (::pipe(fds) != 0)
        return "pipe failed";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        ::alarm(10);
        // The group has to go first, because a process that has given up root can no longer change
        // it.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(2);
        const std::string result = probe();
        const auto written = ::write(fds[1], result.data(), result.size());
        ::_exit(written == ssize_t(result.size()) ? 0 : 3);
    }
    ::close(fds[1]);
    std::string result;
    char buffer[256];
    ssize_t got;
    // Reads to the end before waiting: a child blocked on a full pipe would never exit. The end
    // comes once the child's write end closes, as the parent has closed its own.
    while ((got = ::read(fds[0], buffer, sizeof buffer)) > 0)
        result.append(buffer, std::size_t(got));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by the alarm's signal has not exited normally, so it lands here along with the
    // nonzero exit codes.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "child failed";
    return result;
}

void prepareFolderAsAStartDoes() {
    store::FinishInterruptedChange();
    store::RemoveUnfinishedSaves();
}

std::vector<std::string> folderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no set order, so the names are sorted to be comparable.
    std::sort(names.begin(), names.end());
    return names;
}
