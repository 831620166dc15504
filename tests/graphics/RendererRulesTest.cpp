// The rules the renderer is built on (the blend arithmetic, which pixels each primitive
// covers, where transformed images land) checked against hand-worked values, so that the
// reference renderer the fast paths are held to is itself right.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/renderer/PixelMath.h"

namespace Fen {
namespace {

using PM = PixelMath;

MemoryImage Filled(int w, int h, uint32_t px) {
    MemoryImage img(w, h);
    img.Clear(px);
    return img;
}

TEST(RendererRules, Div255RoundsExactly) {
    for (uint32_t x = 0; x <= 255 * 255; ++x)
        ASSERT_EQ(PM::Div255(x), uint32_t(std::lround(x / 255.0))) << x;
}

TEST(RendererRules, BlendFormulas) {
    struct Row {
        const char* what;
        uint32_t dst, src;
        int mode;
        uint32_t expected;
    };
    const Row rows[] = {
        {"opaque source replaces", 0xFF102030, 0xFF405060, 0, 0xFF405060},
        {"transparent source keeps", 0x80102030, 0x00FFFFFF, 0, 0x80102030},
        {"half alpha mixes", 0xFF0000FF, 0x80FF0000, 0, 0xFF80007F},
        {"alpha: a + A (255 - a) / 255", 0x00000000, 0x80FFFFFF, 0, 0x80808080},
        {"additive saturates", 0xFF808080, 0x80FFFFFF, 1, 0xFFFFFFFF},
        {"additive adds src x a and alpha", 0x10101010, 0x40FF0000, 1, 0x50501010},
        {"additive transparent source keeps", 0x10101010, 0x00FFFFFF, 1, 0x10101010},
    };
    for (const Row& r : rows)
        EXPECT_EQ(PM::Blend(r.dst, r.src, r.mode), r.expected) << r.what;
    EXPECT_EQ(PM::Tint(0xFFFFFFFF, 0x80FF8000), 0x80FF8000u);
    EXPECT_EQ(PM::Tint(0xC0804020, 0x80FFFFFF), 0x60804020u);
}

TEST(RendererRules, TintedBlitMultipliesByTheColour) {
    MemoryImage dst = Filled(4, 4, 0xFF000000), src = Filled(2, 2, 0xFFFFFFFF);
    dst.Blit(&src, 1, 1, src.Bounds(), Colour(255, 0, 0, 128), DRAWMODE_NORMAL);
    EXPECT_EQ(dst.GetPixel(1, 1), 0xFF800000u);
    EXPECT_EQ(dst.GetPixel(0, 0), 0xFF000000u);
}

// Interpolating straight colours would pull the transparent black into the red edge.
TEST(RendererRules, FilteredStretchHasNoDarkFringe) {
    MemoryImage src(2, 1);
    src.SetPixel(0, 0, 0xFFFF0000);
    src.SetPixel(1, 0, 0x00000000);
    src.BitsChanged();
    MemoryImage dst = Filled(8, 1, 0xFFFFFFFF);
    dst.StretchBlit(&src, Rect(0, 0, 8, 1), src.Bounds(), dst.Bounds(), Colour::White,
                    DRAWMODE_NORMAL, false, false);
    bool blended = false;
    for (int x = 0; x < 8; ++x) {
        uint32_t p = dst.GetPixel(x, 0);
        EXPECT_EQ((p >> 16) & 0xFF, 255u) << x;
        uint32_t g = (p >> 8) & 0xFF;
        blended |= g > 0 && g < 255;
    }
    EXPECT_TRUE(blended);
    EXPECT_EQ(dst.GetPixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(dst.GetPixel(7, 0), 0xFFFFFFFFu);
}

TEST(RendererRules, NearestStretchRepeatsPixels) {
    MemoryImage src(2, 2);
    const uint32_t px[4] = {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004};
    src.SetBits(px, 2, 2);
    MemoryImage dst(6, 6);
    dst.StretchBlit(&src, Rect(1, 1, 4, 4), src.Bounds(), dst.Bounds(), Colour::White,
                    DRAWMODE_NORMAL, true, false);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            uint32_t expected = 0;
            if (x >= 1 && x < 5 && y >= 1 && y < 5) expected = px[((y - 1) / 2) * 2 + (x - 1) / 2];
            EXPECT_EQ(dst.GetPixel(x, y), expected) << x << "," << y;
        }
    // Mirrored: the columns swap.
    dst.Clear();
    dst.StretchBlit(&src, Rect(0, 0, 4, 2), src.Bounds(), dst.Bounds(), Colour::White,
                    DRAWMODE_NORMAL, true, true);
    EXPECT_EQ(dst.GetPixel(0, 0), px[1]);
    EXPECT_EQ(dst.GetPixel(3, 0), px[0]);
    EXPECT_EQ(dst.GetPixel(3, 1), px[2]);
}

TEST(RendererRules, MirrorTakesColumnsFromTheRight) {
    MemoryImage src(3, 1);
    const uint32_t px[3] = {0xFF0000AA, 0xFF0000BB, 0xFF0000CC};
    src.SetBits(px, 3, 1);
    MemoryImage dst(5, 1);
    dst.BlitMirror(&src, 1, 0, src.Bounds(), Colour::White, DRAWMODE_NORMAL);
    EXPECT_EQ(dst.GetPixel(0, 0), 0u);
    EXPECT_EQ(dst.GetPixel(1, 0), px[2]);
    EXPECT_EQ(dst.GetPixel(2, 0), px[1]);
    EXPECT_EQ(dst.GetPixel(3, 0), px[0]);
    // Cut at the destination's left edge: the columns that remain keep their places.
    dst.Clear();
    dst.BlitMirror(&src, -1, 0, src.Bounds(), Colour::White, DRAWMODE_NORMAL);
    EXPECT_EQ(dst.GetPixel(0, 0), px[1]);
    EXPECT_EQ(dst.GetPixel(1, 0), px[0]);
    EXPECT_EQ(dst.GetPixel(2, 0), 0u);
}

// A positive angle turns counter-clockwise on the screen: the right end goes up.
TEST(RendererRules, RotationTurnsAboutTheGivenPoint) {
    MemoryImage src(3, 1);
    const uint32_t px[3] = {0xFF0000AA, 0xFF0000BB, 0xFF0000CC};
    src.SetBits(px, 3, 1);
    MemoryImage dst(10, 10);
    dst.BlitRotated(&src, 5.5f, 5.5f, dst.Bounds(), src.Bounds(), Colour::White,
                    DRAWMODE_NORMAL, std::numbers::pi / 2, 1.5f, 0.5f, false);
    EXPECT_EQ(dst.GetPixel(5, 4), px[2]);
    EXPECT_EQ(dst.GetPixel(5, 5), px[1]);
    EXPECT_EQ(dst.GetPixel(5, 6), px[0]);
    int drawn = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) drawn += dst.GetPixel(x, y) != 0;
    EXPECT_EQ(drawn, 3);
}

TEST(RendererRules, MatrixBlitCentresTheSourceOnTheOrigin) {
    MemoryImage src(4, 2);
    for (int i = 0; i < 8; ++i) src.SetPixel(i % 4, i / 4, 0xFF000000u | uint32_t(i + 1));
    src.BitsChanged();
    MemoryImage viaMatrix(16, 16), viaBlit(16, 16);
    viaMatrix.BlitMatrix(&src, 10, 10, Matrix3::Identity(), viaMatrix.Bounds(), Colour::White,
                         DRAWMODE_NORMAL, src.Bounds(), false);
    viaBlit.Blit(&src, 8, 9, src.Bounds(), Colour::White, DRAWMODE_NORMAL);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(viaMatrix.GetPixel(x, y), viaBlit.GetPixel(x, y)) << x << "," << y;
}

// A transformed draw reaches exactly the pixels its samples land on: with nearest sampling
// every pixel whose centre maps into the source shows it and no other pixel changes; with
// filtering, also those whose centre lands within half a pixel of it. Pixels within a hair of
// the border (fixed-point rounding; with filtering, weights too small to show) are not judged. Drawn once whole and once clipped by the
// screen's edge, in small and large forms, so that no row or column is cut short.
TEST(RendererRules, TransformedDrawsCoverTheSourceFootprint) {
    struct Form {
        double mScaleX, mScaleY, mAngle, mX, mY;
    };
    const Form forms[] = {
        {1, 1, 0.3, 20.3, 18.6},    {0.4, 0.4, 2.0, 11.7, 9.2}, {1.5, 0.7, -0.9, 25, 21},
        {3.2, 3.2, 1.2, 30.5, 25.5}, {1, 1, std::numbers::pi / 2, 3.0, 40.2},
        {0.9, 1.1, 0.01, 47.6, 3.4}, {2.5, 0.3, 4.0, 52.2, 44.9},
    };
    MemoryImage src = Filled(12, 9, 0xFF4080C0);
    const Rect srcRect(1, 2, 9, 6);
    for (bool smooth : {false, true})
        for (const Form& f : forms) {
            Matrix3 m = Matrix3::Scale(f.mScaleX, f.mScaleY);
            m.Then(Matrix3::Rotation(f.mAngle));
            MemoryImage dst = Filled(56, 48, 0);
            dst.BlitMatrix(&src, float(f.mX), float(f.mY), m, dst.Bounds(), Colour::White,
                           DRAWMODE_NORMAL, srcRect, smooth);
            // Destination pixel centre back to source coordinates.
            Matrix3 toDest = Matrix3::Translation(f.mX, f.mY) * m *
                             Matrix3::Translation(-(srcRect.mX + srcRect.mWidth / 2.0),
                                                  -(srcRect.mY + srcRect.mHeight / 2.0));
            Matrix3 back;
            ASSERT_TRUE(toDest.Inverse(back));
            const double reach = smooth ? 0.5 : 0.0, hair = 0.02, faint = smooth ? 0.15 : hair;
            int shown = 0;
            for (int y = 0; y < dst.GetHeight(); ++y)
                for (int x = 0; x < dst.GetWidth(); ++x) {
                    double u, v;
                    back.Apply(x + 0.5, y + 0.5, u, v);
                    // Distance outside the reachable region (negative: inside).
                    double out = std::max({srcRect.mX - reach - u, u - srcRect.Right() - reach,
                                           srcRect.mY - reach - v, v - srcRect.Bottom() - reach});
                    bool drawn = dst.GetPixel(x, y) != 0;
                    shown += drawn;
                    if (out < -faint) {
                        ASSERT_TRUE(drawn) << x << "," << y << " smooth " << smooth << " form "
                                           << (&f - forms);
                    }
                    if (out > hair) {
                        ASSERT_FALSE(drawn) << x << "," << y << " smooth " << smooth << " form "
                                            << (&f - forms);
                    }
                }
            EXPECT_GT(shown, 0);
        }
}

TEST(RendererRules, SubPixelBlitAtAWholePositionIsAPlainBlit) {
    MemoryImage src = Filled(5, 3, 0x80336699);
    MemoryImage a = Filled(12, 8, 0xFF102030), b = Filled(12, 8, 0xFF102030);
    a.BlitF(&src, 4.0f, 2.0f, src.Bounds(), a.Bounds(), Colour::White, DRAWMODE_NORMAL, true);
    b.Blit(&src, 4, 2, src.Bounds(), Colour::White, DRAWMODE_NORMAL);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x) ASSERT_EQ(a.GetPixel(x, y), b.GetPixel(x, y));
}

