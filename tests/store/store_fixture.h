#pragma once

#include "support/crash_points.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// A fresh, empty program folder per test, and a fresh folder of this computer's
// own files (the journal) beside it.
class StoreTest : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path path(const std::string& name) const { return m_folder / name; }
    bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }
    Bytes readFile(const std::string& name) const;
    void writeFile(const std::string& name, const Bytes& bytes) const;
    // The same in the local folder, where the journal is.
    std::filesystem::path localFile(const std::string& name) const { return m_local / name; }
    Bytes readLocalFile(const std::string& name) const;
    void writeLocalFile(const std::string& name, const Bytes& bytes) const;

    std::filesystem::path m_folder;
    std::filesystem::path m_local;
};

// This computer's mark in the names of passing files, and one that stands for
// another computer's.
std::string ownMark();
std::string otherMark();

// The names in the folder, sorted.
std::vector<std::string> folderEntries(const std::filesystem::path& folder);

// Hand-made file images, built from the byte layout rather than from the store's
// own writer.
void put(Bytes& file, std::size_t offset, std::initializer_list<std::uint8_t> bytes);
void putText(Bytes& file, std::size_t offset, const std::string& ansi);
Bytes slice(const Bytes& file, std::size_t offset, std::size_t size);

// Runs `work` in a child process that ends at the store's change n (see
// crash_points.h).
using crash_points::endedAtChange;

// What a start does to the folder before anything reads it: an interrupted
// change of several files is finished or put back, unfinished saves go.
void prepareFolderAsAStartDoes();

// What can have a store file's name besides a file. `make` puts one at `at`;
// what a link leads to goes into `aside`, a folder of its own. `kind` is how a
// refused save names it.
struct SpecialFile {
    const char* name;
    const char* kind;
    std::function<void(const std::filesystem::path& at, const std::filesystem::path& aside)> make;
};
extern const std::vector<SpecialFile> kSpecialFiles;

// Runs `probe` in a child process that cannot read files whose permissions are
// taken away (a root test run would read them anyway) and returns what it yields.
// A probe that hangs is ended after ten seconds and yields "child failed".
std::string runUnprivileged(const std::function<std::string()>& probe);
