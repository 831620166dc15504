// Every fast path of the software renderer, at every processor level this machine runs,
// must give exactly the pixels of the one-pixel-at-a-time reference renderer: random
// images (with runs of transparent, opaque and translucent pixels), random tints, both draw
// modes, odd sizes and misaligned starts.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/renderer/ReferenceRenderer.h"
#include "framework/graphics/renderer/SoftwareRenderer.h"
#include "framework/graphics/renderer/SpanKernels.h"

namespace Fen {
namespace {

MemoryImage RandomImage(int w, int h, std::mt19937& rng) {
    MemoryImage img(w, h);
    // `kind` picks the alpha of a run: 0 is transparent, 1 is opaque, and 2 and 3 are random, so
    // half the runs are translucent. `left` is the run's remaining length.
    int kind = 0, left = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (left-- <= 0) {
                kind = int(rng() % 4);
                // Runs are 1 to 40 pixels and carry over row ends. The same generator state
                // therefore always gives the same image.
                left = 1 + int(rng() % 40);
            }
            uint32_t alpha = kind == 0 ? 0 : kind == 1 ? 255 : rng() % 256;
            img.SetPixel(x, y, (alpha << 24) | (rng() & 0xFFFFFF));
        }
    img.BitsChanged();
    return img;
}

// A copy with every alpha forced to 255, for the opaque-source case.
MemoryImage Opaque(const MemoryImage& src) {
    MemoryImage o(src);
    for (int y = 0; y < o.GetHeight(); ++y)
        for (int x = 0; x < o.GetWidth(); ++x) o.SetPixel(x, y, o.GetPixel(x, y) | 0xFF000000u);
    o.BitsChanged();
    return o;
}

using FastFn = std::function<void(SoftwareRenderer, MemoryImage&, MemoryImage&, const Colour&, int)>;
using RefFn = std::function<void(ReferenceRenderer, MemoryImage&, MemoryImage&, const Colour&, int)>;

struct Case {
    std::string mName;
    FastFn mFast;
    RefFn mRef;
};

// One generic lambda serves both renderers: `r` names which one.
template <class F>
Case MakeCase(std::string name, F f) {
    // The one generic lambda is stored twice, once as each std::function type. Calls through
    // decltype(r):: then resolve to that renderer's static functions.
    return Case{std::move(name), f, f};
}

// Builds cols by rows quads, each split into triangles (a, b, c) and (b, d, c), with UVs spanning
// 0 to 1.
std::vector<TriVertex> Grid(int cols, int rows, float x0, float y0, float w, float h,
                            std::mt19937& rng, bool colours) {
    std::vector<TriVertex> out;
    auto vertex = [&](int i, int j) {
        TriVertex v;
        // Each corner is jittered by up to three steps of 0.37 and 0.29 pixels. Shared corners are
        // drawn afresh for each quad, so neighbouring quads do not meet exactly.
        v.x = x0 + w * i / cols + float(int(rng() % 7) - 3) * 0.37f;
        v.y = y0 + h * j / rows + float(int(rng() % 7) - 3) * 0.29f;
        v.u = float(i) / cols;
        v.v = float(j) / rows;
        // OR-ing 0x40000000 sets a bit of the alpha byte, so vertex alpha is at least 0x40.
        v.colour = colours ? uint32_t(rng()) | 0x40000000u : 0xFFFFFFFFu;
        return v;
    };
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            TriVertex a = vertex(i, j), b = vertex(i + 1, j), c = vertex(i, j + 1),
                      d = vertex(i + 1, j + 1);
            out.insert(out.end(), {a, b, c, b, d, c});
        }
    return out;
}

