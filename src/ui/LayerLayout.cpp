/*
 * Reads a layout's layers.ini as keys of the unnamed section, each with up to seven integers: the
 * first two are the place and the seventh the depth. ParseLayers builds one layer per key and
 * orders the layers by depth. UseLanguagePictures then changes the path and place of the named
 * layers from the language subfolder. Images are loaded only after both steps, because ImageFile
 * reads mImagePath. Drawing walks mLayers in that order.
 */
#include "src/ui/LayerLayout.h"

#include <cstdio>

#include "framework/files/FileData.h"
#include "framework/files/IniDocument.h"
#include "framework/files/ProcessLog.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageLoader.h"
#include "framework/graphics/MemoryImage.h"
#include "src/ui/Lang.h"

namespace Fen {

Image* LayoutLayer::GetImage() const { return mImage.get(); }

Rect LayoutLayer::GetRect() const {
    // A layer without an image still reports its place.
    if (!mImage) return Rect(mX, mY, 0, 0);
    return Rect(mX, mY, mImage->GetWidth(), mImage->GetHeight());
}

LayerLayout::LayerLayout(const std::string& folder, bool loadImages)
    : LayerLayout(folder, loadImages, Lang::Language()) {}

LayerLayout::LayerLayout(const std::string& folder, bool loadImages, const std::string& language)
    : mFolder(folder) {
    std::vector<uint8_t> bytes;
    // When the file cannot be read, mLoaded stays false, mLayers stays empty and no language
    // pictures are looked for, so LoadLayerImages finds nothing to do.
    if (ReadFileData(folder + "/layers.ini", bytes)) {
        mLoaded = true;
        ParseLayers(bytes);
        UseLanguagePictures(language);
    } else {
        FEN_LOG_ERROR("Can't load file: \"%s\"", (folder + "/layers.ini").c_str());
    }
    // Runs after the language override, so the substituted paths are the ones loaded.
    if (loadImages) LoadLayerImages();
}

void LayerLayout::UseLanguagePictures(const std::string& code) {
    // A code containing a slash, backslash or dot is refused, so the code can only name a single
    // subfolder of the layout.
    if (code.empty() || code == "en" || code.find_first_of("/\\.") != std::string::npos) return;
    bool separated = !mFolder.empty() && (mFolder.back() == '/' || mFolder.back() == '\\');
    // Example: folder "data/map" gives sub "/de/" and file "data/map/de/layers.ini"; folder
    // "data/map/" gives sub "de/".
    std::string sub = (separated ? "" : "/") + code + "/";
    std::string file = mFolder + sub + "layers.ini";
    // Checked before reading, so a layout without pictures of its own stays silent, while a file
    // that exists but cannot be read is logged.
    if (!DataFileExists(file)) return;  // no words in this layout's pictures
    std::vector<uint8_t> bytes;
    if (!ReadFileData(file, bytes)) {
        FEN_LOG_ERROR("Can't load file: \"%s\": the layout's pictures stay English", file.c_str());
        return;
    }
    IniDocument doc;
    doc.LoadFromBytes(bytes.data(), bytes.size(), false, file);
    for (const std::string& key : doc.GetKeyNames("")) {
        LayoutLayer* layer = FindLayer(key);
        int x = 0, y = 0;
        // Each entry needs two integers. No depth is read here, so a layer keeps its place in the
        // drawing order.
        if (!layer || std::sscanf(doc.GetValue("", key).c_str(), "%d%d", &x, &y) != 2) {
            FEN_LOG_ERROR("Layout \"%s\": \"%s\" names no layer of the layout or no place", file.c_str(),
                          key.c_str());
            continue;
        }
        // The name is unchanged, so FindLayer still finds the layer by its name from the main
        // file.
        layer->mImagePath = sub + key;
        layer->mX = x;
        layer->mY = y;
    }
    // Set even when every entry was refused.
    mLanguage = code;
}

LayerLayout::~LayerLayout() = default;

void LayerLayout::ParseLayers(const std::vector<uint8_t>& bytes) {
    // Cleared so that a second parse replaces the layers instead of adding to them.
    mLayers.clear();
    IniDocument doc;
    doc.LoadFromBytes(bytes.data(), bytes.size(), false, mFolder + "/layers.ini");
    for (const std::string& key : doc.GetKeyNames("")) {
        auto layer = std::make_unique<LayoutLayer>();
        layer->mName = key;
        layer->mImagePath = key;
        int v[7] = {0, 0, 0, 0, 0, 0, 0};
        // The sscanf result is not checked, so missing numbers stay 0: "10 20" gives place (10,
        // 20) and depth 0. v[2] to v[5] are read but not used.
        std::sscanf(doc.GetValue("", key).c_str(), "%d%d%d%d%d%d%d", &v[0], &v[1], &v[2], &v[3],
                    &v[4], &v[5], &v[6]);
        layer->mX = v[0];
        layer->mY = v[1];
        layer->mDepth = v[6];
        mLayers.push_back(std::move(layer));
    }
    // Stable by depth: equal depths keep their file order.
    for (size_t i = 1; i < mLayers.size(); ++i)
        for (size_t j = i; j > 0 && mLayers[j - 1]->mDepth > mLayers[j]->mDepth; --j)
            std::swap(mLayers[j - 1], mLayers[j]);
}

LayoutLayer* LayerLayout::FindLayer(const std::string& name) const {
    // A linear search: of two layers with the same name, only the earlier one in drawing order is
    // ever found.
    for (const auto& l : mLayers)
        if (l->mName == name) return l.get();
    return nullptr;
}

void LayerLayout::LoadLayerImages() {
    for (auto& l : mLayers) {
        // mNeedsImage is cleared even when loading fails, so a later call does not retry; a layer
        // whose flag is already false keeps its current image.
        if (!l->mNeedsImage) continue;
        l->mImage.reset(LoadImageFile(ImageFile(*l), true));
        l->mNeedsImage = false;
    }
}

void LayerLayout::DrawLayer(LayoutLayer& layer, Graphics& g, int dx, int dy) {
    // A layer without an image is skipped even when mCustomDraw is set.
    if (!layer.mVisible || !layer.mImage) return;
    if (layer.mCustomDraw) {
        layer.mCustomDraw(g, layer);
        return;
    }
    // The drawn place is the layout place plus the layer's own offset plus the call's offset.
    int x = layer.mX + layer.mOffsetX + dx, y = layer.mY + layer.mOffsetY + dy;
    if (layer.mMirrored) g.BlitMirrored(layer.mImage.get(), x, y);
    else g.Blit(layer.mImage.get(), x, y);
}

void LayerLayout::DrawLayers(Graphics& g) {
    // No extra offset here: layers land at their layout places.
    for (auto& l : mLayers) DrawLayer(*l, g);
}

Rect LayerLayout::LayerRect(const std::string& name) const {
    LayoutLayer* l = FindLayer(name);
    // An unknown name gives a default Rect.
    return l ? l->GetRect() : Rect();
}

} // namespace Fen
