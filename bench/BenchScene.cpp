/*
 * Builds a fixed benchmark scene and a list of operations, each a pair of closures that draw the
 * same thing into the same 1024 x 768 screen: once through the renderer's Graphics and once
 * through pixman. The pixman images wrap the MemoryImage pixel buffers directly, so both sides
 * read and write the same memory. The destructor releases those wraps. The constructor runs Build,
 * so every image, transform and operation exists before Operations, CopyFrame or Compare is used.
 * Compare runs each pair from the same grey start and reports how far apart the two results are
 * per channel.
 */
#include "bench/BenchScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <random>

namespace Fen {
namespace {

// Thirty degrees, used both by the renderer's BlitRotated and by mRotation, so the two sides turn
// the image by the same angle.
constexpr double kAngle = std::numbers::pi / 6;

// Smooth colours with a little noise, like a painted picture.
uint32_t PictureColour(int x, int y, std::mt19937& rng) {
    // Each channel is 28 to 228 from the wave, plus 0 to 15 of noise, so it stays within a byte.
    // Each call draws three numbers from rng, so the order of calls fixes every later image and
    // the sprite places.
    uint32_t r = uint32_t(128 + 100 * std::sin(x * 0.013 + y * 0.007)) + rng() % 16;
    uint32_t g = uint32_t(128 + 100 * std::sin(x * 0.005 - y * 0.011)) + rng() % 16;
    uint32_t b = uint32_t(128 + 100 * std::cos(x * 0.009 + y * 0.004)) + rng() % 16;
    return (std::min(r, 255u) << 16) | (std::min(g, 255u) << 8) | std::min(b, 255u);
}

// A round sprite: opaque inside, a soft edge two pixels wide, transparent corners.
void Disc(MemoryImage& img, std::mt19937& rng) {
    int w = img.GetWidth(), h = img.GetHeight();
    double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Distance from the pixel's centre to the image's centre.
            double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            // Alpha ramps from 0 at d = r to 1 at d = r - 2. For the 64 x 64 sprite r = 31, so a
            // pixel 30 away gets a = 0.5 and alpha 127.
            double a = std::clamp((r - d) / 2.0, 0.0, 1.0);
            uint32_t alpha = uint32_t(a * 255);
            // Fully transparent pixels are stored as 0, and PictureColour (with its random draws)
            // is only called for pixels with some alpha.
            img.SetPixel(x, y, alpha ? (alpha << 24) | PictureColour(x * 7, y * 5, rng) : 0);
        }
    img.BitsChanged();
}

// Copies the double matrix into pixman's floating transform, then converts it to pixman's
// fixed-point form.
pixman_transform_t ToPixman(const Matrix3& m) {
    pixman_f_transform_t f;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) f.m[i][j] = m.m[i][j];
    pixman_transform_t t;
    pixman_transform_from_pixman_f_transform(&t, &f);
    return t;
}

pixman_point_fixed_t FixedPoint(const TriVertex& v) {
    return {pixman_double_to_fixed(v.x), pixman_double_to_fixed(v.y)};
}

} // namespace

BenchScene::BenchScene() { Build(); }

BenchScene::~BenchScene() {
    // Runs before the MemoryImage members are destroyed, so each wrap is released while the pixels
    // it points at still exist. The null check covers images never created.
    for (pixman_image_t* img : {mPixScreen, mPixOpaque, mPixTranslucent, mPixSprite, mPixStretch,
                                mPixRotate, mPixTexture, mPixSolid})
        if (img) pixman_image_unref(img);
}

// Wraps the buffer without copying it, with a stride of width * 4 bytes. The MemoryImage must
// outlive the pixman image and keep the same buffer.
pixman_image_t* BenchScene::Wrap(MemoryImage& img) {
    return pixman_image_create_bits(PIXMAN_a8r8g8b8, img.GetWidth(), img.GetHeight(),
                                    img.GetBits(), img.GetWidth() * 4);
}

