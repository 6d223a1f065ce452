#include "store/program_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

// The fuzz target's own entry (fuzz/store_readers_fuzz.cpp): every reader on a
// store whose files all hold the input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// Every file of the corpus, real store files, through every reader of the store:
// the fuzz target's checks hold (a failed one stops the test), in an ordinary
// build too.
TEST(FuzzCorpus, EveryReaderReadsEveryFileOfTheCorpus) {
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(DEDERUV_FUZZ_CORPUS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(LLVMFuzzerTestOneInput(bytes.data(), bytes.size()), 0);
        ++replayed;
    }
    EXPECT_GE(replayed, 6);
    // The target leaves its own folders as the program and local folders.
    store::setProgramFolder(".");
    store::setLocalFolder({});
}
