// layoutslicer [--sprites] [--lang CODE TABLE] DRAWING.svg OUTDIR
// Layout mode: OUTDIR becomes the layout folder: it is emptied, every layer of the drawing
// is written as OUTDIR/<layer name>.png cut to its box, and layers.ini lists them as
// "name = x y 0 0 0 0 depth" in drawing order.
// With --lang (layout mode), the drawing is read a second time with its words from TABLE
// (Translation.h) and every layer whose picture then differs is written below OUTDIR/CODE/,
// listed in OUTDIR/CODE/layers.ini like the English ones; the game takes a layer from there
// in that language and the English picture for every other layer. Texts without an entry
// are named on stderr and stay English.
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
#include "tools/layoutslicer/Translation.h"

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
    std::string langCode, langTable;
    if (!sprites && args.size() >= 3 && args[0] == "--lang") {
        langCode = args[1];
        langTable = args[2];
        args.erase(args.begin(), args.begin() + 3);
    }
    if (args.size() != 2 || (!langCode.empty() && (langCode.find_first_of("/\\.") != std::string::npos))) {
        std::fprintf(stderr, "usage: layoutslicer [--sprites] [--lang CODE TABLE] DRAWING.svg OUTDIR\n");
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
    // The translated drawing: the same layers, other words.
    Fen::SvgLayerSource local;
    if (!langCode.empty()) {
        Fen::Translation translation;
        std::vector<std::string> errors;
        if (!translation.Load(langTable, fs::path(input).stem().string(), errors) ||
            !local.Load(input, wrapper, &translation)) {
            for (const std::string& e : errors) Fail(input, e);
            for (const std::string& e : local.Errors()) Fail(input, langCode + ": " + e);
            return 1;
        }
        for (const std::string& text : local.Untranslated())
            Fail(input, "no " + langCode + " text for \"" + text + "\" in " + langTable + ": it stays English");
        if (local.Layers().size() != source.Layers().size())
            return Fail(input, langCode + ": the translated drawing has other layers");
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
    std::map<size_t, Fen::CutImage> english;  // the English cuts of layers with translated words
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
        if (!langCode.empty() && local.Layers()[index].mTranslated) english[index] = std::move(cut);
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
    if (english.empty()) return 0;

    // The translated pictures: only those that differ from the English ones.
    Fen::LayerRenderer localRenderer;
    if (!localRenderer.Open(local.Document(), fs::absolute(input).string(), local.Width(),
                            local.Height(), error))
        return Fail(input, langCode + ": " + error);
    std::string localIni;
    fs::path localDir = outDir / langCode;
    for (auto& [index, base] : english) {
        const Fen::LayerSpec& layer = local.Layers()[index];
        Fen::CutImage cut;
        if (!localRenderer.Render(layer.mElementId, layer.mBoundsCrop, layer.mBoxId, cut, error)) {
            failures += Fail(input, langCode + ": layer \"" + layer.mName + "\": " + error);
            continue;
        }
        if (!cut.mImage) {
            failures += Fail(input, langCode + ": layer \"" + layer.mName + "\" draws nothing on the canvas");
            continue;
        }
        const Fen::MemoryImage& a = *base.mImage;
        const Fen::MemoryImage& b = *cut.mImage;
        if (base.mX == cut.mX && base.mY == cut.mY && a.GetWidth() == b.GetWidth() &&
            a.GetHeight() == b.GetHeight() &&
            std::equal(a.GetBits(), a.GetBits() + size_t(a.GetWidth()) * a.GetHeight(), b.GetBits()))
            continue;
        fs::path file = localDir / (Lower(layer.mName) + ".png");
        fs::create_directories(file.parent_path(), ec);
        if (!Fen::WritePng(b, file.string())) {
            failures += Fail(input, "can't write \"" + file.string() + "\"");
            continue;
        }
        localIni += layer.mName + " = " + std::to_string(cut.mX) + " " + std::to_string(cut.mY) +
                    " 0 0 0 0 " + std::to_string(layer.mDepth) + "\r\n";
    }
    if (failures) return 1;
    if (!localIni.empty()) {
        std::ofstream out(localDir / "layers.ini", std::ios::binary);
        out << localIni;
        if (!out) return Fail(input, "can't write " + langCode + "/layers.ini");
    }
    return 0;
}
