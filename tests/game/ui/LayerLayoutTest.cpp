// Layered layouts: the layer list and its order, images, and game buttons made of two
// layers that hit only on visible pixels and fade their highlight.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/codecs/PngCodec.h"
#include "framework/widgets/WidgetManager.h"
#include "src/ui/LayerLayout.h"
#include "src/ui/TGameButton.h"

namespace fs = std::filesystem;

namespace Fen {
namespace {

// A w x h picture: a filled disc of `argb` on transparency (round button faces).
void WriteDisc(const fs::path& file, int w, int h, uint32_t argb) {
    MemoryImage img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double dx = x + 0.5 - w / 2.0, dy = y + 0.5 - h / 2.0;
            if (dx * dx + dy * dy <= (w / 2.0) * (w / 2.0)) img.SetPixel(x, y, argb);
        }
    img.BitsChanged();
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(WritePng(img, file.string()));
}

class LayerLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDir = fs::path(::testing::TempDir()) / "layer_layout_test" / "";
        fs::remove_all(mDir);
        fs::create_directories(mDir);
    }
    void TearDown() override { fs::remove_all(mDir); }
    std::string Folder() const { return mDir.string(); }
    fs::path mDir;
};

TEST_F(LayerLayoutTest, LayersAreSortedByDepthKeepingFileOrderForTies) {
    std::ofstream(mDir / "layers.ini") << "back = 0 0 0 0 0 0 0\n"
                                          "top = 5 6 0 0 0 0 1\n"
                                          "middle = 10 20 0 0 0 0 0\n"
                                          "short = 7 8\n"
                                          "[Other]\nignored = 1 1 0 0 0 0 9\n";
    LayerLayout layout(Folder(), false);
    std::vector<std::string> names;
    for (const auto& l : layout.Layers()) names.push_back(l->mName);
    EXPECT_EQ(names, (std::vector<std::string>{"back", "middle", "short", "top"}));
    LayoutLayer* s = layout.FindLayer("short");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->mX, 7);
    EXPECT_EQ(s->mY, 8);
    EXPECT_EQ(s->mDepth, 0);
    EXPECT_EQ(layout.FindLayer("Short"), nullptr);  // names are case-sensitive
    EXPECT_EQ(layout.FindLayer("ignored"), nullptr);
}

TEST_F(LayerLayoutTest, MissingFilesGiveAnEmptyLayoutOrLayersWithoutImages) {
    LayerLayout none(Folder() + "nothing/", true);
    EXPECT_TRUE(none.Layers().empty());
    std::ofstream(mDir / "layers.ini") << "ghost = 1 2 0 0 0 0 0\n";
    LayerLayout layout(Folder(), true);
    ASSERT_EQ(layout.Layers().size(), 1u);
    EXPECT_EQ(layout.Layers()[0]->GetImage(), nullptr);
    EXPECT_EQ(layout.LayerRect("ghost"), Rect(1, 2, 0, 0));
    MemoryImage screen(64, 64);
    Graphics g(&screen);
    layout.DrawLayers(g);  // a layer without image is skipped
}

// Records presses that reach the screen behind the buttons.
class Backdrop : public Widget {
public:
    void OnMousePress(int x, int y, int button, int clickCount) override {
        Widget::OnMousePress(x, y, button, clickCount);
        ++mPresses;
    }
    int mPresses = 0;
};

struct ButtonLog : GameButtonListener {
    void OnButtonReleased(int id, int) override { released.push_back(id); }
    void OnGameButtonHover(int id, bool entering) override { hovers.push_back(entering ? id : -id); }
    std::vector<int> released, hovers;
};

TEST_F(LayerLayoutTest, AGameButtonHitsOnlyItsVisiblePixels) {
    WriteDisc(mDir / "buttons/play/play_in.png", 40, 40, 0xFF3080C0);
    WriteDisc(mDir / "buttons/play/play_ac.png", 40, 40, 0xFFF0A040);
    std::ofstream(mDir / "layers.ini") << "buttons/play/play_in = 100 100 0 0 0 0 1\n"
                                          "buttons/play/play_ac = 100 100 0 0 0 0 2\n";
    LayerLayout layout(Folder(), true);
    ButtonLog log;
    TGameButton* button = MakeGameButton(&log, layout, 7, "buttons/play/play_in", "buttons/play/play_ac");
    EXPECT_EQ(button->mX, 100);
    EXPECT_EQ(button->mWidth, 40);
    EXPECT_FALSE(layout.FindLayer("buttons/play/play_in")->mVisible);

    WidgetManager wm(nullptr, 1024, 768);
    Backdrop back;
    back.SetBounds(0, 0, 1024, 768);
    wm.AddChild(&back);
    wm.AddChild(button);

    // The transparent corner lets the click through to the screen behind.
    wm.OnMousePress(101, 101, 1);
    wm.OnMouseRelease(101, 101, 1);
    EXPECT_EQ(back.mPresses, 1);
    EXPECT_TRUE(log.released.empty());

    // The middle presses the button.
    wm.OnMouseMove(120, 120);
    EXPECT_EQ(log.hovers, std::vector<int>{7});
    wm.OnMousePress(120, 120, 1);
    wm.OnMouseRelease(120, 120, 1);
    EXPECT_EQ(log.released, std::vector<int>{7});
    EXPECT_EQ(back.mPresses, 1);

    // A right click does nothing to a game button.
    wm.OnMousePress(120, 120, -1);
    wm.OnMouseRelease(120, 120, -1);
    EXPECT_EQ(log.released.size(), 1u);

    // Highlight: rises while hovered, falls from where it is after leaving.
    for (int i = 0; i < 30; ++i) wm.UpdateFrame();
    EXPECT_DOUBLE_EQ(button->mHighlight, 1.0);
    wm.OnMouseMove(500, 500);
    EXPECT_EQ(log.hovers, (std::vector<int>{7, -7}));
    for (int i = 0; i < 4; ++i) wm.UpdateFrame();
    EXPECT_NEAR(button->mHighlight, 0.8, 1e-9);

    wm.RemoveChild(button);
    wm.RemoveChild(&back);
    delete button;
}

