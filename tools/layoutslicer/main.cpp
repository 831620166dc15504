// layoutslicer [--sprites] DRAWING.svg OUTDIR
// Layout mode: OUTDIR becomes the layout folder: it is emptied, every layer of the drawing
// is written as OUTDIR/<layer name>.png cut to its box, and layers.ini lists them as
// "name = x y 0 0 0 0 depth" in drawing order.
// Sprite mode (--sprites): the layers are loose pictures written below OUTDIR by name; no
// layers.ini, nothing else in OUTDIR is touched.
// Frame sets (FrameSet.h) give one picture per frame; an animation's .anm file is written
// beside its frame folder.
// File names are the layer names in lower case (the game's file lookups ignore case).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "framework/graphics/codecs/PngCodec.h"
#include "tools/layoutslicer/LayerRenderer.h"
#include "tools/layoutslicer/SvgLayerSource.h"
#include "tools/layoutslicer/TextWrapper.h"

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

int Fail(const std::string& file, const std::string& message) {
    std::fprintf(stderr, "layoutslicer: %s: %s\n", file.c_str(), message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool sprites = !args.empty() && args[0] == "--sprites";
    if (sprites) args.erase(args.begin());
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: layoutslicer [--sprites] DRAWING.svg OUTDIR\n");
        return 2;
    }
    const std::string& input = args[0];
    fs::path outDir = args[1];

    Fen::TextWrapper wrapper;
    Fen::SvgLayerSource source;
    if (!source.Load(input, wrapper)) {
        for (const std::string& e : source.Errors()) Fail(input, e);
        return 1;
    }
    Fen::LayerRenderer renderer;
    std::string error;
    if (!renderer.Open(source.Document(), fs::absolute(input).string(), source.Width(),
                       source.Height(), error))
        return Fail(input, error);

    std::error_code ec;
    if (!sprites) fs::remove_all(outDir, ec);
    fs::create_directories(outDir, ec);

    std::string ini;
    int failures = 0;
    std::vector<std::pair<int, int>> sizes(source.Layers().size(), {0, 0});
    for (size_t index = 0; index < source.Layers().size(); ++index) {
        const Fen::LayerSpec& layer = source.Layers()[index];
        Fen::CutImage cut;
        if (!renderer.Render(layer.mElementId, layer.mBoundsCrop, layer.mBoxId, cut, error)) {
            failures += Fail(input, "layer \"" + layer.mName + "\": " + error);
            continue;
        }
        if (!cut.mImage) {
            failures += Fail(input, "layer \"" + layer.mName + "\" draws nothing on the canvas");
            continue;
        }
        sizes[index] = {cut.mImage->GetWidth(), cut.mImage->GetHeight()};
        fs::path file = outDir / (Lower(layer.mName) + ".png");
        fs::create_directories(file.parent_path(), ec);
        if (!Fen::WritePng(*cut.mImage, file.string())) {
            failures += Fail(input, "can't write \"" + file.string() + "\"");
            continue;
        }
        ini += layer.mName + " = " + std::to_string(cut.mX) + " " + std::to_string(cut.mY) +
               " 0 0 0 0 " + std::to_string(layer.mDepth) + "\r\n";
    }
    for (const Fen::FrameSetSpec& set : source.FrameSets()) {
        for (size_t i : set.mLayers) {
            if (sizes[i] == sizes[set.mLayers.front()]) continue;
            const auto& first = source.Layers()[set.mLayers.front()];
            failures += Fail(input, "frame \"" + source.Layers()[i].mName + "\" is " +
                                        std::to_string(sizes[i].first) + "x" + std::to_string(sizes[i].second) +
                                        ", \"" + first.mName + "\" " + std::to_string(sizes[set.mLayers.front()].first) +
                                        "x" + std::to_string(sizes[set.mLayers.front()].second));
        }
    }
    if (failures) return 1;
    std::map<std::string, std::vector<const Fen::AnimSection*>> anmFiles;
    for (const Fen::AnimSection& a : source.Animations()) anmFiles[Lower(a.mFile)].push_back(&a);
    for (const auto& [name, sections] : anmFiles) {
        std::ofstream out(outDir / name, std::ios::binary);
        out << Fen::AnmText(sections);
        if (!out) return Fail(input, "can't write " + name);
    }
    if (!sprites) {
        std::ofstream out(outDir / "layers.ini", std::ios::binary);
        out << ini;
        if (!out) return Fail(input, "can't write layers.ini");
    }
    return 0;
}
