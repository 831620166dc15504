// particlemaker: the game's particle effects from their text sources.
//   particlemaker ptc SOURCE OUT.ptc       an effect file with its frames painted in
//   particlemaker params SOURCE OUTDIR     one 128-byte parameter file per legacy emitter
#include <cstdio>
#include <string>
#include <vector>

#include "tools/particlemaker/EffectSource.h"
#include "tools/particlemaker/LegacySource.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: particlemaker ptc SOURCE OUT.ptc | params SOURCE OUTDIR\n");
        return 2;
    }
    std::string command = argv[1], error;
    bool ok = false;
    if (command == "ptc") {
        ok = Fen::BuildEffectFile(argv[2], argv[3], error);
    } else if (command == "params") {
        std::vector<std::string> written;
        ok = Fen::BuildLegacyFiles(argv[2], argv[3], written, error);
    } else {
        error = "unknown command \"" + command + "\"";
    }
    if (!ok) std::fprintf(stderr, "particlemaker: %s\n", error.c_str());
    return ok ? 0 : 1;
}