// Triangles sharing edges (a quad's diagonal, a fan about one point) cover every pixel
// at most once: with additive drawing of 1 a pixel reads 2 where two triangles overlap.
TEST(RendererRules, TrianglesSharingEdgesCoverEachPixelOnce) {
    MemoryImage tex = Filled(1, 1, 0xFF010101);
    MemoryImage dst(40, 40);
    auto v = [](float x, float y) {
        TriVertex t;
        t.x = x;
        t.y = y;
        return t;
    };
    std::vector<TriVertex> tris = {v(2.3f, 1.7f), v(17.6f, 1.7f), v(17.6f, 12.2f),
                                   v(2.3f, 1.7f), v(17.6f, 12.2f), v(2.3f, 12.2f)};
    const float cx = 25.3f, cy = 27.1f;
    for (int i = 0; i < 7; ++i) {
        double a0 = i * 2 * std::numbers::pi / 7, a1 = (i + 1) * 2 * std::numbers::pi / 7;
        tris.push_back(v(cx, cy));
        tris.push_back(v(cx + 11.3f * float(std::cos(a0)), cy + 10.7f * float(std::sin(a0))));
        tris.push_back(v(cx + 11.3f * float(std::cos(a1)), cy + 10.7f * float(std::sin(a1))));
    }
    dst.BlitTrianglesTex(&tex, reinterpret_cast<const TriVertex(*)[3]>(tris.data()),
                         int(tris.size() / 3), dst.Bounds(), Colour::White, DRAWMODE_ADDITIVE,
                         0, 0, false);
    int quad = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            uint32_t b = dst.GetPixel(x, y) & 0xFF;
            ASSERT_LE(b, 1u) << x << "," << y;
            bool inQuad = x + 0.5 >= 2.3 && x + 0.5 < 17.6 && y + 0.5 >= 1.7 && y + 0.5 < 12.2;
            if (y < 14) {
                EXPECT_EQ(b, inQuad ? 1u : 0u) << x << "," << y;
            }
            quad += inQuad;
        }
    EXPECT_EQ(quad, 16 * 10);  // centres x + 0.5 in [2.3, 17.6), y + 0.5 in [1.7, 12.2)
    EXPECT_EQ(dst.GetPixel(25, 27) & 0xFF, 1u);  // the fan's centre is covered once
}

