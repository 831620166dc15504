// The game runs from main.pak alone exactly as from the loose data folder.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "tests/end_to_end/GameRunSupport.h"
#include "framework/graphics/ImageLoader.h"
#include "framework/graphics/MemoryImage.h"

namespace fs = std::filesystem;

namespace {

TEST(ArchiveRunTest, TheArchiveAloneShowsWhatTheLooseFilesShow) {
    fs::path bin(FEN_BIN_DIR);
    ASSERT_TRUE(fs::exists(bin / "main.pak")) << "main.pak was not built";
    fs::path scratch = fs::path(::testing::TempDir()) / "archive_run";
    // Clearing the folder first means screenshots, logs and user folders left by an earlier run
    // cannot be read as this run's.
    fs::remove_all(scratch);
    fs::path packed = scratch / "packed";
    fs::create_directories(packed);
    // The program and its archive, and no data folder.
    fs::copy_file(bin / "fenwater", packed / "fenwater");
    fs::copy_file(bin / "main.pak", packed / "main.pak");
    // The packed folder has only the program and main.pak, so every file the packed run loads must
    // come from the archive.
    ASSERT_FALSE(fs::exists(packed / "data"));

    int looseCode = -1, packedCode = -1;
    // Both runs share the seed and the quit time, so their last frames should match. Each run gets
    // its own user folder and screenshot, so neither reads what the other wrote. The output is
    // returned for failure messages, and the exit status is written through `code`.
    auto run = [&](const fs::path& folder, const char* user, const char* shot, int& code) {
        FenTest::GameRun r = FenTest::RunGame("FEN_SEED=7 FEN_QUIT_AFTER_MS=1500 FEN_USER_DIR='" +
                                                  (scratch / user).string() + "' FEN_SHOT='" +
                                                  (scratch / shot).string() + "'",
                                              "", folder);
        code = r.exitCode;
        return r.output;
    };
    // The loose run starts in the build folder itself, where the data folder sits beside the
    // program.
    std::string looseOut = run(bin, "user_loose", "loose.png", looseCode);
    std::string packedOut = run(packed, "user_packed", "packed.png", packedCode);
    ASSERT_EQ(looseCode, 0) << looseOut;
    ASSERT_EQ(packedCode, 0) << packedOut;

    std::unique_ptr<Fen::MemoryImage> a(Fen::LoadImageFile((scratch / "loose.png").string(), false));
    std::unique_ptr<Fen::MemoryImage> b(Fen::LoadImageFile((scratch / "packed.png").string(), false));
    ASSERT_TRUE(a && b);
    int differing = 0;
    // Every pixel is compared, not a sample, so a single differing pixel fails the test.
    for (int y = 0; y < a->GetHeight(); ++y)
        for (int x = 0; x < a->GetWidth(); ++x) differing += a->GetPixel(x, y) != b->GetPixel(x, y);
    EXPECT_EQ(differing, 0);

    // Nothing went missing in the packed run.
    std::string log = FenTest::ReadAll(scratch / "user_packed" / "log.html");
    EXPECT_NE(log.find("System information"), std::string::npos);
    for (const char* bad : {"Can't load", "not found", "Failed to load", "???"})
        EXPECT_EQ(log.find(bad), std::string::npos) << bad;
    // A failed ASSERT above returns before this line, which leaves the scratch folder in place for
    // inspection.
    fs::remove_all(scratch);
}

} // namespace
