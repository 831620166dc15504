// The achievement screen on a small generated layout: the rows and their marks, what is
// drawn where as the list scrolls, the arrows and the slider, leaving; and the map's
// achievements button, which pulses while the record has news.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/codecs/PngCodec.h"
#include "platform/KeyCodes.h"
#include "src/achievements/AchievementScreen.h"
#include "src/map/MapBoard.h"
#include "src/progress/Progress.h"
#include "src/ui/ListSlider.h"
#include "src/ui/ScreenFlow.h"
#include "tests/support/ProfileTestFolder.h"

namespace fs = std::filesystem;

namespace Fen {
namespace {

// Notes where the screens lead; everything else does nothing.
class NotingScreens : public ScreenFlow {
public:
    void ShowBoard(BaseBoard*) override {}
    void ShowTitle() override {}
    void ShowIntroOrMenu() override {}
    void ShowMainMenu() override {}
    void ShowMap() override { ++mMaps; }
    void ShowProfiles() override {}
    void ShowExit() override {}
    void ShowLevel(const std::string&, const Equipment&) override {}
    void ShowShop(const std::string&) override {}
    void ShowCleandex(std::function<void()>) override {}
    void ShowAchievements() override {}
    void ShowMovie(const std::string&) override {}
    void OpenOverlay(BaseBoard*) override {}
    void CloseOverlay(BaseBoard*) override {}
    void ShowOptions() override {}
    void CloseOptions() override {}
    void ShowAbout(bool, std::function<void()>) override {}
    void CloseAbout() override {}
    void AddLoadStep() override {}
    double LoadProgress() const override { return 0; }
    void LoadingScreenFinished(LoadingScreen*) override {}

    int mMaps = 0;
};

constexpr uint32_t kBackground = 0xFF808080;
constexpr uint32_t kLineNew = 0xFFFF0000;
constexpr uint32_t kLineSeen = 0xFF0000FF;
constexpr uint32_t kComplete = 0xFF00FF00;
// The picture of screen position n is coloured (n x 8, n x 8, 0).
uint32_t PictureColour(int position) { return 0xFF000000u | uint32_t(position * 8) << 16 | uint32_t(position * 8) << 8; }

// The list: row backgrounds of 200 x 20 from (20, 20), so rows are 25 pixels apart and
// the 11 visible rows end at y = 295; pictures at (30, 22), the earned mark at (190, 22).
constexpr int kListX = 20, kListY = 20, kRow = 25;

class AchievementScreenTest : public FenTest::ProfileFolderTest {
protected:
    void SetUp() override {
        ProfileFolderTest::SetUp();
        mLayoutDir = fs::path(mRoot) / "achievements" / "";
        Layer("background", 0, 0, 300, 400, kBackground);
        for (const char* button : {"buttons/back/back", "scroll/arrow_up", "scroll/arrow_down"}) {
            const int y = std::string(button) == "buttons/back/back" ? 370 : button[13] == 'u' ? 0 : 350;
            Layer(std::string(button) + "_in", 240, y, 40, 18, 0xFF202020);
            Layer(std::string(button) + "_ac", 240, y, 40, 18, 0xFF404040);
        }
        Layer("scroll/scrollline", 265, 45, 10, 300, 0xFF303030);
        Layer("scroll/scroll", 262, 45, 16, 20, 0xFFE0E0E0);
        Layer("line_ac", kListX, kListY, 200, 20, kLineNew);
        Layer("line_in", kListX, kListY, 200, 20, kLineSeen);
        Layer("complete", 190, 22, 20, 16, kComplete);
        for (int p = 1; p <= 25; ++p)
            if (p != 10) Layer("achive/" + std::to_string(p), 30, 22, 100, 16, PictureColour(p));
        mPrevious = theScreens;
        theScreens = &mScreens;
    }
    void TearDown() override {
        theScreens = mPrevious;
        ProfileFolderTest::TearDown();
    }

    void Layer(const std::string& name, int x, int y, int w, int h, uint32_t argb) {
        fs::create_directories(mLayoutDir);
        std::ofstream(mLayoutDir / "layers.ini", std::ios::app) << name << " = " << x << " " << y << " 0 0 0 0 0\n";
        MemoryImage img(w, h);
        for (int py = 0; py < h; ++py)
            for (int px = 0; px < w; ++px) img.SetPixel(px, py, argb);
        img.BitsChanged();
        fs::path file = mLayoutDir / (name + ".png");
        fs::create_directories(file.parent_path());
        ASSERT_TRUE(WritePng(img, file.string()));
    }

    // The player with `achievements` (the body of the section) as the current profile.
    void Start(const std::string& achievements) {
        WriteProfile("profile0.prf", L"Anna", "[Achievements]\r\n" + achievements);
        mProfiles = Open();
        mProgress = std::make_unique<Progress>(mProfiles.get());
        mProgress->Reload();
    }

