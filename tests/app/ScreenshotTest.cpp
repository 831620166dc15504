// The screenshot key: numbered pictures in the screenshot folder and the notice line.
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/graphics/codecs/PngCodec.h"
#include "platform/KeyCodes.h"
#include "tests/app/TestApp.h"
#include "tests/support/TestFiles.h"

namespace Fen {
namespace {

namespace fs = std::filesystem;

// Builds a key press; repeat marks an auto-repeat of a key that is held down.
InputEvent Key(int key, bool repeat = false) {
    InputEvent e;
    e.type = InputType::KeyDown;
    e.key = key;
    e.repeat = repeat;
    return e;
}

TEST(ScreenshotTest, F12WritesTheNextNumberAndShowsANotice) {
    TestApp app(60, true);
    const std::string dir = ::testing::TempDir() + "fen_screenshot_test/Fenwater";
    // Clears the folder so that numbering starts from 0001.
    fs::remove_all(dir);
    app.mScreenshotFolder = dir;
    app.mScreenshotPrefix = "fenwater";
    app.Initialise();
    app.RunUntil(100);

    app.HandleInput(Key(KEYCODE_F12));
    app.HandleInput(Key(KEYCODE_F12, true));  // a held key takes one picture
    EXPECT_TRUE(fs::exists(dir + "/fenwater-0001.png"));
    EXPECT_FALSE(fs::exists(dir + "/fenwater-0002.png"));
    EXPECT_EQ(app.NoticeText(), L"Screenshot saved: fenwater-0001.png");
    EXPECT_TRUE(app.IsNoticeShown());

    // The notice is drawn over the screen; the next picture does not show it.
    app.RunUntil(200);
    const uint32_t* bits = app.GetScreenImage()->GetBits();
    // On the 1024-pixel-wide screen, the pixels at column 512 of rows 40 and 700 differ only while
    // the notice is drawn near the top.
    EXPECT_NE(bits[40 * 1024 + 512], bits[700 * 1024 + 512]) << "no notice at the top";
    app.HandleInput(Key(KEYCODE_F12));
    // The same two pixels match in the second picture, so the saved image is taken without the
    // notice.
    std::string bytes = FenTest::ReadFile(dir + "/fenwater-0002.png");
    std::unique_ptr<MemoryImage> second =
        DecodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetBits()[40 * 1024 + 512], second->GetBits()[700 * 1024 + 512]);

    // By 3000 ms the notice is gone.
    app.RunUntil(3000);
    EXPECT_FALSE(app.IsNoticeShown());
}

TEST(ScreenshotTest, AFolderThatCannotBeMadeIsTold) {
    TestApp app(60, true);
    const std::string file = ::testing::TempDir() + "fen_screenshot_blocker";
    // A plain file sitting at the path the folder needs makes creating the folder fail.
    FenTest::WriteFile(file, "a file where the folder should be");
    app.mScreenshotFolder = file + "/Fenwater";
    app.Initialise();
    // TakeScreenshot returns false, and the notice tells the user the picture was not saved.
    EXPECT_FALSE(app.TakeScreenshot());
    EXPECT_EQ(app.NoticeText(), L"The screenshot could not be saved.");
}

} // namespace
} // namespace Fen