// Each case gets the renderer tag, the destination, the source, the tint and the draw mode.
std::vector<Case> Cases() {
    std::vector<Case> cases;
    using MI = MemoryImage;
    // Plain blits.
    cases.push_back(MakeCase("blit", [](auto r, MI& d, MI& s, const Colour& c, int m) {
        decltype(r)::Blit(d, s, 3, 5, s.Bounds(), c, m);
    }));
    cases.push_back(MakeCase("blit sub-rect misaligned", [](auto r, MI& d, MI& s, const Colour& c, int m) {
        decltype(r)::Blit(d, s, 1, 2, Rect(3, 1, 29, 17), c, m);
    }));
    cases.push_back(MakeCase("blit clipped at every edge", [](auto r, MI& d, MI& s, const Colour& c, int m) {
        // Starting at (-7, -3) cuts the top and left. Placing the source 10 and 8 pixels from the
        // far corner cuts the right and bottom of the 67 by 53 destination.
        decltype(r)::Blit(d, s, -7, -3, s.Bounds(), c, m);
        decltype(r)::Blit(d, s, d.GetWidth() - 10, d.GetHeight() - 8, s.Bounds(), c, m);
    }));
    cases.push_back(MakeCase("blit opaque source", [](auto r, MI& d, MI& s, const Colour& c, int m) {
        MemoryImage o = Opaque(s);
        decltype(r)::Blit(d, o, 5, 4, Rect(1, 1, 35, 27), c, m);
    }));
    cases.push_back(MakeCase("blit onto itself overlapping", [](auto r, MI& d, MI&, const Colour& c, int m) {
        // Source and destination are the same image, with overlapping regions offset by (4, 3).
        decltype(r)::Blit(d, d, 4, 3, Rect(0, 0, 30, 20), c, m);
    }));
    cases.push_back(MakeCase("mirror", [](auto r, MI& d, MI& s, const Colour& c, int m) {
        decltype(r)::BlitMirror(d, s, 2, 3, Rect(1, 1, 33, 20), c, m);
    }));
    cases.push_back(MakeCase("mirror clipped", [](auto r, MI& d, MI& s, const Colour& c, int m) {
        decltype(r)::BlitMirror(d, s, -5, -2, s.Bounds(), c, m);
        decltype(r)::BlitMirror(d, s, d.GetWidth() - 9, 30, s.Bounds(), c, m);
    }));
    // Sub-pixel, rotated, stretched and matrix blits.
    cases.push_back(MakeCase("sub-pixel filtered", [](auto r, MI& d, MI& s, const Colour& c, int m) {
        decltype(r)::BlitF(d, s, 3.25f, 4.7f, s.Bounds(), d.Bounds(), c, m, true);
    }));
    cases.push_back(MakeCase("sub-pixel nearest", [](auto r, MI& d, MI& s, const Colour& c, int m) {
        decltype(r)::BlitF(d, s, 3.6f, 2.2f, s.Bounds(), d.Bounds(), c, m, false);
    }));
    cases.push_back(MakeCase("sub-pixel clipped", [](auto r, MI& d, MI& s, const Colour& c, int m) {
        decltype(r)::BlitF(d, s, -5.3f, -2.8f, Rect(2, 1, 30, 25), Rect(2, 3, 40, 30), c, m, true);
    }));
    cases.push_back(MakeCase("rotated filtered", [](auto r, MI& d, MI& s, const Colour& c, int m) {
        decltype(r)::BlitRotated(d, s, 30.5f, 25.2f, d.Bounds(), s.Bounds(), c, m, 0.7, 12.f, 9.5f, true);
    }));
    cases.push_back(MakeCase("rotated nearest", [](auto r, MI& d, MI& s, const Colour& c, int m) {
        decltype(r)::BlitRotated(d, s, 33.f, 20.f, d.Bounds(), s.Bounds(), c, m, 2.3, 18.f, 14.f, false);
    }));
    cases.push_back(MakeCase("rotated sub-rect clipped", [](auto r, MI& d, MI& s, const Colour& c, int m) {
        decltype(r)::BlitRotated(d, s, 20.f, 12.f, Rect(10, 5, 30, 40), Rect(4, 3, 20, 15), c, m, -1.1, 3.f, 4.f, true);
    }));
    cases.push_back(MakeCase("stretch 2x filtered", [](auto r, MI& d, MI& s, const Colour& c, int m) {
        // The 37 by 29 source into a 74 by 58 rectangle is an exact doubling.
        decltype(r)::StretchBlit(d, s, Rect(1, 3, 74, 58), s.Bounds(), d.Bounds(), c, m, false, false);
    }));
    cases.push_back(MakeCase("stretch shrink nearest", [](auto r, MI& d, MI& s, const Colour& c, int m) {
        decltype(r)::StretchBlit(d, s, Rect(5, 4, 17, 11), s.Bounds(), d.Bounds(), c, m, true, false);
    }));
    cases.push_back(MakeCase("stretch shrink filtered", [](auto r, MI& d, MI& s, const Colour& c, int m) {
        decltype(r)::StretchBlit(d, s, Rect(5, 4, 17, 11), s.Bounds(), Rect(7, 0, 60, 60), c, m, false, false);
    }));
    cases.push_back(MakeCase("stretch mirrored odd ratio", [](auto r, MI& d, MI& s, const Colour& c, int m) {
        // 51 / 37 and 23 / 29 are uneven ratios. The second call also starts at x = -9.
        decltype(r)::StretchBlit(d, s, Rect(2, 1, 51, 23), s.Bounds(), Rect(0, 0, 40, 60), c, m, false, true);
        decltype(r)::StretchBlit(d, s, Rect(-9, 20, 61, 45), s.Bounds(), d.Bounds(), c, m, true, true);
    }));
    cases.push_back(MakeCase("stretch sub-rect", [](auto r, MI& d, MI& s, const Colour& c, int m) {
        decltype(r)::StretchBlit(d, s, Rect(6, 2, 37, 41), Rect(3, 2, 11, 9), d.Bounds(), c, m, false, false);
    }));
    cases.push_back(MakeCase("matrix scaled and turned", [](auto r, MI& d, MI& s, const Colour& c, int m) {
        // Scale, then rotate, then translate.
        Matrix3 t = Matrix3::Scale(1.7, 0.8);
        t.Then(Matrix3::Rotation(0.4));
        t.Then(Matrix3::Translation(30, 28));
        decltype(r)::BlitMatrix(d, s, 0.5f, -0.25f, t, d.Bounds(), c, m, s.Bounds(), true);
        decltype(r)::BlitMatrix(d, s, 3.f, 2.f, t, Rect(5, 5, 50, 30), c, m, Rect(2, 2, 15, 20), false);
    }));
    cases.push_back(MakeCase("matrix shear and tiny", [](auto r, MI& d, MI& s, const Colour& c, int m) {
        Matrix3 t;
        // Shear is set straight into the matrix entries, with the translation in the third column.
        t.m[0][1] = 0.6;
        t.m[1][0] = -0.3;
        t.m[0][2] = 33;
        t.m[1][2] = 26;
        decltype(r)::BlitMatrix(d, s, 0, 0, t, d.Bounds(), c, m, s.Bounds(), true);
        // A scale of 0.05 shrinks the 37 by 29 source to under 2 by 2 pixels.
        decltype(r)::BlitMatrix(d, s, 0, 0, Matrix3::Scale(0.05, 0.05), d.Bounds(), c, m, s.Bounds(), true);
    }));
    // Transforms whose rows leave the fixed-point set-up: a pixel blown up past the screen,
    // a sliver turned nearly on its edge.
    cases.push_back(MakeCase("matrix enormous and steep", [](auto r, MI& d, MI& s, const Colour& c, int m) {
        // One source pixel becomes millions of pixels across, far beyond the 67 by 53 destination.
        Matrix3 huge = Matrix3::Scale(2e7, 3e6);
        huge.Then(Matrix3::Rotation(0.3));
        huge.Then(Matrix3::Translation(30, 25));
        decltype(r)::BlitMatrix(d, s, 0, 0, huge, Rect(3, 3, 60, 45), c, m, Rect(5, 5, 9, 9), false);
        Matrix3 sliver = Matrix3::Scale(1e6, 0.004);
        sliver.Then(Matrix3::Rotation(1.2));
        decltype(r)::BlitMatrix(d, s, 33.5f, 26.5f, sliver, d.Bounds(), c, m, s.Bounds(), true);
    }));
    // Small sprites as particles draw them: a cell of a sheet turned about its centre, scaled,
    // at sub-pixel positions, some cut by the edges of the screen; nearest and filtered.
    cases.push_back(MakeCase("small sprites", [](auto r, MI& d, MI&, const Colour& c, int m) {
        // The sheet comes from its own fixed seed, so both renderers draw identical sprites
        // regardless of `s`.
        std::mt19937 rng(11);
        MemoryImage sheet = RandomImage(48, 40, rng);
        struct Sprite {
            Rect mCell;
            double mScale, mAngle;
            float mX, mY;
        };
        const Sprite sprites[] = {
            {Rect(0, 0, 4, 4), 1.0, 0.0, 10.5f, 8.5f},
            {Rect(4, 0, 4, 4), 1.5, 0.8, 20.3f, 7.9f},
            {Rect(8, 0, 6, 6), 1.0, 1.5707963, 31.7f, 9.2f},
            {Rect(0, 8, 8, 8), 0.75, -0.4, 45.1f, 12.6f},
            {Rect(8, 8, 12, 12), 2.3, 2.5, 13.2f, 30.4f},
            {Rect(20, 0, 16, 16), 1.0, 0.3, 34.4f, 28.7f},
            {Rect(20, 0, 16, 16), 0.5, -2.2, 55.6f, 30.1f},
            {Rect(0, 16, 24, 24), 1.2, 3.14159265, 40.0f, 40.0f},
            {Rect(16, 8, 32, 32), 1.0, 0.05, 33.5f, 26.5f},
            {Rect(16, 8, 32, 32), 0.19, 1.1, 5.3f, 47.8f},
            {Rect(20, 0, 16, 16), 1.4, 0.9, -3.3f, 20.2f},   // cut by the left edge
            {Rect(0, 8, 8, 8), 2.0, -1.3, 66.1f, 4.4f},      // the right edge
            {Rect(8, 8, 12, 12), 1.0, 0.6, 30.2f, -1.6f},    // the top edge
            {Rect(0, 16, 24, 24), 0.9, -0.2, 12.7f, 52.3f},  // the bottom edge
            {Rect(16, 8, 32, 32), 1.1, 0.7, 0.4f, 0.6f},     // the top left corner
        };
        // Every sprite is drawn twice, first nearest and then filtered, onto the same destination.
        for (bool smooth : {false, true})
            for (const Sprite& p : sprites) {
                Matrix3 t = Matrix3::Scale(p.mScale, p.mScale);
                t.Then(Matrix3::Rotation(p.mAngle));
                decltype(r)::BlitMatrix(d, sheet, p.mX, p.mY, t, d.Bounds(), c, m, p.mCell, smooth);
            }
    }));
    cases.push_back(MakeCase("small rotated and sub-pixel", [](auto r, MI& d, MI& s, const Colour& c, int m) {
        for (bool smooth : {false, true}) {
            decltype(r)::BlitRotated(d, s, 8.6f, 9.3f, d.Bounds(), Rect(3, 2, 5, 5), c, m, 0.9, 2.5f, 2.5f, smooth);
            decltype(r)::BlitRotated(d, s, 64.2f, 50.7f, d.Bounds(), Rect(10, 4, 13, 11), c, m, -2.6, 6.5f, 5.5f, smooth);
            decltype(r)::BlitF(d, s, 40.37f, 3.81f, Rect(20, 9, 7, 9), d.Bounds(), c, m, smooth);
            decltype(r)::BlitF(d, s, -2.61f, 47.2f, Rect(1, 1, 9, 9), d.Bounds(), c, m, smooth);
        }
    }));
    // Textured triangles.
    cases.push_back(MakeCase("triangles filtered", [](auto r, MI& d, MI& s, const Colour& c, int m) {
        std::mt19937 rng(7);
        std::vector<TriVertex> v = Grid(5, 4, 3.5f, 2.25f, 55.f, 44.f, rng, false);
        // The flat vertex list is read as consecutive triples, giving v.size() / 3 triangles.
        decltype(r)::BlitTrianglesTex(d, s, reinterpret_cast<const TriVertex(*)[3]>(v.data()),
                                      int(v.size() / 3), d.Bounds(), c, m, 0.5f, 0.f, true);
    }));
    // One colour: the rows go to the row kernels in batches. The texture is overshot on
    // every side, so the samples are clamped to its edges.
    cases.push_back(MakeCase("triangles nearest clipped", [](auto r, MI& d, MI& s, const Colour& c, int m) {
        std::mt19937 rng(6);
        std::vector<TriVertex> v = Grid(4, 3, -6.f, 3.5f, 71.f, 52.f, rng, false);
        for (TriVertex& p : v) {
            // U now runs from -0.25 to 1.25 and V from -0.2 to 1.2.
            p.u = p.u * 1.5f - 0.25f;
            p.v = p.v * 1.4f - 0.2f;
        }
        decltype(r)::BlitTrianglesTex(d, s, reinterpret_cast<const TriVertex(*)[3]>(v.data()),
                                      int(v.size() / 3), Rect(2, 1, 60, 50), c, m, 0.3f, -0.6f, false);
    }));
    cases.push_back(MakeCase("triangles vertex colours nearest clipped", [](auto r, MI& d, MI& s, const Colour& c, int m) {
        std::mt19937 rng(8);
        std::vector<TriVertex> v = Grid(3, 3, -10.f, 5.f, 70.f, 60.f, rng, true);
        decltype(r)::BlitTrianglesTex(d, s, reinterpret_cast<const TriVertex(*)[3]>(v.data()),
                                      int(v.size() / 3), Rect(4, 6, 50, 40), c, m, 0.f, 0.25f, false);
    }));
    cases.push_back(MakeCase("triangles vertex colours filtered", [](auto r, MI& d, MI& s, const Colour& c, int m) {
        std::mt19937 rng(9);
        std::vector<TriVertex> v = Grid(2, 2, 1.f, 1.f, 64.f, 50.f, rng, true);
        decltype(r)::BlitTrianglesTex(d, s, reinterpret_cast<const TriVertex(*)[3]>(v.data()),
                                      int(v.size() / 3), d.Bounds(), c, m, 0.f, 0.f, true);
    }));
    // Fills, outlines, lines (the tint is the colour).
    cases.push_back(MakeCase("fill", [](auto r, MI& d, MI&, const Colour& c, int m) {
        decltype(r)::FillRect(d, Rect(3, 2, 33, 19), c, m);
        // This rectangle passes the left, right and bottom edges.
        decltype(r)::FillRect(d, Rect(-5, 40, 200, 100), c, m);
    }));
    cases.push_back(MakeCase("outline", [](auto r, MI& d, MI&, const Colour& c, int m) {
        decltype(r)::DrawRect(d, Rect(2, 3, 20, 10), c, m);
        // A zero-width outline.
        decltype(r)::DrawRect(d, Rect(40, 30, 0, 7), c, m);
    }));
    cases.push_back(MakeCase("lines", [](auto r, MI& d, MI&, const Colour& c, int m) {
        decltype(r)::DrawLine(d, 1, 1, 60, 40, c, m);
        decltype(r)::DrawLine(d, 50, 2, 45, 52, c, m);
        decltype(r)::DrawLine(d, -20, 10, 90, 10, c, m);
        decltype(r)::DrawLine(d, 7, -30, 7, 80, c, m);
        // This line leaves the destination through its left and bottom sides.
        decltype(r)::DrawLine(d, 66, 0, -100, 70, c, m);
    }));
    return cases;
}

