#pragma once
// A fresh program folder per test (the working folder while the test runs) with helpers to
// put pictures, item kinds and level files into it, and a clean world afterwards: no data
// blocks and no animation resources left for the next test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "framework/files/ProcessLog.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/codecs/PngCodec.h"
#include "src/game/DataBlocks.h"
#include "src/resources/AnimResRegistry.h"
#include "tests/support/TestFiles.h"

namespace FenTest {

inline void WritePicture(const std::string& path, int w, int h, uint32_t argb) {
    Fen::MemoryImage image(w, h);
    image.Clear(argb);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(Fen::WritePng(image, path)) << path;
}

// Two item kinds: a garbage can and a living fish.
inline const char* kTwoBlocksXml = R"(<DataBlocks>
  <Dragable id="66127325-2C65-4532-AFDF-54717C56E988" guid="76A2E307-FC90-5E26-8BA6-1920F73B0759"
      name="soda_can" image="data\images\items\can" tag="can" score="30" type="garbage"
      slow_down="1" base_x_vel="16" base_amplitude="10">
    <Material name="aluminium" weight="0.015"/>
  </Dragable>
  <Dragable id="66127325-2C65-4532-AFDF-54717C56E988" guid="11027B49-7FE1-50BE-895B-AD92CBC959A3"
      name="perch" image="data\images\items\fish" tag="fish" score="20" type="living"
      slow_down="1" base_x_vel="45" base_amplitude="20">
    <Material name="organic" weight="0.8"/>
  </Dragable>
</DataBlocks>)";

class WorldTest : public ::testing::Test {
public:
    static void Clean() {
        Fen::DataBlocks::Instance().Clear();
        Fen::ReleaseAllAnimRes();
    }

protected:
    void SetUp() override {
        mFolder = ::testing::TempDir() + "world_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(mFolder);
        std::filesystem::create_directories(mFolder);
        mWorking = std::make_unique<WorkingFolder>(mFolder);
        Clean();
    }
    void TearDown() override {
        Clean();
        mWorking.reset();
    }
    // The two kinds of kTwoBlocksXml, loaded as the game loads them.
    void LoadTwoBlocks() {
        WriteFile("data/properties/DataBlocks.xml", kTwoBlocksXml);
        ASSERT_TRUE(Fen::LoadDataBlocks(Fen::DataBlocks::Instance()));
    }

    std::string mFolder;
    std::unique_ptr<WorkingFolder> mWorking;
};

// Standard error of a scope, for the log lines it wrote.
class LogCapture {
public:
    LogCapture() { ::testing::internal::CaptureStderr(); }
    std::string Text() {
        if (!mDone) mText = ::testing::internal::GetCapturedStderr(), mDone = true;
        return mText;
    }
    ~LogCapture() { Text(); }

private:
    bool mDone = false;
    std::string mText;
};

inline int CountOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

} // namespace FenTest
