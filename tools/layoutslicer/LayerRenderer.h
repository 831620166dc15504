#pragma once
// Renders single elements of a prepared SVG drawing (librsvg onto a cairo canvas of the
// drawing's size) and cuts each to its box: the visible pixels, or the element's geometry.
#include <memory>
#include <string>

#include "framework/graphics/MemoryImage.h"

namespace Fen {

struct CutImage {
    std::unique_ptr<MemoryImage> mImage;  // straight (not premultiplied) 0xAARRGGBB
    int mX = 0, mY = 0;                   // top-left corner on the canvas
};

class LayerRenderer {
public:
    LayerRenderer();
    ~LayerRenderer();
    LayerRenderer(const LayerRenderer&) = delete;
    LayerRenderer& operator=(const LayerRenderer&) = delete;

    // `baseFile` resolves relative references inside the drawing.
    bool Open(const std::string& document, const std::string& baseFile, int width, int height,
              std::string& error);
    // The element's pixels cut to their box: the visible pixels (ink), the element's geometry
    // (bounds) or, with `boxId`, that element's geometry. No image when it draws nothing (ink)
    // or has no geometry. False with `error` when the element cannot be rendered.
    bool Render(const std::string& elementId, bool boundsCrop, const std::string& boxId,
                CutImage& out, std::string& error);

private:
    void* mHandle = nullptr;  // RsvgHandle
    int mWidth = 0, mHeight = 0;
};

} // namespace Fen
