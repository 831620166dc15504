// The mission mail: the level it leads to, its place in the middle of the screen, and
// its two buttons clicked where the player sees them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/codecs/PngCodec.h"
#include "framework/widgets/WidgetManager.h"
#include "src/ui/LayerLayout.h"
#include "src/map/MailDialog.h"

namespace fs = std::filesystem;

namespace Fen {
namespace {

TEST(MailDialogNameTest, TheLevelNameHasTwoDigitsAndABForBonusLevels) {
    EXPECT_EQ(MailDialog::LevelName(1, false), "Level01");
    EXPECT_EQ(MailDialog::LevelName(6, true), "Level06b");
    EXPECT_EQ(MailDialog::LevelName(24, false), "Level24");
    EXPECT_EQ(MailDialog::LevelName(12, true), "Level12b");
}

void WriteBox(const fs::path& file, int w, int h) {
    MemoryImage img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.SetPixel(x, y, 0xFF70A0C0);
    img.BitsChanged();
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(WritePng(img, file.string()));
}

class MailDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDir = fs::path(::testing::TempDir()) / "mail_dialog_test" / "";
        fs::remove_all(mDir);
        // As on the map: the mail lies at (300, 300), not in the middle of the screen.
        fs::create_directories(mDir);
        std::ofstream ini(mDir / "layers.ini");
        ini << "mail/back = 300 300 0 0 0 0 0\n"
               "mail/hi = 320 320 0 0 0 0 0\n"
               "mail/to = 320 340 0 0 0 0 0\n"
               "mail/play/play_in = 340 350 0 0 0 0 0\n"
               "mail/play/play_ac = 340 350 0 0 0 0 0\n"
               "mail/back/back_in = 310 350 0 0 0 0 0\n"
               "mail/back/back_ac = 310 350 0 0 0 0 0\n"
               "map/big_map/r/level_06b/level_06b_email = 310 310 0 0 0 0 0\n";
        WriteBox(mDir / "mail/back.png", 100, 80);
        for (const char* b : {"mail/play/play_in", "mail/play/play_ac", "mail/back/back_in",
                              "mail/back/back_ac"})
            WriteBox(mDir / (std::string(b) + ".png"), 20, 20);
    }
    void TearDown() override { fs::remove_all(mDir); }
    fs::path mDir;
};

TEST_F(MailDialogTest, SitsInTheMiddleAndItsButtonsWorkWhereTheyAreSeen) {
    LayerLayout layout(mDir.string(), true);
    auto* mail = new MailDialog(nullptr, layout, "map/big_map/r/level_06b/level_06b_email", 6, true);
    std::vector<std::string> played;
    mail->mPlayAction = [&](const std::string& level) { played.push_back(level); };

    WidgetManager wm(nullptr, 1024, 768);
    wm.AddChild(mail);
    // The background is centred: (1024 - 100) / 2, (768 - 80) / 2.
    EXPECT_EQ(mail->ScreenPos().mX + 300, 462);
    EXPECT_EQ(mail->ScreenPos().mY + 300, 344);
    EXPECT_TRUE(mail->HitsPixel(350, 340));
    EXPECT_FALSE(mail->HitsPixel(100, 100));  // the dialog's corner is not part of it

    // Play at its place inside the centred mail: 462 + 40, 344 + 50.
    wm.OnMouseMove(512, 404);
    wm.OnMousePress(512, 404, 1);
    wm.OnMouseRelease(512, 404, 1);
    EXPECT_EQ(played, std::vector<std::string>{"Level06b"});
    EXPECT_EQ(mail->mParent, &wm);  // taking the job leaves the mail to the next screen

    // Back puts the mail away.
    wm.OnMouseMove(482, 404);
    wm.OnMousePress(482, 404, 1);
    wm.OnMouseRelease(482, 404, 1);
    EXPECT_EQ(mail->mParent, nullptr);
    EXPECT_EQ(played.size(), 1u);
    delete mail;
}

} // namespace
} // namespace Fen
