#pragma once
// Fixture files for the resource tests, written at run time below the test temp folder:
// text files, PNG images and a small two-page bitmap font.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "framework/files/ProcessLog.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/codecs/PngCodec.h"

namespace Fen::ResourceFixtures {

// An empty folder of its own for the running test.
inline std::string FreshDir(const std::string& name) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "fen_resources" /
                                (std::string(info->test_suite_name()) + "_" + info->name() + "_" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// Keeps the log off standard error while a test feeds hundreds of broken inputs.
class QuietLog {
public:
    QuietLog() : mWas(Singletone<ProcessLog>::Instance().DebugOutput()) {
        Singletone<ProcessLog>::Instance().SetDebugOutput(false);
    }
    ~QuietLog() { Singletone<ProcessLog>::Instance().SetDebugOutput(mWas); }

private:
    bool mWas;
};

inline void WriteText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline void WriteImage(const std::string& path, int w, int h,
                       const std::function<uint32_t(int, int)>& pixel) {
    MemoryImage image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.SetPixel(x, y, pixel(x, y));
    image.BitsChanged();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(WritePng(image, path)) << path;
}

inline void WriteSolid(const std::string& path, int w, int h, uint32_t argb) {
    WriteImage(path, w, h, [argb](int, int) { return argb; });
}

// A font with two pages:
//  page 0 (32x16, white on transparent): 'A' at (0,0) 6x10, 'V' at (8,0) 6x10, '?' at (16,0)
//  4x10, and a blank space;
//  page 1 (8x16, white on black without alpha): 'B' at (0,0) 6x10 whose left three columns
//  are white and right three black.
// Line height 20, base 16; every glyph has yoffset 6 (its top 10 pixels above the
// baseline). Advances: A 8, V 7, space 4, ? 5, B 9; A xoffset 1. Kerning A,V -2.
inline const char* kTestFontText =
    "info face=\"Test Sans\" size=16 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 "
    "smooth=1 aa=1 padding=0,0,0,0 spacing=1,1\r\n"
    "common lineHeight=20 base=16 scaleW=32 scaleH=16 pages=2 packed=0\r\n"
    "page id=0 file=\"test_0.png\"\r\n"
    "page id=1 file=\"test_1.png\"\r\n"
    "chars count=5\r\n"
    "char id=65   x=0    y=0    width=6    height=10   xoffset=1    yoffset=6    xadvance=8    page=0  chnl=15\r\n"
    "char id=86   x=8    y=0    width=6    height=10   xoffset=0    yoffset=6    xadvance=7    page=0  chnl=15\r\n"
    "char id=32   x=0    y=0    width=0    height=0    xoffset=0    yoffset=0    xadvance=4    page=0  chnl=15\r\n"
    "char id=63   x=16   y=0    width=4    height=10   xoffset=0    yoffset=6    xadvance=5    page=0  chnl=15\r\n"
    "char id=66   x=0    y=0    width=6    height=10   xoffset=0    yoffset=6    xadvance=9    page=1  chnl=15\r\n"
    "kernings count=1\r\n"
    "kerning first=65  second=86  amount=-2\r\n";

inline void WriteTestFontPages(const std::string& dir) {
    WriteImage(dir + "/test_0.png", 32, 16, [](int x, int y) -> uint32_t {
        bool ink = y < 10 && ((x < 6) || (x >= 8 && x < 14) || (x >= 16 && x < 20));
        return ink ? 0xFFFFFFFFu : 0x00000000u;
    });
    WriteImage(dir + "/test_1.png", 8, 16, [](int x, int y) -> uint32_t {
        return y < 10 && x < 3 ? 0xFFFFFFFFu : 0xFF000000u;
    });
}

// Writes the font as dir/test.fnt with its pages; returns the font file's path.
inline std::string WriteTestFont(const std::string& dir, const std::string& text = kTestFontText) {
    WriteText(dir + "/test.fnt", text);
    WriteTestFontPages(dir);
    return dir + "/test.fnt";
}

} // namespace Fen::ResourceFixtures
