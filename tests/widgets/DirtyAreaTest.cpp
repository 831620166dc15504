// Drawing only the dirty areas of the screen: a part drawn again must look exactly as a
// draw of the whole screen would (widgets under and over it, translucency and overlays
// included), nothing outside it may change, and nothing is drawn when nothing is dirty.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "framework/graphics/MemoryImage.h"
#include "tests/widgets/WidgetTestSupport.h"

namespace Fen::Test {
namespace {

constexpr int kW = 1024, kH = 768;

// Fills its rectangle with its colour (translucent ones blend with what lies below), with a
// stripe every 8 rows so that a picture drawn at a wrong place shows; an overlay paints
// mOverlayArea (own coordinates, may reach outside) after the whole tree.
class PaintWidget : public Widget {
public:
    PaintWidget(Log* log, std::string name, Rect r, Colour c) : mLog(log), mName(std::move(name)), mColour(c) {
        SetBounds(r);
        mHasAlpha = c.mAlpha < 255;
    }
    void DrawSelf(Graphics& g) override {
        if (mLog) mLog->push_back(mName);
        mClips.push_back(g.GetClipRect());
        g.UseColour(mColour);
        g.Fill(0, 0, mWidth, mHeight);
        g.UseColour(Colour(mColour.mBlue, mColour.mRed, mColour.mGreen, mColour.mAlpha));
        for (int y = 0; y < mHeight; y += 8) g.Fill(0, y, mWidth, 1);
        if (mReset) {
            // As the particles do: whatever clip the widget had, back to the whole screen.
            g.ResetClip();
            g.UseColour(Colour(1, 2, 3));
            g.Fill(-mX, -mY, kW, kH);
        }
    }
    void DrawOnTop(Graphics& g) override {
        if (mLog) mLog->push_back(mName + ":ontop");
        g.UseColour(mOverlayColour);
        g.Fill(mOverlayArea);
    }
    Log* mLog;
    std::string mName;
    Colour mColour;
    Colour mOverlayColour = Colour(250, 10, 10, 160);
    Rect mOverlayArea;
    bool mReset = false;
    std::vector<Rect> mClips;
};

// A board over the whole screen with a panel and two overlapping translucent cards on it,
// one of them with a child, and a translucent popup in front of everything that draws an
// overlay reaching over the panel.
struct Scene {
    Screen s;
    MemoryImage mImage{kW, kH};
    Log mLog;
    PaintWidget mBoard{&mLog, "board", Rect(0, 0, kW, kH), Colour(20, 40, 60)};
    PaintWidget mPanel{&mLog, "panel", Rect(100, 100, 400, 300), Colour(200, 180, 40)};
    PaintWidget mCardA{&mLog, "cardA", Rect(50, 40, 120, 90), Colour(30, 200, 90, 140)};
    PaintWidget mCardB{&mLog, "cardB", Rect(110, 80, 120, 90), Colour(90, 30, 220, 120)};
    PaintWidget mChip{&mLog, "chip", Rect(10, 10, 30, 20), Colour(255, 255, 255, 200)};
    PaintWidget mPopup{&mLog, "popup", Rect(600, 300, 200, 150), Colour(240, 240, 240, 100)};

