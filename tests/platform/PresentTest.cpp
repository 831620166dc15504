// Presenting only what changed: the rectangles the frame comparison reports cover every
// changed pixel, and the window's texture updated through them shows what a full upload of
// the frame would show.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/FrameDiff.h"
#include "platform/Window.h"

using namespace Fen;

namespace {

struct Frame {
    int w, h, stride;
    std::vector<uint32_t> px;
    Frame(int width, int height, int pad = 0) : w(width), h(height), stride(width + pad),
        px(size_t(stride) * height, 0xFF102030u) {}
    uint32_t& at(int x, int y) { return px[size_t(y) * stride + x]; }
    void Fill(int x, int y, int rw, int rh, uint32_t c) {
        for (int j = y; j < y + rh; ++j)
            for (int i = x; i < x + rw; ++i) at(i, j) = c;
    }
};

// The changes a frame goes through, one per step.
enum class Change { None, Pixel, Corners, Box, TwoBoxes, Row, Column, Everything, Random, SeeThrough };

void Apply(Change c, Frame& f, std::mt19937& rng, uint32_t colour) {
    auto pick = [&](int n) { return int(rng() % uint32_t(n)); };
    switch (c) {
    case Change::None: break;
    case Change::Pixel: f.at(pick(f.w), pick(f.h)) = colour; break;
    case Change::Corners:
        f.at(0, 0) = colour;
        f.at(f.w - 1, 0) = colour;
        f.at(0, f.h - 1) = colour;
        f.at(f.w - 1, f.h - 1) = colour;
        break;
    case Change::Box: {
        const int x = pick(f.w - 1), y = pick(f.h - 1);
        f.Fill(x, y, 1 + pick(f.w - x), 1 + pick(f.h - y), colour);
        break;
    }
    case Change::TwoBoxes:  // far apart: reported apart, not as one box over the screen
        f.Fill(1, 1, 5, 5, colour);
        f.Fill(f.w - 7, f.h - 7, 5, 5, colour);
        break;
    case Change::Row: f.Fill(0, pick(f.h), f.w, 1, colour); break;
    case Change::Column: f.Fill(pick(f.w), 0, 1, f.h, colour); break;
    case Change::Everything: f.Fill(0, 0, f.w, f.h, colour); break;
    case Change::Random:
        for (int n = 0; n < 40; ++n) f.at(pick(f.w), pick(f.h)) = uint32_t(rng()) | 0xFF000000u;
        break;
    case Change::SeeThrough:  // half and fully transparent pixels, as an unpainted screen has
        f.Fill(2, 3, 9, 4, 0x80FF8040u);
        f.Fill(20, 5, 3, 3, 0x00FFFFFFu);
        break;
    }
}

const Change kSteps[] = {Change::None, Change::Pixel, Change::Corners, Change::Box,
                         Change::None, Change::TwoBoxes, Change::Row, Change::Column,
                         Change::Box, Change::Everything, Change::None, Change::Random,
                         Change::Pixel, Change::Box, Change::Random, Change::Corners,
                         Change::SeeThrough, Change::None, Change::Box};

// A pixel as the window shows it: over black, so see-through pixels come out darker.
uint32_t OverBlack(uint32_t p) {
    const uint32_t a = p >> 24;
    uint32_t out = 0xFF000000u;
    for (int shift : {16, 8, 0}) out |= ((((p >> shift) & 0xFF) * a + 127) / 255) << shift;
    return out;
}

// Equal but for a rounding step per channel.
bool SameShown(const std::vector<uint32_t>& seen, const std::vector<uint32_t>& frame) {
    if (seen.size() != frame.size()) return false;
    for (size_t i = 0; i < seen.size(); ++i) {
        const uint32_t want = OverBlack(frame[i]);
        for (int shift : {24, 16, 8, 0}) {
            const int d = int((seen[i] >> shift) & 0xFF) - int((want >> shift) & 0xFF);
            if (d < -1 || d > 1) return false;
        }
    }
    return true;
}

} // namespace