    std::unique_ptr<AchievementScreen> OpenScreen() {
        auto screen = std::make_unique<AchievementScreen>(mProgress.get(), mLayoutDir.string());
        screen->ResLoaded();
        return screen;
    }

    Achievements& Record() { return mProgress->Player().GetAchievements(); }

    // The screen as drawn, 300 x 400.
    static MemoryImage Draw(AchievementScreen& screen) {
        MemoryImage image(300, 400);
        Graphics g(&image);
        screen.DrawSelf(g);
        return image;
    }

    fs::path mLayoutDir;
    std::unique_ptr<Profiles> mProfiles;
    std::unique_ptr<Progress> mProgress;
    NotingScreens mScreens;
    ScreenFlow* mPrevious = nullptr;
};

TEST_F(AchievementScreenTest, RowsInScreenOrderNewOnesHighlightedOnlyOnce) {
    Start("mIsHaveNewAchievements=1\r\nmFridgeKing_have=1\r\nmFridgeKing_added=1\r\nmSharpShooter_have=1\r\n");
    ASSERT_TRUE(Record().HasNew());
    auto screen = OpenScreen();
    EXPECT_FALSE(Record().HasNew());  // opening clears the news

    const auto& rows = screen->Rows();
    ASSERT_EQ(rows.size(), 24u);
    std::vector<int> positions;
    for (const auto& row : rows) {
        positions.push_back(row.mPosition);
        EXPECT_NE(row.mPicture, nullptr) << row.mPosition;
        EXPECT_EQ(row.mNew, row.mId == Achievements::FridgeKing) << row.mPosition;
        EXPECT_EQ(row.mEarned, row.mId == Achievements::FridgeKing || row.mId == Achievements::SharpShooter)
            << row.mPosition;
    }
    std::vector<int> expected;
    for (int p = 1; p <= 25; ++p)
        if (p != 10) expected.push_back(p);
    EXPECT_EQ(positions, expected);
    EXPECT_EQ(rows[4].mId, Achievements::FridgeKing);
    EXPECT_FALSE(Record().IsNew(Achievements::FridgeKing));  // shown, so no longer new

    // What was seen is in the profile file already: a new start shows nothing new.
    auto profiles = Open();
    Progress later(profiles.get());
    later.Reload();
    EXPECT_FALSE(later.Player().GetAchievements().HasNew());
    EXPECT_TRUE(later.Player().GetAchievements().IsEarned(Achievements::FridgeKing));
    EXPECT_FALSE(later.Player().GetAchievements().IsNew(Achievements::FridgeKing));
    auto again = OpenScreen();
    EXPECT_FALSE(again->Rows()[4].mNew);
}

TEST_F(AchievementScreenTest, ElevenRowsDrawnInTheListAndScrolledByWholeRows) {
    Start("mFridgeKing_have=1\r\nmFridgeKing_added=1\r\nmSharpShooter_have=1\r\nmEcoMarshal_have=1\r\n");
    auto screen = OpenScreen();
    EXPECT_EQ(screen->RowHeight(), kRow);
    EXPECT_EQ(screen->ListRect(), Rect(kListX, kListY, 200, 11 * kRow));

    // Slot k of the list shows row first + k: its background, picture and mark.
    auto expectSlots = [&](int first) {
        MemoryImage image = Draw(*screen);
        for (int k = 0; k < 11; ++k) {
            const auto& row = screen->Rows()[first + k];
            const int top = kListY + k * kRow;
            EXPECT_EQ(image.GetPixel(25, top + 1), row.mNew ? kLineNew : kLineSeen) << first << "+" << k;
            EXPECT_EQ(image.GetPixel(35, top + 5), PictureColour(row.mPosition)) << first << "+" << k;
            EXPECT_EQ(image.GetPixel(195, top + 5), row.mEarned ? kComplete : (row.mNew ? kLineNew : kLineSeen))
                << first << "+" << k;
            EXPECT_EQ(image.GetPixel(25, top + 22), kBackground) << "the gap under slot " << k;
        }
        EXPECT_EQ(image.GetPixel(35, kListY + 11 * kRow + 5), kBackground) << "nothing below the list";
        EXPECT_EQ(image.GetPixel(35, kListY - 3), kBackground) << "nothing above the list";
    };
    expectSlots(0);
    EXPECT_EQ(screen->Rows()[4].mPosition, 5);

    screen->OnButtonReleased(AchievementScreen::ID_DOWN, 1);
    EXPECT_EQ(screen->ScrollOffset(), kRow);
    expectSlots(1);
    for (int i = 0; i < 20; ++i) screen->OnButtonReleased(AchievementScreen::ID_DOWN, 1);
    EXPECT_EQ(screen->ScrollOffset(), 13 * kRow);
    EXPECT_EQ(screen->MaxOffset(), 13 * kRow);
    EXPECT_DOUBLE_EQ(screen->SliderValue(), 1.0);
    expectSlots(13);  // the last row, EcoMarshal at position 25, in the last slot
    EXPECT_EQ(screen->Rows()[23].mId, Achievements::EcoMarshal);
}

TEST_F(AchievementScreenTest, ArrowsAndSliderMoveTogether) {
    Start("");
    auto screen = OpenScreen();
    ASSERT_NE(screen->Slider(), nullptr);

    // The slider's value picks whole rows, rounding down, at most 13.
    struct Case {
        double mValue;
        int mRows;
    };
    for (const Case& c : {Case{0.0, 0}, Case{0.0769, 0}, Case{0.077, 1}, Case{0.5, 6}, Case{0.99, 12}, Case{1.0, 13}}) {
        screen->OnSliderChanged(AchievementScreen::ID_SLIDER, c.mValue);
        EXPECT_EQ(screen->ScrollOffset(), c.mRows * kRow) << c.mValue;
    }

    // The arrows move one row within the list and put the slider where the list is.
    screen->OnSliderChanged(AchievementScreen::ID_SLIDER, 0.5);
    screen->OnButtonReleased(AchievementScreen::ID_UP, 1);
    EXPECT_EQ(screen->ScrollOffset(), 5 * kRow);
    EXPECT_DOUBLE_EQ(screen->SliderValue(), 5.0 / 13);
    for (int i = 0; i < 7; ++i) screen->OnButtonReleased(AchievementScreen::ID_UP, 1);
    EXPECT_EQ(screen->ScrollOffset(), 0);
    EXPECT_DOUBLE_EQ(screen->SliderValue(), 0.0);
    // So does the wheel, a row per notch (towards the player: down).
    screen->OnMouseWheel(-1);
    EXPECT_EQ(screen->ScrollOffset(), kRow);
    screen->OnMouseWheel(1);
    screen->OnMouseWheel(1);
    EXPECT_EQ(screen->ScrollOffset(), 0);

    // A press low on the track takes the thumb there: the list follows to its end.
    ListSlider& slider = *screen->Slider();
    EXPECT_EQ(slider.ThumbRect().mY, 0);
    slider.OnMousePress(slider.mWidth / 2, slider.mHeight - 1, 0, 1);
    EXPECT_DOUBLE_EQ(slider.GetValue(), 1.0);
    EXPECT_EQ(screen->ScrollOffset(), 13 * kRow);
    EXPECT_EQ(slider.ThumbRect().mY + slider.ThumbRect().mHeight, slider.mHeight);
    // Dragged back up by its middle.
    slider.OnMouseDrag(slider.mWidth / 2, 10);
    slider.OnMouseRelease(slider.mWidth / 2, 10, 0, 1);
    EXPECT_DOUBLE_EQ(slider.GetValue(), 0.0);
    EXPECT_EQ(screen->ScrollOffset(), 0);
}

TEST_F(AchievementScreenTest, BackAndEscapeLeadToTheMap) {
    Start("");
    auto screen = OpenScreen();
    ASSERT_NE(screen->GetButton(AchievementScreen::ID_BACK), nullptr);
    ASSERT_NE(screen->GetButton(AchievementScreen::ID_UP), nullptr);
    ASSERT_NE(screen->GetButton(AchievementScreen::ID_DOWN), nullptr);
    screen->OnButtonReleased(AchievementScreen::ID_BACK, 1);
    EXPECT_EQ(mScreens.mMaps, 1);
    screen->OnKeyPress(KEYCODE_ESCAPE);
    EXPECT_EQ(mScreens.mMaps, 2);
}

TEST_F(AchievementScreenTest, TheMapsButtonPulsesWhileThereIsNews) {
    mLayoutDir = fs::path(mRoot) / "navigation_map" / "";  // the map's layout from here on
    for (const char* name : {"buttons/achiv/achiv", "buttons/clean-dex/clean-dex"}) {
        Layer(std::string(name) + "_in", 10, 10, 30, 30, 0xFF202020);
        Layer(std::string(name) + "_ac", 10, 10, 30, 30, 0xFF404040);
    }
    theScreens = nullptr;  // no tip page over the map
    for (bool news : {true, false}) {
        Start(news ? "mIsHaveNewAchievements=1\r\nmGoodStart_have=1\r\nmGoodStart_added=1\r\n" : "mGoodStart_have=1\r\n");
        MapBoard board(mProgress.get(), mLayoutDir.string());
        board.LoadResources();
        board.ResLoaded();
        TGameButton* button = board.GetButton(MapBoard::ID_ACHIEVEMENTS);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->mGlowColour != Colour(0, 0, 0, 255), news) << news;
        EXPECT_EQ(button->mNormalImage == button->mActiveImage, news) << news;
    }
}

} // namespace
} // namespace Fen