TEST_F(LayerLayoutTest, GlowAddsAnAdditivePassOnlyWhenNotBlack) {
    WriteDisc(mDir / "b_in.png", 20, 20, 0xFF404040);
    std::ofstream(mDir / "layers.ini") << "b_in = 0 0 0 0 0 0 0\n";
    LayerLayout layout(Folder(), true);
    ButtonLog log;
    std::unique_ptr<TGameButton> button(MakeGameButton(&log, layout, 1, "b_in", "b_ac"));
    button->mHighlight = 0;
    auto centre = [&] {
        MemoryImage screen(20, 20);
        Graphics g(&screen);
        button->DrawSelf(g);
        return screen.GetPixel(10, 10);
    };
    EXPECT_EQ(centre(), 0xFF404040u);
    button->mGlowColour = Colour(0, 100, 0, 255);
    EXPECT_EQ(centre(), 0xFF405940u);  // the face tinted green, added once more
}

TEST_F(LayerLayoutTest, AButtonWithoutItsInactivePictureHasNone) {
    WriteDisc(mDir / "b_ac.png", 20, 20, 0xFFF0A040);
    std::ofstream(mDir / "layers.ini") << "b_ac = 5 5 0 0 0 0 0\n";
    LayerLayout layout(Folder(), true);
    ButtonLog log;
    std::unique_ptr<TGameButton> button(MakeGameButton(&log, layout, 1, "b_in", "b_ac"));
    EXPECT_EQ(button->mActiveImage, nullptr);
    EXPECT_EQ(button->mOverImage, nullptr);
    EXPECT_EQ(button->mNormalImage, nullptr);
    EXPECT_FALSE(layout.FindLayer("b_ac")->mVisible);
}


// A layout with pictures of its own for a language: in that language the layers listed in
// "de/layers.ini" come from there, at their own places; every other layer, and every layer
// in English, is the folder's own picture. A line naming no layer of the layout is skipped.
TEST_F(LayerLayoutTest, ALanguageTakesItsOwnPicturesAndTheEnglishOnesForTheRest) {
    std::ofstream(mDir / "layers.ini") << "heading = 10 20 0 0 0 0 0\n"
                                          "back = 0 0 0 0 0 0 1\n";
    WriteDisc(mDir / "heading.png", 8, 8, 0xFF0000FF);
    WriteDisc(mDir / "back.png", 8, 8, 0xFF00FF00);
    fs::create_directories(mDir / "de");
    std::ofstream(mDir / "de" / "layers.ini") << "heading = 6 20 0 0 0 0 0\n"
                                                 "gone = 1 1 0 0 0 0 0\n";
    WriteDisc(mDir / "de" / "heading.png", 16, 8, 0xFFFF0000);

    struct Case {
        const char* language;
        uint32_t heading;  // the centre pixel of the heading's picture
        Rect headingRect;
        const char* took;
    };
    const Case cases[] = {
        {"de", 0xFFFF0000, Rect(6, 20, 16, 8), "de"},
        {"en", 0xFF0000FF, Rect(10, 20, 8, 8), "en"},
        {"fr", 0xFF0000FF, Rect(10, 20, 8, 8), "en"},  // no pictures of its own
        {"", 0xFF0000FF, Rect(10, 20, 8, 8), "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        LayerLayout layout(Folder(), true, c.language);
        EXPECT_EQ(layout.Language(), c.took);
        LayoutLayer* heading = layout.FindLayer("heading");
        LayoutLayer* back = layout.FindLayer("back");
        ASSERT_TRUE(heading && heading->mImage && back && back->mImage);
        EXPECT_EQ(heading->GetRect(), c.headingRect);
        const MemoryImage& h = *heading->mImage;
        EXPECT_EQ(h.GetPixel(h.GetWidth() / 2, h.GetHeight() / 2), c.heading);
        EXPECT_EQ(back->mImage->GetPixel(4, 4), 0xFF00FF00u);  // no German form: English
        EXPECT_EQ(back->GetRect(), Rect(0, 0, 8, 8));
        EXPECT_EQ(layout.FindLayer("gone"), nullptr);
        EXPECT_EQ(layout.Layers().size(), 2u);
    }
}

} // namespace
} // namespace Fen