// The tints are white, a random opaque colour, a random translucent one (alpha 0 to 254), and a
// fully transparent colour.
std::vector<Colour> Tints(std::mt19937& rng) {
    return {Colour::White, Colour(int(rng() % 256), int(rng() % 256), int(rng() % 256), 255),
            Colour(int(rng() % 256), int(rng() % 256), int(rng() % 256), int(rng() % 255)),
            Colour(200, 100, 50, 0)};
}

// First differing pixel, or an empty string.
std::string Difference(MemoryImage& a, MemoryImage& b) {
    // Scans row by row over `a`'s size and reports the first mismatch in hex.
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            if (a.GetPixel(x, y) != b.GetPixel(x, y)) {
                char text[96];
                std::snprintf(text, sizeof text, "pixel (%d, %d): fast %08X, reference %08X", x,
                              y, a.GetPixel(x, y), b.GetPixel(x, y));
                return text;
            }
    return {};
}

class RendererMatchesReference : public ::testing::Test {
protected:
    // Restores the top level after each test, even when an ASSERT ends the loop early, so later
    // tests do not run at a lowered level.
    void TearDown() override { SetCpuLevel(MaxCpuLevel()); }
};

TEST_F(RendererMatchesReference, EveryPrimitiveAtEveryProcessorLevel) {
    const char* levelNames[] = {"scalar", "avx2", "avx512"};
    for (int level = 0; level <= int(MaxCpuLevel()); ++level) {
        // Each pass forces a level from scalar up to the highest this machine has, and the fast
        // paths must match at every one.
        SetCpuLevel(CpuLevel(level));
        for (const Case& c : Cases()) {
            bool drewSomething = false;  // a case that never draws proves nothing
            for (int seed = 1; seed <= 2; ++seed) {
                // This generator only picks the tints, and it differs per seed and level.
                std::mt19937 rng(seed * 1000 + level);
                for (const Colour& tint : Tints(rng))
                    for (int mode = 0; mode < 2; ++mode) {
                        // The image generator is reseeded for every tint and mode, so each run
                        // starts from the same source and destination.
                        std::mt19937 images(seed);
                        MemoryImage src = RandomImage(37, 29, images);
                        MemoryImage dst = RandomImage(67, 53, images);
                        // The reference gets untouched copies. `before` is kept so that a case
                        // that changes nothing can be caught.
                        MemoryImage srcRef(src), dstRef(dst), before(dst);
                        c.mFast(SoftwareRenderer{}, dst, src, tint, mode);
                        drewSomething |= !Difference(dst, before).empty();
                        c.mRef(ReferenceRenderer{}, dstRef, srcRef, tint, mode);
                        std::string diff = Difference(dst, dstRef);
                        // Stops at the first mismatch and names the case, level, mode, tint and
                        // seed.
                        ASSERT_TRUE(diff.empty())
                            << c.mName << ", level " << levelNames[level] << ", mode " << mode
                            << ", tint " << std::hex << tint.ToInt() << ", seed " << seed
                            << ": " << diff;
                    }
            }
            EXPECT_TRUE(drewSomething) << c.mName;
        }
    }
}

