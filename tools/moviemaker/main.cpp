// moviemaker build SCRIPT LAYERS_INI PREFIX OUT.dat
//   Makes the movie file OUT.dat from a script and the slicer's layers.ini (the pictures
//   lie beside layers.ini; PREFIX is their folder as seen from OUT.dat's folder).
// moviemaker play MOVIE.dat [OUTDIR EVERY] [--hold SECONDS]
//   Plays the movie headless, lists its commands with their times and, with OUTDIR,
//   writes a picture every EVERY seconds. Each subtitle is held 2 s unless told otherwise.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/moviemaker/MovieBuilder.h"
#include "tools/moviemaker/MovieFrames.h"

namespace {

bool ReadText(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: moviemaker build SCRIPT LAYERS_INI PREFIX OUT.dat\n"
                 "       moviemaker play MOVIE.dat [OUTDIR EVERY] [--hold SECONDS]\n");
    return 2;
}

int Build(const std::vector<std::string>& a) {
    std::string script, layers;
    if (!ReadText(a[0], script)) {
        std::fprintf(stderr, "moviemaker: can't read \"%s\"\n", a[0].c_str());
        return 1;
    }
    if (!ReadText(a[1], layers)) {
        std::fprintf(stderr, "moviemaker: can't read \"%s\"\n", a[1].c_str());
        return 1;
    }
    Fen::MovieBuilder builder;
    std::string movie;
    std::string folder = std::filesystem::path(a[1]).parent_path().string();
    if (!builder.Build(script, layers, a[2], folder, movie)) {
        for (const std::string& e : builder.Errors())
            std::fprintf(stderr, "moviemaker: %s: %s\n", a[0].c_str(), e.c_str());
        return 1;
    }
    std::string tmp = a[3] + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary);
        out << movie;
        if (!out) {
            std::fprintf(stderr, "moviemaker: can't write \"%s\"\n", tmp.c_str());
            return 1;
        }
    }
    std::filesystem::rename(tmp, a[3]);
    std::printf("%s: %s\n", a[3].c_str(), builder.Summary().c_str());
    return 0;
}

int Play(std::vector<std::string> a) {
    double hold = 2.0;
    for (size_t i = 0; i + 1 < a.size(); ++i)
        if (a[i] == "--hold") {
            hold = std::atof(a[i + 1].c_str());
            a.erase(a.begin() + long(i), a.begin() + long(i) + 2);
            break;
        }
    if (a.size() != 1 && a.size() != 3) return Usage();
    std::string outDir = a.size() == 3 ? a[1] : "";
    double every = a.size() == 3 ? std::atof(a[2].c_str()) : 0;
    std::string report;
    bool ok = Fen::MovieFrames().Run(a[0], outDir, every, hold, report);
    std::fputs(report.c_str(), ok ? stdout : stderr);
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage();
    std::string verb = args[0];
    args.erase(args.begin());
    if (verb == "build" && args.size() == 4) return Build(args);
    if (verb == "play" && !args.empty()) return Play(args);
    return Usage();
}
