#pragma once
// Turns an image record of the manifest into an image: the file with its alpha mask, an
// alpha image or a one-cell alpha grid over it, the cell grid, animation and display hints.
#include <memory>
#include <string>

#include "framework/graphics/DDImage.h"
#include "framework/resources/ResourceRecords.h"

namespace Fen {

// The loaded image, or nullptr with the manifest's error text in `error`.
std::unique_ptr<DDImage> LoadImageResource(const ImageResource& record, std::string& error);

// Moves a plain memory image into a display image (pixels, grid, path and animation kept).
std::unique_ptr<DDImage> ToDisplayImage(std::unique_ptr<MemoryImage> image);

} // namespace Fen