// Long rows reach the vector loops' steady state and the chunking of transformed rows.
TEST_F(RendererMatchesReference, WideImages) {
    for (int level = 0; level <= int(MaxCpuLevel()); ++level) {
        SetCpuLevel(CpuLevel(level));
        std::mt19937 rng(42);
        // Rows of 301 and 1203 pixels are long enough for the wide loops. The stretch to 1201 wide
        // and the slight 0.01 turn run along them.
        MemoryImage src = RandomImage(301, 7, rng);
        MemoryImage dst = RandomImage(1203, 20, rng);
        MemoryImage srcRef(src), dstRef(dst);
        Colour tint(90, 200, 255, 180);
        SoftwareRenderer::StretchBlit(dst, src, Rect(1, 1, 1201, 17), src.Bounds(), dst.Bounds(),
                                      tint, 0, false, false);
        ReferenceRenderer::StretchBlit(dstRef, srcRef, Rect(1, 1, 1201, 17), srcRef.Bounds(),
                                       dstRef.Bounds(), tint, 0, false, false);
        // The rotated blit uses mode 1 and the plain blit mode 0. All three drawings accumulate
        // before the single comparison.
        SoftwareRenderer::BlitRotated(dst, src, 600.f, 10.f, dst.Bounds(), src.Bounds(), tint, 1,
                                      0.01, 150.f, 3.f, true);
        ReferenceRenderer::BlitRotated(dstRef, srcRef, 600.f, 10.f, dstRef.Bounds(),
                                       srcRef.Bounds(), tint, 1, 0.01, 150.f, 3.f, true);
        SoftwareRenderer::Blit(dst, src, 901, 3, src.Bounds(), Colour::White, 0);
        ReferenceRenderer::Blit(dstRef, srcRef, 901, 3, srcRef.Bounds(), Colour::White, 0);
        std::string diff = Difference(dst, dstRef);
        ASSERT_TRUE(diff.empty()) << "level " << level << ": " << diff;
    }
}

} // namespace
} // namespace Fen
