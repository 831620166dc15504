#pragma once
// Small stand-ins for the profile screen's layouts: "data/gui/profile/" and the six
// question layouts, written as layers.ini files with plain opaque rectangles under a
// scratch root; plus a click through the widget manager.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/codecs/PngCodec.h"
#include "framework/widgets/WidgetManager.h"
#include "src/ui/LayerLayout.h"

namespace FenTest {

struct FixtureLayer {
    std::string name;
    int x, y, w, h;
};

inline void WriteFixtureLayout(const std::filesystem::path& folder,
                               const std::vector<FixtureLayer>& layers) {
    std::filesystem::create_directories(folder);
    std::ofstream ini(folder / "layers.ini");
    for (const FixtureLayer& l : layers) {
        ini << l.name << " = " << l.x << " " << l.y << " 0 0 0 0 0\n";
        Fen::MemoryImage img(l.w, l.h);
        for (int y = 0; y < l.h; ++y)
            for (int x = 0; x < l.w; ++x) img.SetPixel(x, y, 0xFF336699u);
        img.BitsChanged();
        const std::filesystem::path png = folder / (l.name + ".png");
        std::filesystem::create_directories(png.parent_path());
        ASSERT_TRUE(Fen::WritePng(img, png.string())) << png;
    }
}

// A question: the box at (300, 250), 400 x 240; OK and cancel side by side.
inline const std::vector<FixtureLayer>& QuestionLayers() {
    static const std::vector<FixtureLayer> layers = {
        {"_back", 300, 250, 400, 240},
        {"buttons/ok/ok_in", 340, 400, 100, 40},
        {"buttons/ok/ok_ac", 335, 395, 110, 50},
        {"buttons/cancel/cancel_in", 560, 400, 100, 40},
        {"buttons/cancel/cancel_ac", 555, 395, 110, 50},
    };
    return layers;
}

// data/gui/profile/ and every question below `root`.
inline void WriteProfileLayouts(const std::filesystem::path& root) {
    std::vector<FixtureLayer> screen = {{"background", 0, 0, 1024, 768}, {"_back", 200, 50, 620, 640},
                                        {"planet_ac", 477, 25, 70, 70}};
    for (int i = 0; i < 5; ++i) {
        const std::string row = "profile_" + std::to_string(i + 1) + "/";
        screen.push_back({row + "prof_in", 250, 160 + 66 * i, 364, 58});
        screen.push_back({row + "prof_ac", 250, 160 + 66 * i, 364, 58});
    }
    int y = 170;
    for (const char* b : {"create", "rename", "delete"}) {
        const std::string base = std::string("buttons/") + b + "/" + b;
        screen.push_back({base + "_in", 630, y, 150, 50});
        screen.push_back({base + "_ac", 625, y - 5, 160, 60});
        y += 80;
    }
    screen.push_back({"buttons/back/back_in", 410, 518, 200, 50});
    screen.push_back({"buttons/back/back_ac", 405, 513, 210, 60});
    screen.push_back({"buttons/tooltip/tooltip", 230, 598, 560, 50});
    WriteFixtureLayout(root / "data/gui/profile", screen);
    for (const char* q : {"profile_nomore", "profile_new_name", "profile_exist", "profile_delete",
                          "profile_rename", "profile_anyprofile"}) {
        WriteFixtureLayout(root / "data/gui" / q, QuestionLayers());
    }
}

// Moves to (x, y) and clicks the left button there (screen coordinates).
inline void ClickAt(Fen::WidgetManager& manager, int x, int y) {
    manager.OnMouseMove(x, y);
    manager.OnMousePress(x, y, 1);
    manager.OnMouseRelease(x, y, 1);
}

// Clicks the middle of a layer of an owner's layout, the owner's corner at `origin`.
inline bool ClickLayer(Fen::WidgetManager& manager, Fen::LayerLayout* layout, Fen::Point origin,
                       const std::string& name) {
    Fen::LayoutLayer* l = layout ? layout->FindLayer(name) : nullptr;
    if (!l) return false;
    Fen::Rect r = l->GetRect();
    ClickAt(manager, origin.mX + r.mX + r.mWidth / 2, origin.mY + r.mY + r.mHeight / 2);
    return true;
}

inline void TypeText(Fen::WidgetManager& manager, const std::wstring& text) {
    for (wchar_t ch : text) manager.OnChar(ch);
}

} // namespace FenTest
