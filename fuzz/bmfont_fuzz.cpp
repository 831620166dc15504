// AngelCode text font descriptions: parsed, built on two small pages, measured and drawn.
#include <memory>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/resources/BMFont.h"
#include "framework/resources/BMFontFile.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FenFuzz::Init();
    Fen::BMFontFile file;
    std::string error;
    // Input that does not parse is dropped; only a parsed file reaches Build.
    if (!Fen::ParseBMFontText(data, size, file, &error)) return 0;
    std::vector<std::shared_ptr<Fen::MemoryImage>> pages;
    for (int i = 0; i < 2; ++i) {
        pages.push_back(std::make_shared<Fen::MemoryImage>(32, 32));
        // Page 0 is half-transparent (alpha 0x80) and page 1 is opaque white; both are 32x32.
        pages.back()->Clear(i ? 0xFFFFFFFFu : 0x80FF8040u);
    }
    Fen::BMFont font;
    font.Build(file, pages, "fuzz.fnt");
    // Plain letters, a space, a no-break space, a control character, an accented letter and a
    // character outside the 16-bit range, so glyph lookup meets codes the font may not define.
    const std::wstring text = L"Ab ?\u00A0\x01\u00E9\U0001F600z";
    font.StringWidth(text);
    font.Kerning(L'A', L'b');
    Fen::MemoryImage target(64, 24);
    Fen::Graphics g(&target);
    // Drawn at (2, 16) on the 64x24 target, clipped to the whole target.
    font.DrawString(g, 2, 16, text, Fen::Colour(255, 255, 255), Fen::Rect(0, 0, 64, 24));
    return 0;
}
