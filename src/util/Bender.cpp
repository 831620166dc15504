/*
 * Bends an image through a range of angles into one grid image, and finds that grid again later.
 * SetParams builds a key from the name and settings, loads the base image, and takes the grid from
 * the shipped folder, then from the cache folder, and otherwise builds it with MakeSet and writes
 * it to the cache. MakeSet sizes each cell with Padding and fills the cells with BendInto, ten to
 * a row. CellForAngle maps an angle to the cell drawn for it.
 */
#include "src/util/Bender.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "framework/files/ProcessLog.h"
#include "framework/graphics/ImageLoader.h"
#include "framework/graphics/codecs/PngCodec.h"

namespace Fen {

namespace {
// A function-local static, so the folder exists whenever SetCacheFolder or CacheFolder is first
// called.
std::string& CacheFolderSlot() {
    static std::string folder;
    return folder;
}

constexpr double kPi = 3.14159265358979323846;

int Channel(uint32_t argb, int shift) { return int((argb >> shift) & 0xFF); }
} // namespace

BendedSet::BendedSet(bool direction, int stepType) : mDirection(direction), mStepType(stepType) {}
BendedSet::~BendedSet() = default;

void BendedSet::SetCacheFolder(const std::string& folder) { CacheFolderSlot() = folder; }
const std::string& BendedSet::CacheFolder() { return CacheFolderSlot(); }

std::string BendedSet::MakeKey(const std::string& name, bool direction, int maxAngle, int stepType) {
    char tail[64];
    // Example: name "rope.png", direction false, angle 45 and step type 2 give
    // "rope.pngSet_0_45_2".
    std::snprintf(tail, sizeof tail, "Set_%d_%d_%d", direction ? 1 : 0, maxAngle, stepType);
    return name + tail;
}

float BendedSet::StepDegrees(int stepType) {
    switch (stepType) {
    case 0: return 0.25f;
    case 1: return 0.5f;
    case 2: return 1.0f;
    default: return 0.0f;
    }
}

int BendedSet::CellForAngle(float degrees) const {
    float step = StepDegrees(mStepType);
    if (step <= 0 || mColumns <= 0) return 0;
    float a = std::clamp(degrees, -45.0f, 45.0f);
    // Cells count up from -45 degrees. With step 1, 10 degrees gives 55 / 1 = cell 55; with step
    // 0.5 it gives cell 110.
    int cell = int(std::lround((a + 45.0f) / step));
    return std::clamp(cell, 0, mColumns * mRows - 1);
}

void BendedSet::Padding(int width, int height, int& padX, int& padY) {
    const double a = 45.0 * kPi / 180.0;
    const double w = width, h = height;
    const double r = h / a;
    // The image bent fully to 45 degrees becomes an arc of radius r = height / angle. padX is how
    // far its edge drifts sideways and padY how far it rises above the height, each plus 2. Width
    // 10 and height 20 give r 25.46, padX int(20.46 - 14.47 + 2) = 7 and padY int(21.54 - 20 + 2)
    // = 3, so cells of 24 x 23.
    padX = int((r - w / 2) - std::cos(a) * (r - w / 2) + 2);
    padY = int(std::max(std::sin(a) * (w / 2 + r), h) - h + 2);
}

void BendedSet::BendInto(const MemoryImage& base, float degrees, bool direction, int padX,
                         int padY, MemoryImage& out, int ox, int oy) {
    const int W = base.GetWidth(), H = base.GetHeight();
    const int cellW = W + 2 * padX, cellH = H + padY;
    if (W <= 0 || H <= 0) return;
    auto put = [&](int i, int j, uint32_t argb) {
        int x = ox + i, y = oy + j;
        if (x >= 0 && y >= 0 && x < out.GetWidth() && y < out.GetHeight()) out.SetPixel(x, y, argb);
    };
    // With no bend the image is copied plainly: at the cell's top for direction true, and at its
    // bottom otherwise.
    if (degrees == 0) {
        int top = direction ? 0 : padY;
        for (int j = 0; j < H; ++j)
            for (int i = 0; i < W; ++i) put(padX + i, top + j, base.GetPixel(i, j));
        return;
    }
    auto src = [&](long long x, long long y) -> uint32_t {
        return x >= 0 && y >= 0 && x < W && y < H ? base.GetPixel(int(x), int(y)) : 0u;
    };
    const double d = degrees * kPi / 180.0;
    // Each cell pixel is mapped back into the base image in polar terms around the point padX + e
    // along the row. Its distance gives the column s and its angle gives the row v, where H / d is
    // the radius at which an arc of d radians is H long.
    const double e = W / 2.0 + H / d;
    for (int j = 0; j < cellH; ++j) {
        // Rows count from the cell's top for direction true and from its bottom otherwise.
        const double jj = direction ? j : double(H + padY - j);
        for (int i = 0; i < cellW; ++i) {
            const double f = padX + e - i;
            const double theta = std::atan(jj / f);
            const double s = e - f / std::cos(theta);
            const double v = direction ? H * theta / d : H * (1 - theta / d);
            // Far outside the image (or not a number): nothing to sample.
            if (!(s > -2 && s < W + 1 && v > -2 && v < H + 1)) continue;
            const long long m = (long long)s, t = (long long)v;
            // These are bilinear weights. Each channel below mixes the four neighbours, and pixels
            // outside the base count as zero, so the edges fade out.
            const double u = std::max(s - double(m), 0.0), q = std::max(v - double(t), 0.0);
            const uint32_t p00 = src(m, t), p10 = src(m + 1, t), p01 = src(m, t + 1),
                           p11 = src(m + 1, t + 1);
            uint32_t argb = 0;
            for (int shift = 24; shift >= 0; shift -= 8) {
                double c = Channel(p00, shift) * (1 - u) * (1 - q) + Channel(p10, shift) * u * (1 - q) +
                           Channel(p01, shift) * (1 - u) * q + Channel(p11, shift) * u * q;
                int value = std::clamp(int(c), 0, 255);
                argb |= uint32_t(value) << shift;
            }
            put(i, j, argb);
        }
    }
}

std::unique_ptr<MemoryImage> BendedSet::MakeSet(const MemoryImage& base, bool direction,
                                                float step, int& columns, int& rows) {
    columns = rows = 0;
    if (step <= 0 || base.GetWidth() <= 0 || base.GetHeight() <= 0) return nullptr;
    int padX, padY;
    Padding(base.GetWidth(), base.GetHeight(), padX, padY);
    const int cellW = base.GetWidth() + 2 * padX, cellH = base.GetHeight() + padY;
    // Step 1 gives n = 91 copies in 10 columns and 10 rows; step 0.25 gives 361 copies in 37 rows.
    const int n = int(2 * 45 / step + 1);
    columns = std::min(n, 10);
    rows = RowsFor(n);
    auto set = std::make_unique<MemoryImage>(cellW * columns, cellH * rows);
    int cell = 0;
    for (float a = -45; a < 46; a += step, ++cell) {
        if (cell >= columns * rows) break;
        BendInto(base, a, direction, padX, padY, *set, (cell % 10) * cellW, (cell / 10) * cellH);
    }
    set->BitsChanged();
    return set;
}

void BendedSet::SetParams(const std::string& name) {
    const std::string key = MakeKey(name, mDirection, mMaxAngle, mStepType);
    // The key is stored before loading, so a repeat call with the same name and settings does
    // nothing even when the base image was missing.
    if (key == mKey) return;
    mBase.reset();
    mSet.reset();
    mColumns = mRows = 0;
    mKey = key;

    const std::string basePath = "data\\Images\\" + name;
    mBase.reset(LoadImageFile(basePath, true));
    if (!mBase) {
        FEN_LOG_ERROR("Base DDImage for bended set not found: %s", basePath.c_str());
        return;
    }
    const float step = StepDegrees(mStepType);
    if (step <= 0) return;
    const int n = int(90 / step + 1);

    // The set the data build made, then one made on an earlier run.
    std::unique_ptr<MemoryImage> cached(LoadImageFile("data\\Images\\bended_sets\\" + key, false));
    const std::string cachePath =
        CacheFolder().empty() ? "" : CacheFolder() + "/bended_sets/" + key + ".png";
    if (!cached && !cachePath.empty() && std::filesystem::exists(cachePath))
        cached.reset(LoadImageFile(cachePath, false));
    if (cached) {
        mSet = std::move(cached);
        // A loaded grid is taken to be laid out ten to a row, as MakeSet lays it.
        mColumns = 10;
        mRows = RowsFor(n);
        return;
    }

    mSet = MakeSet(*mBase, mDirection, step, mColumns, mRows);
    // The program folder may be read-only: a set made now goes to the per-user cache.
    if (mSet && !cachePath.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(CacheFolder() + "/bended_sets", ec);
        if (!WritePng(*mSet, cachePath))
            FEN_LOG_ERROR("Can't write bended set: \"%s\"", cachePath.c_str());
    }
}

} // namespace Fen
