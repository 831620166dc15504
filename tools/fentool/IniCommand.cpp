// fentool ini FILE [--wide]: an ini file as the game's ini document reads it, one line per
// key: section, tab, key, tab, value, in UTF-8 with \\, \n, \r and \t escaped.
#include <cstdio>

#include "framework/files/IniDocument.h"
#include "framework/files/TextCodec.h"
#include "tools/fentool/ToolCommand.h"

namespace {

std::string Escaped(const std::wstring& text, bool wide) {
    // Narrow files hold bytes (UTF-8 text stays as it was); wide ones are encoded.
    std::string bytes = wide ? Fen::EncodeUtf8(text) : Fen::NarrowBytes(text);
    std::string out;
    for (char c : bytes) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: out += c;
        }
    }
    return out;
}

int RunIniCommand(const std::vector<std::string>& args) {
    bool wide = args.size() == 2 && args[1] == "--wide";
    if (args.size() != 1 && !wide) {
        std::fprintf(stderr, "usage: fentool ini FILE [--wide]\n");
        return 2;
    }
    Fen::IniDocument doc;
    if (!doc.LoadFromPak(args[0], wide)) {
        std::fprintf(stderr, "fentool ini: can't open \"%s\"\n", args[0].c_str());
        return 1;
    }
    for (const auto& section : doc.GetSectionNamesW()) {
        for (const auto& key : doc.GetKeyNamesW(section)) {
            std::printf("%s\t%s\t%s\n", Escaped(section, wide).c_str(), Escaped(key, wide).c_str(),
                        Escaped(doc.GetValue(section, key), wide).c_str());
        }
    }
    return 0;
}

} // namespace

FEN_TOOL_COMMAND(ini, "ini FILE [--wide]", RunIniCommand);
