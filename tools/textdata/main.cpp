// textdata lang IN.ini OUT.ini: the localised strings from UTF-8 to the UTF-16 LE file with
// a byte-order mark that the game reads; refuses a file the game would misread.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/textdata/LangConverter.h"

int main(int argc, char** argv) {
    if (argc != 4 || std::string(argv[1]) != "lang") {
        std::fprintf(stderr, "usage: textdata lang IN.ini OUT.ini\n");
        return 2;
    }
    std::ifstream in(argv[2], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "textdata: can't read \"%s\"\n", argv[2]);
        return 1;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string utf16;
    std::vector<std::string> problems;
    if (!Fen::ConvertLangFile(buffer.str(), utf16, problems)) {
        for (const std::string& p : problems) std::fprintf(stderr, "textdata: %s: %s\n", argv[2], p.c_str());
        return 1;
    }
    std::ofstream out(argv[3], std::ios::binary);
    out << utf16;
    if (!out) {
        std::fprintf(stderr, "textdata: can't write \"%s\"\n", argv[3]);
        return 1;
    }
    return 0;
}
