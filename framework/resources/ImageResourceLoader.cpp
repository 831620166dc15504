/*
 * Loads an image resource and turns it into a display image. The main image is read first. An
 * optional full-size alpha image and then an optional per-cell alpha grid replace its alpha.
 * Finally the grid layout, animation info and texture hints are set on a DDImage. Any load failure
 * or size mismatch returns nullptr with a message in `error`.
 */
#include "framework/resources/ImageResourceLoader.h"

#include "framework/files/ProcessLog.h"
#include "framework/graphics/ImageLoader.h"

namespace Fen {
namespace {

// Each pixel's alpha becomes the blue channel of the mask pixel at (x mod w, y mod h):
// the same mask for every cell of a grid, or the one full-size mask when it is as large.
void ApplyMask(MemoryImage& image, const MemoryImage& mask) {
    // An empty mask or an image without pixels is left unchanged.
    int mw = mask.GetWidth(), mh = mask.GetHeight();
    if (mw <= 0 || mh <= 0 || !image.GetBits()) return;
    uint32_t* bits = image.GetBits();
    const uint32_t* alpha = mask.GetBits();
    for (int y = 0; y < image.GetHeight(); ++y) {
        uint32_t* row = bits + size_t(y) * size_t(image.GetWidth());
        const uint32_t* maskRow = alpha + size_t(y % mh) * size_t(mw);
        for (int x = 0; x < image.GetWidth(); ++x)
            row[x] = (row[x] & 0xFFFFFF) | ((maskRow[x % mw] & 0xFF) << 24);
    }
    image.BitsChanged();
}

std::string SizeText(const MemoryImage& image) {
    return std::to_string(image.GetWidth()) + "x" + std::to_string(image.GetHeight());
}

} // namespace

std::unique_ptr<DDImage> ToDisplayImage(std::unique_ptr<MemoryImage> image) {
    if (!image) return nullptr;
    auto display = std::make_unique<DDImage>();
    // The new DDImage's MemoryImage part is assigned from the loaded image through MemoryImage's
    // assignment.
    static_cast<MemoryImage&>(*display) = *image;
    return display;
}

std::unique_ptr<DDImage> LoadImageResource(const ImageResource& r, std::string& error) {
    std::unique_ptr<MemoryImage> image(LoadImageFile(r.mPath, true, r.mAlphaColour));
    if (!image) {
        error = "Failed to load image: " + r.mPath;
        return nullptr;
    }

    if (!r.mAlphaImage.empty()) {
        std::unique_ptr<MemoryImage> mask(LoadImageFile(r.mAlphaImage, false));
        if (!mask) {
            error = "Failed to load image: " + r.mAlphaImage;
            return nullptr;
        }
        // A full alpha image must match the main image exactly; otherwise both sizes are logged.
        if (mask->GetWidth() != image->GetWidth() || mask->GetHeight() != image->GetHeight()) {
            error = "AlphaImage size mismatch between " + r.mPath + " and " + r.mAlphaImage;
            FEN_LOG_ERROR("Image \"%s\" is %s, its alpha image %s", r.mPath.c_str(),
                          SizeText(*image).c_str(), SizeText(*mask).c_str());
            return nullptr;
        }
        ApplyMask(*image, *mask);
    }

    if (!r.mAlphaGrid.empty()) {
        std::unique_ptr<MemoryImage> mask(LoadImageFile(r.mAlphaGrid, false));
        if (!mask) {
            error = "Failed to load image: " + r.mAlphaGrid;
            return nullptr;
        }
        // The grid mask must be one cell: e.g. a 256x64 image with 4 columns and 1 row needs a
        // 64x64 mask, which ApplyMask repeats over every cell.
        int cellWidth = image->GetWidth() / r.mCols, cellHeight = image->GetHeight() / r.mRows;
        if (mask->GetWidth() != cellWidth || mask->GetHeight() != cellHeight) {
            error = "GridAlphaImage size mismatch between " + r.mPath + " and " + r.mAlphaGrid;
            FEN_LOG_ERROR("Image \"%s\": a cell is %dx%d, its alpha grid %s", r.mPath.c_str(),
                          cellWidth, cellHeight, SizeText(*mask).c_str());
            return nullptr;
        }
        // Applied after the full alpha image, so where both are given the grid's alpha replaces it
        // everywhere.
        ApplyMask(*image, *mask);
    }

    image->mNumRows = r.mRows;
    image->mNumCols = r.mCols;
    image->mAnimInfo = r.mAnim;
    std::unique_ptr<DDImage> display = ToDisplayImage(std::move(image));
    // When both hints are set A4R4G4B4 wins; with neither, the display image's own format is left
    // as it is.
    if (r.mHints.mA4R4G4B4) display->mTextureFormat = TextureFormat::A4R4G4B4;
    else if (r.mHints.mA8R8G8B8) display->mTextureFormat = TextureFormat::A8R8G8B8;
    // Without hardware acceleration the "2d" qualifier is the one that counts.
    display->mDropBitsAfterCopy = r.mHints.mNoBits || r.mHints.mNoBits2D;
    display->BitsChanged();
    return display;
}

} // namespace Fen