    Scene() {
        s.mManager.SetImage(&mImage);
        mCardB.AddChild(&mChip);
        mPanel.AddChild(&mCardA);
        mPanel.AddChild(&mCardB);
        mBoard.AddChild(&mPanel);
        mPopup.mHasOverlay = true;
        mPopup.mOverlayArea = Rect(-450, -150, 300, 100);  // over the panel's right half
        s.mManager.AddChild(&mBoard);
        s.mManager.AddChild(&mPopup);
    }
    ~Scene() { s.mManager.RemoveAllChildren(); }
    void FullDraw() {
        s.mManager.InvalidateAll();
        s.mManager.DrawScreen();
    }
};

size_t CountDiffs(MemoryImage& a, MemoryImage& b) {
    size_t n = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) n += a.GetPixel(x, y) != b.GetPixel(x, y);
    return n;
}

// Each case changes the scene and marks as little as a widget would; `a` is drawn whole
// before the change and in part after it, `b` is changed first and drawn whole: the two
// pictures must match.
struct Change {
    const char* mName;
    std::function<void(Scene&)> mApply;
};

const Change kChanges[] = {
    {"a child's look, only its rectangle",
     [](Scene& s) {
         s.mChip.mColour = Colour(0, 0, 0, 90);
         s.mChip.Invalidate();
     }},
    {"a card under a translucent sibling and the popup's overlay",
     [](Scene& s) {
         s.mCardA.mColour = Colour(255, 90, 0, 200);
         s.mCardA.Invalidate();
     }},
    {"a part of a card under its sibling",
     [](Scene& s) {
         s.mCardA.mColour = Colour(255, 90, 0, 200);
         s.mCardA.InvalidateRect(Rect(0, 0, 120, 90));
     }},
    {"the overlay moves",
     [](Scene& s) {
         s.mPopup.mOverlayArea = Rect(-300, -200, 200, 60);
         s.s.mManager.InvalidateScreenRect(Rect(150, 150, 300, 100));  // old place
         s.s.mManager.InvalidateScreenRect(Rect(300, 100, 200, 60));   // new place
     }},
    {"a card moves", [](Scene& s) { s.mCardB.MoveTo(200, 150); }},
    {"a card is taken out", [](Scene& s) { s.mPanel.RemoveChild(&s.mCardB); }},
    {"the popup is taken out", [](Scene& s) { s.s.mManager.RemoveChild(&s.mPopup); }},
    {"a card is hidden and the popup made smaller",
     [](Scene& s) {
         s.mCardA.SetShown(false);
         s.mPopup.SetBounds(620, 320, 100, 100);
     }},
    {"a card is raised over its sibling", [](Scene& s) { s.mPanel.RaiseToTop(&s.mCardA); }},
    {"the chip changes and the popup moves far away",
     [](Scene& s) {
         s.mChip.mColour = Colour(0, 255, 0);
         s.mChip.Invalidate();
         s.mPopup.MoveTo(900, 650);
     }},
};

TEST(DirtyAreas, APartDrawnAgainLooksAsTheWholeScreenDrawnAgain) {
    for (const Change& change : kChanges) {
        SCOPED_TRACE(change.mName);
        Scene a, b;
        a.FullDraw();
        change.mApply(a);
        EXPECT_TRUE(a.s.mManager.DrawScreen());
        change.mApply(b);
        b.FullDraw();
        EXPECT_EQ(CountDiffs(a.mImage, b.mImage), 0u);
        // And nothing waits: the next draw draws nothing.
        a.mLog.clear();
        EXPECT_FALSE(a.s.mManager.DrawScreen());
        EXPECT_TRUE(a.mLog.empty());
    }
}

TEST(DirtyAreas, OnlyTheMarkedAreaIsDrawnAndOnlyByWhatMeetsIt) {
    Scene s;
    s.FullDraw();
    MemoryImage before{kW, kH};
    before.SetBits(s.mImage.GetBits(), kW, kH);

    // The whole panel changes colour, but only a part of it is marked: only that part
    // shows the new colour (so only it was drawn), everything else is as it was.
    s.mPanel.mColour = Colour(10, 250, 250);
    const Rect part(300, 300, 60, 40);  // the panel's lower part, clear of the cards
    s.mPanel.InvalidateRect(Rect(part.mX - 100, part.mY - 100, part.mWidth, part.mHeight));
    s.mLog.clear();
    for (PaintWidget* w : {&s.mBoard, &s.mPanel, &s.mCardA, &s.mPopup}) w->mClips.clear();
    EXPECT_TRUE(s.s.mManager.DrawScreen());
    // The board and the panel meet the area; the cards, the chip and the popup do not (the
    // popup's overlay is still drawn, clipped: it may reach into any area).
    EXPECT_EQ(s.mLog, (Log{"board", "panel", "popup:ontop"}));
    ASSERT_EQ(s.mPanel.mClips.size(), 1u);
    EXPECT_EQ(s.mPanel.mClips[0], part);
    for (int y = 0; y < kH; y += 3)
        for (int x = 0; x < kW; x += 3) {
            if (part.Contains(x, y)) {
                // A stripe row is drawn in the rotated colour.
                if ((y - 100) % 8 != 0) {
                    ASSERT_EQ(s.mImage.GetPixel(x, y), 0xFF0AFAFAu) << x << "," << y;
                }
            } else {
                ASSERT_EQ(s.mImage.GetPixel(x, y), before.GetPixel(x, y)) << x << "," << y;
            }
        }
}

TEST(DirtyAreas, NothingDirtyDrawsNothing) {
    Scene s;
    s.FullDraw();
    s.mLog.clear();
    s.s.Updates(3);
    EXPECT_FALSE(s.s.mManager.DrawScreen());
    EXPECT_TRUE(s.mLog.empty());
    // A hidden widget that marks itself asks for nothing either.
    s.mCardA.SetShown(false);
    s.s.mManager.DrawScreen();
    s.mLog.clear();
    s.mCardA.Invalidate();
    s.mChip.mParent->InvalidateRect(Rect(0, 0, 0, 5));  // an empty area
    EXPECT_TRUE(s.s.mManager.DirtyRects().empty());
    EXPECT_FALSE(s.s.mManager.DrawScreen());
    EXPECT_TRUE(s.mLog.empty());
}

TEST(DirtyAreas, ResetClipStaysInsideTheAreaBeingDrawn) {
    // Widgets that reset the clip (the particles do) still draw only into the area.
    Scene s;
    s.mPopup.mHasOverlay = false;
    s.FullDraw();
    MemoryImage before{kW, kH};
    before.SetBits(s.mImage.GetBits(), kW, kH);
    s.mChip.mReset = true;
    s.mChip.Invalidate();
    s.s.mManager.DrawScreen();
    const Rect chip(100 + 110 + 10, 100 + 80 + 10, 30, 20);
    for (int y = 0; y < kH; y += 2)
        for (int x = 0; x < kW; x += 2)
            if (!chip.Contains(x, y)) {
                ASSERT_EQ(s.mImage.GetPixel(x, y), before.GetPixel(x, y)) << x << "," << y;
            }
    EXPECT_EQ(s.mImage.GetPixel(chip.mX + 5, chip.mY + 5), 0xFF010203u);
}

// The dirty areas stay disjoint (no pixel is drawn twice in one draw, which would add up
// translucent drawing), inside the screen, few, and cover everything marked.
TEST(DirtyAreas, AreasStayDisjointFewAndCoverWhatWasMarked) {
    std::mt19937 rng(7);
    for (int round = 0; round < 200; ++round) {
        WidgetManager m;
        std::vector<Rect> marked;
        const int n = 1 + int(rng() % 20);
        for (int i = 0; i < n; ++i) {
            Rect r(int(rng() % 1200) - 100, int(rng() % 900) - 100, 1 + int(rng() % 200), 1 + int(rng() % 200));
            marked.push_back(r.Intersection(Rect(0, 0, kW, kH)));
            m.InvalidateScreenRect(r);
        }
        const auto& areas = m.DirtyRects();
        ASSERT_LE(areas.size(), 8u);
        for (size_t i = 0; i < areas.size(); ++i) {
            EXPECT_FALSE(areas[i].IsEmpty());
            EXPECT_EQ(areas[i].Intersection(Rect(0, 0, kW, kH)), areas[i]);
            for (size_t j = i + 1; j < areas.size(); ++j) EXPECT_FALSE(areas[i].Intersects(areas[j]));
        }
        for (const Rect& r : marked)
            for (int y = r.mY; y < r.Bottom(); y += 7)
                for (int x = r.mX; x < r.Right(); x += 7) {
                    bool in = false;
                    for (const Rect& a : areas) in = in || a.Contains(x, y);
                    ASSERT_TRUE(in) << "round " << round << " point " << x << "," << y;
                }
    }
}

TEST(DirtyAreas, TheCheckingAidFindsAWidgetThatChangedUnmarked) {
    Scene s;
    MemoryImage check{kW, kH};
    s.s.mManager.SetCheckImage(&check);
    s.FullDraw();
    EXPECT_EQ(s.s.mManager.CheckMismatches(), 0);
    // Changed, but only the chip is marked: the card's new colour is missing on screen.
    s.mCardA.mColour = Colour(255, 0, 0);
    s.mChip.Invalidate();
    s.s.mManager.DrawScreen();
    EXPECT_GT(s.s.mManager.CheckMismatches(), 0);
    EXPECT_TRUE(s.s.mManager.LastMismatch().Intersects(Rect(150, 140, 120, 90)));
    EXPECT_EQ(s.s.mManager.CheckedDraws(), 2);
}

}  // namespace
}  // namespace Fen::Test
