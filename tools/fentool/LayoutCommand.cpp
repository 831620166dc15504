// fentool layout FOLDER OUT.png [--hover] [--lang CODE] [--hide PREFIX]... [--only PREFIX]...
// Composes a layout folder's layers in depth order (equal depths in file order) onto the
// 1024 x 768 screen, to look at a screen before the code that shows it exists. Buttons show
// their normal "_in" pictures, or with --hover their "_ac" ones; layers the code would hide
// can be left out by name prefix. --lang takes the layers the folder has in that language
// (FOLDER/CODE/) from there, as the game does.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageLoader.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/codecs/PngCodec.h"
#include "tools/fentool/ToolCommand.h"

namespace {

struct LayoutLine {
    std::string mName;
    std::string mFolder;  // the language's subfolder ("de/") or ""
    int mX = 0, mY = 0, mDepth = 0;
};

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// The keys before the first section header: "name = x y a b c d depth".
bool ReadLayers(const std::string& file, std::vector<LayoutLine>& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        line = Trim(line);
        if (!line.empty() && line[0] == '[') break;
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        LayoutLine l;
        l.mName = Trim(line.substr(0, eq));
        int v[7] = {0, 0, 0, 0, 0, 0, 0};
        std::istringstream numbers(line.substr(eq + 1));
        for (int& n : v)
            if (!(numbers >> n)) break;
        l.mX = v[0];
        l.mY = v[1];
        l.mDepth = v[6];
        out.push_back(l);
    }
    return true;
}

int RunLayoutCommand(const std::vector<std::string>& args) {
    std::vector<std::string> plain, hide, only;
    bool hover = false;
    std::string lang;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--hover") {
            hover = true;
        } else if (args[i] == "--lang" && i + 1 < args.size()) {
            lang = args[++i];
        } else if ((args[i] == "--hide" || args[i] == "--only") && i + 1 < args.size()) {
            (args[i] == "--hide" ? hide : only).push_back(args[i + 1]);
            ++i;
        } else {
            plain.push_back(args[i]);
        }
    }
    if (plain.size() != 2) {
        std::fprintf(stderr, "usage: fentool layout FOLDER OUT.png [--hover] [--lang CODE] [--hide PREFIX]... [--only PREFIX]...\n");
        return 2;
    }
    std::string folder = plain[0];
    if (!folder.empty() && folder.back() != '/') folder += '/';
    std::vector<LayoutLine> layers;
    if (!ReadLayers(folder + "layers.ini", layers)) {
        std::fprintf(stderr, "fentool layout: can't read \"%slayers.ini\"\n", folder.c_str());
        return 1;
    }
    std::vector<LayoutLine> local;
    if (!lang.empty() && ReadLayers(folder + lang + "/layers.ini", local))
        for (const LayoutLine& own : local)
            for (LayoutLine& l : layers)
                if (l.mName == own.mName) {
                    l.mX = own.mX;
                    l.mY = own.mY;
                    l.mFolder = lang + "/";
                }
    std::stable_sort(layers.begin(), layers.end(),
                     [](const LayoutLine& a, const LayoutLine& b) { return a.mDepth < b.mDepth; });

    Fen::MemoryImage screen(1024, 768);
    Fen::Graphics g(&screen);
    // A neutral checker shows what the layout leaves transparent (dialogs over a board).
    for (int y = 0; y < 768; y += 32)
        for (int x = 0; x < 1024; x += 32) {
            g.UseColour(((x + y) / 32) % 2 ? 0xFF3A3F47u : 0xFF2E3239u);
            g.Fill(x, y, 32, 32);
        }
    int missing = 0;
    for (const LayoutLine& l : layers) {
        bool shown = only.empty();
        for (const std::string& p : only) shown = shown || StartsWith(l.mName, p);
        for (const std::string& p : hide) shown = shown && !StartsWith(l.mName, p);
        auto endsWith = [&](const char* tail) {
            size_t n = std::char_traits<char>::length(tail);
            return l.mName.size() >= n && l.mName.compare(l.mName.size() - n, n, tail) == 0;
        };
        if (endsWith(hover ? "_in" : "_ac")) continue;
        if (!shown) continue;
        std::unique_ptr<Fen::MemoryImage> image(Fen::LoadImageFile(folder + l.mFolder + Lower(l.mName), false));
        if (!image) {
            std::fprintf(stderr, "fentool layout: no image for layer \"%s\"\n", l.mName.c_str());
            ++missing;
            continue;
        }
        g.Blit(image.get(), l.mX, l.mY);
    }
    if (!Fen::WritePng(screen, plain[1])) return 1;
    std::printf("%zu layers, %d without image\n", layers.size(), missing);
    return missing ? 1 : 0;
}

} // namespace

FEN_TOOL_COMMAND(layout, "layout FOLDER OUT.png [--hover] [--lang CODE] [--hide PREFIX]... [--only PREFIX]...",
                 RunLayoutCommand);
