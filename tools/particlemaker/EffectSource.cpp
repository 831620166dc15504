/*
 * Turns an effect source into an effect file by copying it line by line, replacing each image
 * block's drawing steps with base64 "data" lines of the painted pixels. BuildEffectFile gathers
 * paint and draw statements into a Recipe until "end". Paint runs them once per frame on a fresh
 * FramePainter and lays the frames side by side in one byte sheet. The finished text must pass
 * ParseEffectFile before anything is written to outPath.
 */
#include "tools/particlemaker/EffectSource.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/particles/Base64.h"
#include "platform/particles/EffectDefs.h"
#include "tools/particlemaker/FramePainter.h"

namespace Fen {

namespace {

// Everything from '#' on is a comment; the rest splits at white space.
std::vector<std::string> Tokens(const std::string& line) {
    std::istringstream in(line.substr(0, line.find('#')));
    std::vector<std::string> t;
    for (std::string w; in >> w;) t.push_back(w);
    return t;
}

// The whole string must be a number: "1.5x" and "" both fail.
bool ToFloat(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return !s.empty() && *end == '\0';
}

// "A" or "A..B": B is reached on the last frame.
bool FrameValue(const std::string& s, int frame, int frames, float& out) {
    size_t dots = s.find("..");
    if (dots == std::string::npos) return ToFloat(s, out);
    float a, b;
    if (!ToFloat(s.substr(0, dots), a) || !ToFloat(s.substr(dots + 2), b)) return false;
    // With "0..10" over 6 frames, frame 3 gets 0 + 10*3/5 = 6; a single frame uses A.
    out = frames > 1 ? a + (b - a) * float(frame) / float(frames - 1) : a;
    return true;
}

struct Recipe {
    int mWidth = 0, mHeight = 0, mFrames = 1;
    std::vector<std::vector<std::string>> mSteps;  // "paint"/"draw" statements in order
};

// The pixel bytes of every frame side by side, as the "data" lines want them.
bool Paint(const Recipe& r, std::vector<uint8_t>& sheet, std::string& error) {
    const int sheetW = r.mWidth * r.mFrames;
    sheet.assign(size_t(sheetW) * size_t(r.mHeight) * 4, 0);
    for (int k = 0; k < r.mFrames; ++k) {
        FramePainter painter(r.mWidth, r.mHeight);
        for (const std::vector<std::string>& step : r.mSteps) {
            if (step[0] == "paint") {
                unsigned long v = step.size() == 2 ? std::strtoul(step[1].c_str(), nullptr, 16) : 0;
                if (step.size() != 2 || (step[1].size() != 6 && step[1].size() != 8)) {
                    error = "expected \"paint RRGGBB[AA]\"";
                    return false;
                }
                // Six digits are RRGGBB with full alpha. Eight are RRGGBBAA, moved to ARGB:
                // "FF000080" gives 0x80FF0000.
                uint32_t argb = step[1].size() == 6 ? 0xFF000000u | uint32_t(v)
                                                    : (uint32_t(v) >> 8) | (uint32_t(v & 255) << 24);
                painter.SetPaint(argb);
                continue;
            }
            if (step.size() < 2) {
                error = "expected \"draw SHAPE values...\"";
                return false;
            }
            std::vector<float> values;
            // step[1] names the shape and the values start at step[2], each worked out for frame
            // k.
            for (size_t i = 2; i < step.size(); ++i) {
                float f;
                if (!FrameValue(step[i], k, r.mFrames, f)) {
                    error = "not a value: \"" + step[i] + "\"";
                    return false;
                }
                values.push_back(f);
            }
            if (!painter.Apply(values, step[1], error)) return false;
        }
        const std::vector<uint32_t>& px = painter.Pixels();
        // Frame k fills sheet columns k*width to (k+1)*width, four bytes a pixel, lowest byte
        // first. With width 8 and 3 frames the sheet is 24 wide, and pixel (2,1) of frame 1 starts
        // at byte (24 + 8 + 2) * 4 = 136.
        for (int y = 0; y < r.mHeight; ++y)
            for (int x = 0; x < r.mWidth; ++x) {
                uint32_t c = px[size_t(y) * size_t(r.mWidth) + size_t(x)];
                size_t at = (size_t(y) * size_t(sheetW) + size_t(k) * size_t(r.mWidth) + size_t(x)) * 4;
                for (int b = 0; b < 4; ++b) sheet[at + size_t(b)] = uint8_t(c >> (8 * b));
            }
    }
    return true;
}

} // namespace

bool BuildEffectFile(const std::string& sourcePath, const std::string& outPath, std::string& error) {
    std::ifstream in(sourcePath);
    if (!in) {
        error = "can't read \"" + sourcePath + "\"";
        return false;
    }
    std::ostringstream out;
    std::string line;
    int lineNo = 0;
    bool inImage = false;
    Recipe recipe;
    auto fail = [&](const std::string& what) {
        error = sourcePath + ":" + std::to_string(lineNo) + ": " + what;
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        std::vector<std::string> t = Tokens(line);
        if (!inImage) {
            // Lines outside a block, including the image line itself, are copied unchanged.
            out << line << "\n";
            if (!t.empty() && t[0] == "image" && t.size() >= 4) {
                float w, h, f = 1;
                // Sizes are read as floats and then truncated, so "2.7" gives 2; values below 1
                // fail.
                if (!ToFloat(t[2], w) || !ToFloat(t[3], h) || (t.size() > 4 && !ToFloat(t[4], f)) || w < 1 || h < 1 || f < 1)
                    return fail("expected \"image NAME WIDTH HEIGHT [FRAMES]\"");
                recipe = Recipe();
                recipe.mWidth = int(w), recipe.mHeight = int(h), recipe.mFrames = int(f);
                inImage = true;
            }
            continue;
        }
        // Steps are kept for Paint and not copied out, while other lines inside the block are
        // copied.
        if (!t.empty() && (t[0] == "paint" || t[0] == "draw")) {
            recipe.mSteps.push_back(t);
            continue;
        }
        if (!t.empty() && t[0] == "end") {
            // A block with no steps gets no data lines.
            if (!recipe.mSteps.empty()) {
                std::vector<uint8_t> sheet;
                std::string why;
                if (!Paint(recipe, sheet, why)) return fail(why);
                std::string b64 = EncodeBase64(sheet.data(), sheet.size());
                // Each data line holds 96 base64 characters (72 bytes) and is placed before the
                // block's "end" line, which is copied next.
                for (size_t i = 0; i < b64.size(); i += 96) out << "  data " << b64.substr(i, 96) << "\n";
            }
            inImage = false;
        }
        out << line << "\n";
    }
    if (inImage) return fail("image block without \"end\"");

    const std::string text = out.str();
    int problems = 0;
    // A parse that succeeds but counts problems also fails, and then nothing is written.
    if (!ParseEffectFile(text.data(), text.size(), sourcePath, &problems) || problems > 0)
        return fail("the effect file has problems (see above)");
    std::ofstream file(outPath, std::ios::binary);
    file << text;
    if (!file) {
        error = "can't write \"" + outPath + "\"";
        return false;
    }
    return true;
}

} // namespace Fen