// Applying the reported rectangles of each new frame onto the old one gives the new frame;
// the rectangles stay inside the frame, do not overlap, and are empty exactly when nothing
// changed. Odd sizes and a padded stride catch off-by-one rows, columns and bands.
TEST(FrameDiffTest, RectanglesCarryEveryChange) {
    struct Size { int w, h, pad; };
    for (const Size size : {Size{37, 29, 0}, Size{64, 48, 3}, Size{130, 70, 0}}) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        std::mt19937 rng(7);
        Frame frame(size.w, size.h, size.pad);
        FrameDiff diff;
        ASSERT_EQ(diff.Update(frame.px.data(), frame.w, frame.h, frame.stride).size(), 1u);
        EXPECT_EQ(diff.Changed()[0].width, frame.w);
        EXPECT_EQ(diff.Changed()[0].height, frame.h);
        Frame shown = frame;
        uint32_t colour = 0xFF000001u;
        for (int round = 0; round < 3; ++round)
            for (Change step : kSteps) {
                const Frame before = frame;
                Apply(step, frame, rng, colour += 0x010203u);
                const auto& rects = diff.Update(frame.px.data(), frame.w, frame.h, frame.stride);
                EXPECT_EQ(rects.empty(), frame.px == before.px) << int(step);
                // Small frames are uploaded in one piece anyway; a large one is not.
                if (step == Change::TwoBoxes && frame.w * frame.h > 8192) {
                    EXPECT_GE(rects.size(), 2u);
                }
                std::vector<int> cover(size_t(frame.w) * frame.h, 0);
                for (const WindowRect& r : rects) {
                    ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 &&
                                r.x + r.width <= frame.w && r.y + r.height <= frame.h);
                    for (int y = r.y; y < r.y + r.height; ++y)
                        for (int x = r.x; x < r.x + r.width; ++x) {
                            ++cover[size_t(y) * frame.w + x];
                            shown.at(x, y) = frame.at(x, y);
                        }
                }
                for (int c : cover) ASSERT_LE(c, 1) << "overlapping rectangles";
                ASSERT_EQ(shown.px, frame.px) << "a change outside the rectangles, step " << int(step);
            }
    }
}

// Told where the frame changed, the comparison looks there alone and reports the same
// rectangles as a comparison of everything; rows outside the hint are not looked at (a
// change there is reported by the next comparison of everything).
TEST(FrameDiffTest, HintedRowsAloneAreCompared) {
    Frame frame(130, 70);
    FrameDiff hinted, full;
    hinted.Update(frame.px.data(), frame.w, frame.h, frame.stride);
    full.Update(frame.px.data(), frame.w, frame.h, frame.stride);
    struct Case { WindowRect change; std::vector<WindowRect> hint; };
    const Case cases[] = {
        {{10, 10, 5, 5}, {{10, 10, 5, 5}}},
        {{10, 10, 5, 5}, {{0, 8, 130, 20}, {50, 60, 5, 5}}},    // a wider hint
        {{100, 30, 20, 30}, {{0, 0, 1, 1}, {90, 25, 40, 40}}},  // across bands
        {{0, 69, 130, 1}, {{0, 69, 130, 1}}},                   // the last row
    };
    uint32_t colour = 0xFF000100u;
    for (const Case& c : cases) {
        frame.Fill(c.change.x, c.change.y, c.change.width, c.change.height, colour += 0x030201u);
        const std::vector<WindowRect> a = hinted.Update(frame.px.data(), frame.w, frame.h, frame.stride, &c.hint);
        const std::vector<WindowRect> b = full.Update(frame.px.data(), frame.w, frame.h, frame.stride);
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i)
            EXPECT_TRUE(a[i].x == b[i].x && a[i].y == b[i].y && a[i].width == b[i].width &&
                        a[i].height == b[i].height);
    }
    // A change outside the hint: not seen now, seen by the next full comparison.
    frame.Fill(3, 50, 2, 2, 0xFFFFFFFFu);
    const std::vector<WindowRect> elsewhere{{0, 0, 130, 10}};
    EXPECT_TRUE(hinted.Update(frame.px.data(), frame.w, frame.h, frame.stride, &elsewhere).empty());
    const auto& later = hinted.Update(frame.px.data(), frame.w, frame.h, frame.stride);
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0].y, 50);
}

