/*
 * Renders single elements of one SVG drawing with librsvg onto a cairo surface of a fixed page
 * size, and cuts out the result as a straight-alpha MemoryImage with its page position. Open
 * parses the drawing and stores the handle and page size, which each later Render call uses. The
 * destructor releases the handle. Render crops either to the pixels the element drew or to the
 * logical geometry of the element or of a named box.
 */
#include "tools/layoutslicer/LayerRenderer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>

namespace Fen {

LayerRenderer::LayerRenderer() = default;

LayerRenderer::~LayerRenderer() {
    // mHandle stays null unless Open succeeded.
    if (mHandle) g_object_unref(mHandle);
}

bool LayerRenderer::Open(const std::string& document, const std::string& baseFile, int width,
                         int height, std::string& error) {
    GError* err = nullptr;
    // The base file is what librsvg resolves relative references in the drawing against.
    GFile* base = g_file_new_for_path(baseFile.c_str());
    GInputStream* stream = g_memory_input_stream_new_from_data(document.data(),
                                                              gssize(document.size()), nullptr);
    RsvgHandle* handle = rsvg_handle_new_from_stream_sync(stream, base, RSVG_HANDLE_FLAGS_NONE,
                                                          nullptr, &err);
    g_object_unref(stream);
    g_object_unref(base);
    if (!handle) {
        error = err ? err->message : "librsvg refused the drawing";
        if (err) g_error_free(err);
        return false;
    }
    // At 96 dpi, one CSS pixel is one output pixel.
    rsvg_handle_set_dpi(handle, 96.0);
    mHandle = handle;
    mWidth = width;
    mHeight = height;
    return true;
}

bool LayerRenderer::Render(const std::string& elementId, bool boundsCrop, const std::string& boxId,
                           CutImage& out, std::string& error) {
    // Resetting `out` first means any failure leaves an empty cut.
    out = CutImage();
    RsvgHandle* handle = static_cast<RsvgHandle*>(mHandle);
    std::string ref = "#" + elementId;
    // The viewport is the whole page, so element coordinates map one to one onto surface pixels,
    // and the cut's position is a page position.
    RsvgRectangle viewport = {0, 0, double(mWidth), double(mHeight)};
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, mWidth, mHeight);
    cairo_t* cr = cairo_create(surface);
    GError* err = nullptr;
    gboolean ok = rsvg_handle_render_layer(handle, cr, ref.c_str(), &viewport, &err);
    cairo_destroy(cr);
    // Flushing finishes cairo's drawing before the pixel data is read directly.
    cairo_surface_flush(surface);
    if (!ok) {
        error = err ? err->message : "librsvg could not render it";
        if (err) g_error_free(err);
        cairo_surface_destroy(surface);
        return false;
    }
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    auto pixel = [&](int x, int y) {
        return *reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride) + size_t(x) * 4);
    };
    // The box starts out empty, with x1 < x0, so an element that draws nothing yields no image
    // while still returning true.
    int x0 = mWidth, y0 = mHeight, x1 = -1, y1 = -1;
    if (boundsCrop || !boxId.empty()) {
        RsvgRectangle ink, logical;
        // Takes the geometry of the box element when one is named, and otherwise the element's own
        // geometry.
        std::string boxRef = boxId.empty() ? ref : "#" + boxId;
        if (!rsvg_handle_get_geometry_for_layer(handle, boxRef.c_str(), &viewport, &ink, &logical, &err)) {
            error = err ? err->message : "no geometry";
            if (err) g_error_free(err);
            cairo_surface_destroy(surface);
            return false;
        }
        // The logical box is snapped outward to whole pixels and clipped to the page, with a 1e-6
        // tolerance so that near-integer edges do not add a row or column. For example, x 10.2
        // with width 5.5 covers columns 10 to 15.
        x0 = std::max(0, int(std::floor(logical.x + 1e-6)));
        y0 = std::max(0, int(std::floor(logical.y + 1e-6)));
        x1 = std::min(mWidth, int(std::ceil(logical.x + logical.width - 1e-6))) - 1;
        y1 = std::min(mHeight, int(std::ceil(logical.y + logical.height - 1e-6))) - 1;
    } else {
        // Without a box, the cut is the tight bounds of every pixel with non-zero alpha.
        for (int y = 0; y < mHeight; ++y) {
            for (int x = 0; x < mWidth; ++x) {
                if ((pixel(x, y) >> 24) == 0) continue;
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 >= x0 && y1 >= y0) {
        int w = x1 - x0 + 1, h = y1 - y0 + 1;
        auto image = std::make_unique<MemoryImage>(w, h);
        uint32_t* bits = image->GetBits();
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                uint32_t p = pixel(x0 + x, y0 + y);
                uint32_t a = p >> 24;
                uint32_t straight = 0;
                if (a) {
                    // cairo keeps premultiplied colour; the game's images are straight.
                    auto un = [&](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
                    straight = (a << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) |
                               un(p & 255);
                }
                bits[size_t(y) * size_t(w) + size_t(x)] = straight;
            }
        }
        image->BitsChanged();
        out.mImage = std::move(image);
        // Records the cut's top-left corner on the page.
        out.mX = x0;
        out.mY = y0;
    }
    cairo_surface_destroy(surface);
    return true;
}

} // namespace Fen