TEST(RendererRules, OutlineAndFillCoverage) {
    MemoryImage dst(20, 10);
    dst.DrawRect(Rect(1, 1, 10, 5), Colour(255, 255, 255, 255), DRAWMODE_NORMAL);
    int touched = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            bool border = (x >= 1 && x <= 11 && (y == 1 || y == 6)) ||
                          (y >= 1 && y <= 6 && (x == 1 || x == 11));
            EXPECT_EQ(dst.GetPixel(x, y) != 0, border) << x << "," << y;
            touched += border;
        }
    EXPECT_EQ(touched, 2 * 11 + 2 * 4);
    MemoryImage add = Filled(3, 1, 0xFF808080);
    add.FillRect(add.Bounds(), Colour(200, 10, 0, 255), DRAWMODE_ADDITIVE);
    EXPECT_EQ(add.GetPixel(1, 0), 0xFFFF8A80u);
}

// Nothing here may crash or draw outside the image; most of it draws nothing at all.
TEST(RendererRules, BadArgumentsDoNothing) {
    MemoryImage dst = Filled(16, 16, 0xFF000000), before(dst);
    MemoryImage src = Filled(4, 4, 0xFFFFFFFF), empty;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Colour w = Colour::White;
    dst.Blit(nullptr, 0, 0, Rect(0, 0, 4, 4), w, 0);
    dst.Blit(&empty, 0, 0, Rect(0, 0, 4, 4), w, 0);
    dst.Blit(&src, 100000, -100000, src.Bounds(), w, 0);
    dst.BlitF(&src, nan, 2.f, src.Bounds(), dst.Bounds(), w, 0, true);
    dst.BlitF(&src, 1e30f, -1e30f, src.Bounds(), dst.Bounds(), w, 0, true);
    dst.BlitRotated(&src, 1e9f, 5.f, dst.Bounds(), src.Bounds(), w, 0, 1.0, 2.f, 2.f, true);
    dst.StretchBlit(&src, Rect(0, 0, 8, 8), Rect(2, 2, 4, 4), dst.Bounds(), w, 0, false, false);
    dst.StretchBlit(&src, Rect(0, 0, 0, 8), src.Bounds(), dst.Bounds(), w, 0, false, false);
    Matrix3 projective;
    projective.m[2][0] = 0.01;
    dst.BlitMatrix(&src, 8, 8, projective, dst.Bounds(), w, 0, src.Bounds(), true);
    dst.BlitMatrix(&src, 8, 8, Matrix3::Scale(0, 0), dst.Bounds(), w, 0, src.Bounds(), true);
    TriVertex flat[1][3];
    flat[0][1].x = 10;
    flat[0][2].x = 20;  // all on one line
    dst.BlitTrianglesTex(&src, flat, 1, dst.Bounds(), w, 0, 0, 0, true);
    TriVertex far[1][3];
    far[0][1].x = 1e20f;
    far[0][2].y = nan;
    dst.BlitTrianglesTex(&src, far, 1, dst.Bounds(), w, 0, 0, 0, true);
    dst.BlitTrianglesTex(&src, nullptr, 3, dst.Bounds(), w, 0, 0, 0, true);
    dst.FillRect(Rect(0, 0, 16, 16), Colour(255, 255, 255, 0), 0);
    dst.DrawLine(nan, 0, 5, 5, w, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(dst.GetPixel(x, y), before.GetPixel(x, y));
    // Far-away ends still give the visible part of a line.
    dst.DrawLine(-1e12, 3, 1e12, 3, w, 0);
    EXPECT_EQ(dst.GetPixel(0, 3), 0xFFFFFFFFu);
    EXPECT_EQ(dst.GetPixel(15, 3), 0xFFFFFFFFu);
}

} // namespace
} // namespace Fen
