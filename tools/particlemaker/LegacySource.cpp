/*
 * Reads a sectioned text file into one ParticleParams per "[name]" section, then writes each as a
 * fixed-size binary file named after its section. Each line loses everything from "#" and is
 * trimmed; it must then be a section header or a "key = value" inside a section. Parsing stops at
 * the first bad line, with file and line in the error. Files are written only after the whole
 * source has parsed, in the order the sections appeared.
 */
#include "tools/particlemaker/LegacySource.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/particles/ParticleParams.h"

namespace Fen {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Reads exactly n whitespace-separated numbers into out. Each word must be fully consumed by
// strtof, and any word left over fails; for n = 2, "1 2" passes while "1 2 3" and "1 2x" do not.
bool Floats(const std::string& text, size_t n, float* out) {
    std::istringstream in(text);
    for (size_t i = 0; i < n; ++i) {
        std::string w;
        if (!(in >> w)) return false;
        char* end = nullptr;
        out[i] = std::strtof(w.c_str(), &end);
        if (*end != '\0') return false;
    }
    std::string extra;
    return !(in >> extra);
}

std::string Trim(const std::string& s) {
    // Strips spaces, tabs and carriage returns from both ends; an all-blank line becomes empty.
    size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// Sets one key; false when the key is unknown or its value wrong.
bool SetKey(ParticleParams& p, const std::string& key, const std::string& value) {
    float v[4];
    // Only these two words are accepted for blend; anything else is a bad value.
    if (key == "blend") {
        if (value == "normal") p.mBlend = ParticleParams::kBlendNormal;
        else if (value == "additive") p.mBlend = 0;
        else return false;
        return true;
    }
    struct Pair {
        const char* name;
        float *a, *b;
    };
    const Pair pairs[] = {{"life", &p.mLifeMin, &p.mLifeMax},         {"speed", &p.mSpeedMin, &p.mSpeedMax},
                          {"gravity", &p.mGravityMin, &p.mGravityMax}, {"radial", &p.mRadialMin, &p.mRadialMax},
                          {"tangential", &p.mTangentialMin, &p.mTangentialMax}};
    // Keys taking MIN MAX are stored through the table's pointers into their two fields.
    for (const Pair& q : pairs)
        if (key == q.name) {
            if (!Floats(value, 2, v)) return false;
            *q.a = v[0], *q.b = v[1];
            return true;
        }
    if (key == "size" || key == "spin") {
        if (!Floats(value, 3, v)) return false;
        float* f = key == "size" ? &p.mSizeStart : &p.mSpinStart;
        float* g = key == "size" ? &p.mSizeEnd : &p.mSpinEnd;
        float* h = key == "size" ? &p.mSizeVar : &p.mSpinVar;
        *f = v[0], *g = v[1], *h = v[2];
        return true;
    }
    if (key == "colour_start" || key == "colour_end") {
        if (!Floats(value, 4, v)) return false;
        float* c = key == "colour_start" ? p.mColourStart : p.mColourEnd;
        for (int i = 0; i < 4; ++i) c[i] = v[i];
        return true;
    }
    // Every remaining key takes one number. The value is parsed before the key is matched, so an
    // unknown key with a good number still fails at the final else.
    if (!Floats(value, 1, v)) return false;
    // frame and emission are truncated to integers; direction and spread are converted from
    // degrees to radians; relative is true for any nonzero value.
    if (key == "frame") p.mFrame = int16_t(v[0]);
    else if (key == "emission") p.mEmission = int32_t(v[0]);
    else if (key == "lifetime") p.mLifetime = v[0];
    else if (key == "direction") p.mDirection = v[0] * kDegToRad;
    else if (key == "spread") p.mSpread = v[0] * kDegToRad;
    else if (key == "relative") p.mRelative = v[0] != 0;
    else if (key == "colour_var") p.mColourVar = v[0];
    else if (key == "alpha_var") p.mAlphaVar = v[0];
    else return false;
    return true;
}

} // namespace

bool BuildLegacyFiles(const std::string& sourcePath, const std::string& outDir,
                      std::vector<std::string>& written, std::string& error) {
    std::ifstream in(sourcePath);
    if (!in) {
        error = "can't read \"" + sourcePath + "\"";
        return false;
    }
    std::map<std::string, ParticleParams> effects;
    std::vector<std::string> order;
    ParticleParams* current = nullptr;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // A '#' anywhere ends the line, even inside a value.
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        auto fail = [&](const std::string& what) {
            error = sourcePath + ":" + std::to_string(lineNo) + ": " + what;
            return false;
        };
        if (line.front() == '[') {
            // "[]" is rejected by the size check, so a name has at least one character.
            if (line.back() != ']' || line.size() < 3) return fail("expected \"[name]\"");
            std::string name = line.substr(1, line.size() - 2);
            if (effects.count(name)) return fail("\"" + name + "\" again");
            // std::map keeps element addresses stable across later inserts, so current stays valid
            // as more sections are added.
            current = &effects[name];
            // Each new section starts with normal blending unless a blend key changes it.
            current->mBlend = ParticleParams::kBlendNormal;
            order.push_back(name);
            continue;
        }
        size_t eq = line.find('=');
        // Keys before the first section are rejected.
        if (!current || eq == std::string::npos) return fail("expected \"key = value\" inside a section");
        std::string key = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
        if (!SetKey(*current, key, value)) return fail("bad key or value: \"" + line + "\"");
    }
    // Output begins only after the whole source has parsed, so a broken source writes nothing.
    std::filesystem::create_directories(outDir);
    for (const std::string& name : order) {
        uint8_t bytes[ParticleParams::kSize];
        effects[name].Write(bytes);
        std::ofstream f(std::filesystem::path(outDir) / name, std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes), sizeof bytes);
        // Stops at the first file that cannot be written; files already written stay, and
        // `written` lists only those.
        if (!f) {
            error = "can't write \"" + name + "\" in \"" + outDir + "\"";
            return false;
        }
        written.push_back(name);
    }
    return true;
}

} // namespace Fen
