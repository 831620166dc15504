#pragma once
// The renderer benchmark's scene: a 1024 x 768 screen and the images drawn into it, each
// operation done once by our renderer and once by pixman on the same pixels.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pixman.h>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

namespace Fen {

struct BenchOperation {
    std::string mName;
    double mPixels = 0;             // destination pixels one call covers
    std::function<void()> mOurs;
    std::function<void()> mPixman;
};

class BenchScene {
public:
    static constexpr int kWidth = 1024, kHeight = 768;

    BenchScene();
    ~BenchScene();
    BenchScene(const BenchScene&) = delete;
    BenchScene& operator=(const BenchScene&) = delete;

    const std::vector<BenchOperation>& Operations() const { return mOperations; }
    // A plain copy of the frame, row by row: the yardstick for the blits.
    void CopyFrame();
    double FramePixels() const { return double(kWidth) * kHeight; }
    // Draws every operation both ways onto a cleared screen and prints to stderr how far
    // the pictures are apart (a check that pixman is asked to do the same thing).
    void Compare();

private:
    void Build();
    pixman_image_t* Wrap(MemoryImage& img);

    MemoryImage mScreen, mCopy;
    MemoryImage mOpaque, mTranslucent, mSprite, mStretchSource, mRotateSource, mTexture;
    std::vector<std::pair<int, int>> mSpritePlaces;
    std::vector<TriVertex> mTriangles;
    std::vector<pixman_triangle_t> mPixmanTriangles;
    std::vector<pixman_transform_t> mTriangleTransforms;
    Matrix3 mRotation;
    pixman_image_t *mPixScreen = nullptr, *mPixOpaque = nullptr, *mPixTranslucent = nullptr,
                   *mPixSprite = nullptr, *mPixStretch = nullptr, *mPixRotate = nullptr,
                   *mPixTexture = nullptr, *mPixSolid = nullptr;
    std::vector<BenchOperation> mOperations;
};

} // namespace Fen