TEST(FrameDiffTest, WholeFrameAfterResetOrNewSize) {
    Frame a(40, 20);
    FrameDiff diff;
    diff.Update(a.px.data(), a.w, a.h, a.stride);
    EXPECT_TRUE(diff.Update(a.px.data(), a.w, a.h, a.stride).empty());
    diff.Reset();
    auto rects = diff.Update(a.px.data(), a.w, a.h, a.stride);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].width * rects[0].height, 40 * 20);
    Frame b(20, 40);
    rects = diff.Update(b.px.data(), b.w, b.h, b.stride);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].width * rects[0].height, 20 * 40);
}

// The real window (the dummy display) of 96 x 64, through a renderer and on the window's
// own surface.
class PresentTest : public ::testing::TestWithParam<WindowSettings::Present> {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(PlatformInit(true, error)) << error;
        mWindow = CreatePlatformWindow();
        WindowSettings settings;
        settings.width = 96;
        settings.height = 64;
        settings.present = GetParam();
        ASSERT_TRUE(mWindow->Create(settings, error)) << error;
    }
    void TearDown() override {
        mWindow.reset();
        PlatformShutdown();
    }
    std::unique_ptr<Window> mWindow;
};

INSTANTIATE_TEST_SUITE_P(Paths, PresentTest,
                         ::testing::Values(WindowSettings::Present::Renderer,
                                           WindowSettings::Present::Surface),
                         [](const auto& info) {
                             return std::string(info.param == WindowSettings::Present::Surface
                                                    ? "WindowSurface" : "Renderer");
                         });

// After every partial update the window shows the whole frame as it looks over black, and
// an unchanged frame is not shown again.
TEST_P(PresentTest, PartialUpdatesShowTheWholeFrame) {
    Window& window = *mWindow;
    EXPECT_EQ(GetPresentStats(window).mWindowSurface, GetParam() == WindowSettings::Present::Surface);
    std::vector<uint32_t> seen;
    int w = 0, h = 0;
    std::mt19937 rng(3);
    Frame frame(96, 64);
    uint32_t colour = 0xFF203040u;
    uint64_t shownBefore = 0;
    for (Change step : kSteps) {
        Apply(step, frame, rng, colour += 0x030507u);
        ASSERT_TRUE(window.Present(frame.px.data(), frame.w, frame.h));
        const PresentStats stats = GetPresentStats(window);
        const bool changed = stats.mFrames == 1 || step != Change::None;
        EXPECT_EQ(stats.mShown, shownBefore + (changed ? 1 : 0)) << "step " << int(step);
        shownBefore = stats.mShown;
        if (!ReadShownPixels(window, seen, w, h)) {
            GTEST_SKIP() << "the display cannot be read back";
        }
        ASSERT_EQ(w, frame.w);
        ASSERT_EQ(h, frame.h);
        ASSERT_TRUE(SameShown(seen, frame.px)) << "step " << int(step);
    }
    const PresentStats stats = GetPresentStats(window);
    EXPECT_LT(stats.mPixelsUploaded, stats.mFrames * uint64_t(frame.w * frame.h) / 2);
}

// A frame smaller than the window is shown scaled: with whole-number scaling each pixel is
// a sharp 2 x 2 block, also after partial updates.
TEST_P(PresentTest, ScaledFrameFillsTheWindowInBlocks) {
    Window& window = *mWindow;
    window.SetScaling(true, true);
    std::mt19937 rng(5);
    Frame frame(48, 32);
    uint32_t colour = 0xFF405060u;
    for (Change step : {Change::Random, Change::Box, Change::SeeThrough, Change::Pixel}) {
        Apply(step, frame, rng, colour += 0x050301u);
        ASSERT_TRUE(window.Present(frame.px.data(), frame.w, frame.h));
        std::vector<uint32_t> seen;
        int w = 0, h = 0;
        if (!ReadShownPixels(window, seen, w, h)) {
            GTEST_SKIP() << "the display cannot be read back";
        }
        ASSERT_EQ(w, 96);
        ASSERT_EQ(h, 64);
        std::vector<uint32_t> blocks(seen.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) blocks[size_t(y) * w + x] = frame.at(x / 2, y / 2);
        ASSERT_TRUE(SameShown(seen, blocks)) << "step " << int(step);
    }
}
