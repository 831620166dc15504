// fentool font FILE.fnt [--text TEXT]: loads a bitmap font as the game would and prints its
// metrics (and the width of a text), so that scripts can check what the font baker wrote.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/files/ProcessLog.h"
#include "framework/resources/BMFont.h"
#include "tools/fentool/ToolCommand.h"

namespace {

// The argument is UTF-8; bytes that do not decode stand for themselves.
std::wstring WideArgument(const std::string& text) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    std::wstring wide(text.size() + 1, L'\0');
    size_t n = std::mbstowcs(wide.data(), text.c_str(), wide.size());
    if (n == size_t(-1)) return std::wstring(text.begin(), text.end());
    wide.resize(n);
    return wide;
}

int RunFontCommand(const std::vector<std::string>& args) {
    bool wantText = args.size() == 3 && args[1] == "--text";
    if (args.size() != 1 && !wantText) {
        std::fprintf(stderr, "usage: fentool font FILE.fnt [--text TEXT]\n");
        return 2;
    }
    // The loader's own log lines would break the promise of one line on failure.
    Fen::Singletone<Fen::ProcessLog>::Instance().SetDebugOutput(false);
    Fen::BMFont font;
    if (!font.Load(args[0])) {
        std::fprintf(stderr, "fentool font: can't load font \"%s\"\n", args[0].c_str());
        return 1;
    }
    std::printf("face=%s size=%d lineHeight=%d base=%d pages=%d chars=%d kernings=%d\n",
                font.FaceName().c_str(), font.Size(), font.GetLineSpacing(), font.GetAscent(),
                font.PageCount(), font.GlyphCount(), font.KerningCount());
    if (wantText) std::printf("width=%d\n", font.StringWidth(WideArgument(args[2])));
    return 0;
}

} // namespace

FEN_TOOL_COMMAND(font, "font FILE.fnt [--text TEXT]", RunFontCommand);
