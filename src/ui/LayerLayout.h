#pragma once
// A screen's picture as a folder of pre-cut layer images listed in its "layers.ini":
// each layer has a name, a screen position and a depth. Screens draw the layers as
// their background, look named layers up to place text and widgets, and turn pairs of
// layers into game buttons.
// A layout may have pictures of its own for a language: the folder's subfolder named by the
// language code ("de/") holds the layers whose pictures carry words, with a layers.ini of
// those alone. A layout made in that language takes those layers from there (their pictures
// and places) and every other layer from the folder itself.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/Rect.h"

namespace Fen {

class Graphics;
class Image;
class MemoryImage;

struct LayoutLayer {
    std::string mName;
    std::string mImagePath;   // relative to the layout folder, without extension
    bool mNeedsImage = true;
    bool mReserved = false;
    int mX = 0, mY = 0;
    int mOffsetX = 0, mOffsetY = 0;
    int mDepth = 0;
    bool mVisible = true;
    bool mMirrored = false;
    std::unique_ptr<MemoryImage> mImage;
    // Called instead of drawing the image when set.
    std::function<void(Graphics&, LayoutLayer&)> mCustomDraw;

    Image* GetImage() const;
    // (x, y, image width, image height); an empty size without an image.
    Rect GetRect() const;
};

class LayerLayout {
public:
    // Reads folder + "/layers.ini" and, when asked, loads the images at once, in the
    // language of the game's texts (Lang::Language()) or the one given.
    LayerLayout(const std::string& folder, bool loadImages);
    LayerLayout(const std::string& folder, bool loadImages, const std::string& language);
    ~LayerLayout();
    LayerLayout(const LayerLayout&) = delete;
    LayerLayout& operator=(const LayerLayout&) = delete;

    // The language whose pictures the layout took ("en" when it has none of its own).
    const std::string& Language() const { return mLanguage; }
    // The file of a layer's picture without extension (folder and image path).
    std::string ImageFile(const LayoutLayer& layer) const { return mFolder + layer.mImagePath; }

    // The first layer of that exact name in drawing order, or null.
    LayoutLayer* FindLayer(const std::string& name) const;
    void LoadLayerImages();
    void DrawLayers(Graphics& g);
    void DrawLayer(LayoutLayer& layer, Graphics& g, int dx = 0, int dy = 0);
    // (x, y, image width, image height) of a named layer; empty when there is none.
    Rect LayerRect(const std::string& name) const;
    Rect GetPsdItemRect(const std::string& name) const { return LayerRect(name); }

    const std::string& Folder() const { return mFolder; }
    const std::vector<std::unique_ptr<LayoutLayer>>& Layers() const { return mLayers; }
    // The file could be read (an empty layout otherwise).
    bool IsLoaded() const { return mLoaded; }

    // Parses the text of a layers.ini (the one entry point for bad input).
    void ParseLayers(const std::vector<uint8_t>& bytes);

private:
    void UseLanguagePictures(const std::string& code);

    std::string mFolder;
    std::string mLanguage = "en";
    std::vector<std::unique_ptr<LayoutLayer>> mLayers;  // drawing order
    bool mLoaded = false;
};

} // namespace Fen