void BenchScene::Build() {
    // Fixed seed: every run gets the same pictures and sprite places, so timings and comparisons
    // repeat.
    std::mt19937 rng(12345);
    mScreen.Create(kWidth, kHeight);
    mScreen.Clear(0xFF204060);
    mOpaque.Create(kWidth, kHeight);
    mTranslucent.Create(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            mOpaque.SetPixel(x, y, 0xFF000000u | PictureColour(x, y, rng));
            // Every pixel partly transparent: no run can be skipped or copied.
            uint32_t a = 32 + uint32_t(x * 7 + y * 3) % 192;
            mTranslucent.SetPixel(x, y, (a << 24) | PictureColour(y, x, rng));
        }
    mOpaque.BitsChanged();
    mTranslucent.BitsChanged();
    mSprite.Create(64, 64);
    Disc(mSprite, rng);
    mStretchSource.Create(512, 384);
    Disc(mStretchSource, rng);
    mRotateSource.Create(512, 512);
    Disc(mRotateSource, rng);
    mTexture.Create(512, 512);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) mTexture.SetPixel(x, y, 0xFF000000u | PictureColour(x, y, rng));
    mTexture.BitsChanged();
    // Places fall in [0, size - 64), so each 64 x 64 sprite lies wholly on screen.
    for (int i = 0; i < 2000; ++i)
        mSpritePlaces.emplace_back(int(rng() % (kWidth - 64)), int(rng() % (kHeight - 64)));

    // A 5 x 5 grid over 512 x 512 pixels, its inner corners moved by the water's waves.
    const int cells = 5;
    auto corner = [&](int i, int j) {
        TriVertex v;
        // The grid spans x 256 to 768 and y 128 to 640, centred on the screen. Edge corners stay
        // put and inner corners move by at most 2 pixels. u and v run from 0 to 1.
        double X = 256 + 512.0 * i / cells, Y = 128 + 512.0 * j / cells;
        double dx = i == 0 || i == cells ? 0 : 2 * std::sin(X / (1024 / 10.0) + 0.3);
        double dy = j == 0 || j == cells ? 0 : 2 * std::cos(Y / (768 / 10.0) + 0.3);
        v.x = float(X + dx);
        v.y = float(Y + dy);
        v.u = float(i) / cells;
        v.v = float(j) / cells;
        return v;
    };
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            TriVertex a = corner(i, j), b = corner(i + 1, j), c = corner(i, j + 1),
                      d = corner(i + 1, j + 1);
            // Two triangles per cell (a b c and b d c): 25 cells give 50 triangles and 150
            // vertices.
            mTriangles.insert(mTriangles.end(), {a, b, c, b, d, c});
        }
    // Pixman needs one destination-to-source transform per triangle. dst sends the k-th unit
    // vector to corner k on screen, and tex sends it to texel k. So tex * dst⁻¹ sends each screen
    // corner to its texel, and it is affine in between.
    for (size_t t = 0; t < mTriangles.size(); t += 3) {
        const TriVertex* v = &mTriangles[t];
        mPixmanTriangles.push_back({FixedPoint(v[0]), FixedPoint(v[1]), FixedPoint(v[2])});
        // Destination to texels: the inverse of the map texels -> destination the corners fix.
        Matrix3 toDest;
        double su[3], sv[3];
        for (int k = 0; k < 3; ++k) {
            su[k] = v[k].u * 512.0;
            sv[k] = v[k].v * 512.0;
        }
        Matrix3 tex, dst;
        for (int k = 0; k < 3; ++k) {
            tex.m[0][k] = su[k];
            tex.m[1][k] = sv[k];
            tex.m[2][k] = 1;
            dst.m[0][k] = v[k].x;
            dst.m[1][k] = v[k].y;
            dst.m[2][k] = 1;
        }
        Matrix3 dstInv;
        // Needs three non-collinear corners, which every grid triangle has.
        dst.Inverse(dstInv);
        mTriangleTransforms.push_back(ToPixman(tex * dstInv));
    }

    mPixScreen = Wrap(mScreen);
    mPixOpaque = Wrap(mOpaque);
    mPixTranslucent = Wrap(mTranslucent);
    mPixSprite = Wrap(mSprite);
    mPixStretch = Wrap(mStretchSource);
    mPixRotate = Wrap(mRotateSource);
    mPixTexture = Wrap(mTexture);
    // Pixman colours use 16-bit channels: 0x8888 is 0x88 * 0x101, the same alpha as the renderer's
    // 0x88000000 fill.
    pixman_color_t shade = {0, 0, 0, 0x8888};
    mPixSolid = pixman_image_create_solid_fill(&shade);

    pixman_transform_t half;
    // Pixman transforms map destination to source, so halving coordinates spreads the 512 x 384
    // source over the whole 1024 x 768 screen. PAD repeats edge pixels, so bilinear samples at the
    // border do not blend with empty space.
    pixman_transform_init_scale(&half, pixman_double_to_fixed(0.5), pixman_double_to_fixed(0.5));
    pixman_image_set_transform(mPixStretch, &half);
    pixman_image_set_filter(mPixStretch, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(mPixStretch, PIXMAN_REPEAT_PAD);

    // Moves the source centre (256, 256) to the origin, rotates, then moves it to the screen
    // centre. Pixman gets the inverse because its transform maps screen to source.
    mRotation = Matrix3::Translation(kWidth / 2.0, kHeight / 2.0) * Matrix3::Rotation(kAngle) *
                Matrix3::Translation(-256, -256);
    Matrix3 inverse;
    mRotation.Inverse(inverse);
    pixman_transform_t turn = ToPixman(inverse);
    pixman_image_set_transform(mPixRotate, &turn);
    pixman_image_set_filter(mPixRotate, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_filter(mPixTexture, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(mPixTexture, PIXMAN_REPEAT_PAD);

    // The rotated image's bounding box: where pixman is asked to composite.
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    // The four source corners mapped to the screen. Their bounds, widened by one pixel for
    // rounding and clipped to the screen, limit the area pixman composites.
    for (double cx : {0.0, 512.0})
        for (double cy : {0.0, 512.0}) {
            double dx, dy;
            mRotation.Apply(cx, cy, dx, dy);
            x0 = std::min(x0, dx);
            y0 = std::min(y0, dy);
            x1 = std::max(x1, dx);
            y1 = std::max(y1, dy);
        }
    Rect box = Rect(int(std::floor(x0)), int(std::floor(y0)), int(std::ceil(x1 - x0)) + 1,
                    int(std::ceil(y1 - y0)) + 1)
                   .Intersection(mScreen.Bounds());

    // Each call builds a new Graphics on mScreen, so settings made inside one draw apply only to
    // that call's object.
    auto ours = [this](auto draw) {
        return [this, draw] {
            Graphics g(&mScreen);
            draw(g);
        };
    };
    auto& ops = mOperations;
    // mPixels is the destination area one call covers: the full frame here, 2000 * 64 * 64 =
    // 8,192,000 for the sprites, and the 512 * 512 source area for the rotated and triangle
    // operations.
    const double frame = FramePixels();
    ops.push_back({"blit_opaque", frame, ours([this](Graphics& g) { g.Blit(&mOpaque, 0, 0); }),
                   [this] {
                       // SRC, OVER and ADD match the renderer's plain copy, alpha blend and
                       // additive blend.
                       pixman_image_composite32(PIXMAN_OP_SRC, mPixOpaque, nullptr, mPixScreen, 0,
                                                0, 0, 0, 0, 0, kWidth, kHeight);
                   }});
    ops.push_back({"blit_alpha", frame, ours([this](Graphics& g) { g.Blit(&mTranslucent, 0, 0); }),
                   [this] {
                       pixman_image_composite32(PIXMAN_OP_OVER, mPixTranslucent, nullptr,
                                                mPixScreen, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
                   }});
    ops.push_back({"blit_additive", frame,
                   ours([this](Graphics& g) {
                       g.UseBlend(DRAWMODE_ADDITIVE);
                       g.Blit(&mTranslucent, 0, 0);
                   }),
                   [this] {
                       pixman_image_composite32(PIXMAN_OP_ADD, mPixTranslucent, nullptr,
                                                mPixScreen, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
                   }});
    ops.push_back({"sprites_2000_64x64", 2000.0 * 64 * 64,
                   ours([this](Graphics& g) {
                       for (auto [x, y] : mSpritePlaces) g.Blit(&mSprite, x, y);
                   }),
                   [this] {
                       for (auto [x, y] : mSpritePlaces)
                           pixman_image_composite32(PIXMAN_OP_OVER, mPixSprite, nullptr,
                                                    mPixScreen, 0, 0, 0, 0, x, y, 64, 64);
                   }});
    ops.push_back({"stretch_bilinear_2x", frame,
                   ours([this](Graphics& g) { g.BlitStretched(&mStretchSource, Rect(0, 0, kWidth, kHeight)); }),
                   [this] {
                       pixman_image_composite32(PIXMAN_OP_OVER, mPixStretch, nullptr, mPixScreen,
                                                0, 0, 0, 0, 0, 0, kWidth, kHeight);
                   }});
    ops.push_back({"rotated_bilinear", 512.0 * 512,
                   ours([this](Graphics& g) {
                       g.UseSmoothing(true);
                       g.BlitRotated(&mRotateSource, kWidth / 2.0f - 256, kHeight / 2.0f - 256, kAngle);
                   }),
                   [this, box] {
                       pixman_image_composite32(PIXMAN_OP_OVER, mPixRotate, nullptr, mPixScreen,
                                                box.mX, box.mY, 0, 0, box.mX, box.mY,
                                                box.mWidth, box.mHeight);
                   }});
    ops.push_back({"triangles_50_512x512", 512.0 * 512,
                   ours([this](Graphics& g) {
                       g.UseSmoothing(true);
                       g.DrawTrianglesTex(&mTexture,
                                          reinterpret_cast<const TriVertex(*)[3]>(mTriangles.data()),
                                          int(mTriangles.size() / 3));
                   }),
                   [this] {
                       // Pixman composites triangles with the source image's own transform, so
                       // each triangle's transform is set just before it is drawn. PIXMAN_a8 is
                       // the format of the coverage mask.
                       for (size_t t = 0; t < mPixmanTriangles.size(); ++t) {
                           pixman_image_set_transform(mPixTexture, &mTriangleTransforms[t]);
                           pixman_composite_triangles(PIXMAN_OP_OVER, mPixTexture, mPixScreen,
                                                      PIXMAN_a8, 0, 0, 0, 0, 1,
                                                      &mPixmanTriangles[t]);
                       }
                   }});
    ops.push_back({"fill_opaque", frame,
                   ours([](Graphics& g) {
                       g.UseColour(0xFF336699u);
                       g.Fill(0, 0, kWidth, kHeight);
                   }),
                   [this] {
                       // Writes straight into the screen buffer: stride counted in 32-bit words,
                       // 32 bits per pixel.
                       pixman_fill(mScreen.GetBits(), kWidth, 32, 0, 0, kWidth, kHeight, 0xFF336699u);
                   }});
    ops.push_back({"fill_alpha", frame,
                   ours([](Graphics& g) {
                       g.UseColour(0x88000000u);
                       g.Fill(0, 0, kWidth, kHeight);
                   }),
                   [this] {
                       pixman_image_composite32(PIXMAN_OP_OVER, mPixSolid, nullptr, mPixScreen, 0,
                                                0, 0, 0, 0, 0, kWidth, kHeight);
                   }});
}

// Overwrites the screen with the opaque picture one row at a time, with no blending.
void BenchScene::CopyFrame() {
    uint32_t* dst = mScreen.GetBits();
    const uint32_t* src = mOpaque.GetBits();
    for (int y = 0; y < kHeight; ++y)
        std::memcpy(dst + size_t(y) * kWidth, src + size_t(y) * kWidth, kWidth * sizeof(uint32_t));
}

void BenchScene::Compare() {
    for (const BenchOperation& op : mOperations) {
        // Both sides start from the same grey. Our result is copied out before the second clear.
        mScreen.Clear(0xFF808080);
        op.mOurs();
        MemoryImage ours(mScreen);
        mScreen.Clear(0xFF808080);
        op.mPixman();
        double sum = 0;
        int worst = 0, changed = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                uint32_t a = ours.GetPixel(x, y), b = mScreen.GetPixel(x, y);
                // Counts pixels our side changed from grey. A pixel drawn exactly grey counts as
                // unchanged.
                changed += a != 0xFF808080u;
                // All four bytes, alpha included. The mean is over 4 * width * height channel
                // values.
                for (int s = 0; s < 32; s += 8) {
                    int d = std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF));
                    sum += d;
                    worst = std::max(worst, d);
                }
            }
        std::fprintf(stderr, "%-22s pixels drawn %7d  mean channel difference %.3f  largest %d\n",
                     op.mName.c_str(), changed, sum / (4.0 * kWidth * kHeight), worst);
    }
    // Restores the screen colour Build left, so later benchmarks start from the same picture.
    mScreen.Clear(0xFF204060);
}

} // namespace Fen
