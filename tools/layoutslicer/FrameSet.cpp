/*
 * Works out what a frame set's marks give for each frame, names the frames and writes .anm text.
 * FrameValue reads one mark: it either picks from a "|" list by frame number, or fills in each
 * "{...}" term, which Term evaluates and Number prints. ApplyFrameMarks runs FrameValue over a
 * whole element tree and turns each "data-f-NAME" attribute into NAME. FrameName pads a frame
 * number into a mask, and AnmText joins sections as bracketed key=value blocks with CRLF line
 * ends.
 */
#include "tools/layoutslicer/FrameSet.h"

#include <tinyxml2.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Fen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Prints three decimals, then drops trailing zeros and any bare point, and shows magnitudes under
// 0.0005 as 0 so that "-0" never appears. For example, 1.25 gives "1.25", 2.0 gives "2" and
// -0.0001 gives "0".
std::string Number(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", std::fabs(v) < 0.0005 ? 0.0 : v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

bool ReadNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // The whole text must be a number. For example, "3px" and "" fail, while "3.5" and "-2" pass.
    return end && *end == '\0';
}

// One "{...}" term for frame i of n.
bool Term(const std::string& body, int i, int n, std::string& out) {
    size_t colon = body.find(':');
    size_t tilde = body.find('~');
    // "s:" and "c:" are tested first because their bodies also contain a colon. An optional second
    // colon separates the amplitude from the phase.
    if ((body.rfind("s:", 0) == 0 || body.rfind("c:", 0) == 0)) {
        size_t second = body.find(':', 2);
        double amp, phase = 0;
        if (!ReadNumber(body.substr(2, second == std::string::npos ? std::string::npos : second - 2), amp))
            return false;
        if (second != std::string::npos && !ReadNumber(body.substr(second + 1), phase)) return false;
        // For example, {s:10:90} at frame 0 of 4 has an angle of 90 degrees and gives "10". At
        // frame 1 the angle is 180 degrees, and the result prints as "0".
        double angle = 2 * kPi * i / n + phase * kPi / 180;
        out = Number(amp * (body[0] == 's' ? std::sin(angle) : std::cos(angle)));
        return true;
    }
    double a, b;
    if (colon != std::string::npos && tilde == std::string::npos) {
        if (!ReadNumber(body.substr(0, colon), a) || !ReadNumber(body.substr(colon + 1), b)) return false;
        // Both ends are reached: {0:10} over 5 frames gives 0, 2.5, 5, 7.5 and 10. With a single
        // frame the result is a.
        out = Number(n > 1 ? a + (b - a) * i / (n - 1) : a);
        return true;
    }
    if (tilde != std::string::npos && colon == std::string::npos) {
        if (!ReadNumber(body.substr(0, tilde), a) || !ReadNumber(body.substr(tilde + 1), b)) return false;
        // The end is never reached: {0~360} over 4 frames gives 0, 90, 180 and 270.
        out = Number(a + (b - a) * i / n);
        return true;
    }
    // A body with both ':' and '~', or with neither, does not read.
    return false;
}

} // namespace

bool FrameValue(const std::string& mark, int frame, int frames, std::string& out) {
    out.clear();
    if (mark.find('|') != std::string::npos) {
        std::vector<std::string> choices;
        size_t pos = 0;
        while (true) {
            size_t bar = mark.find('|', pos);
            choices.push_back(mark.substr(pos, bar == std::string::npos ? std::string::npos : bar - pos));
            if (bar == std::string::npos) break;
            pos = bar + 1;
        }
        // Frames past the end of the list cycle back, so "a|b|c" at frame 4 gives "b". Empty
        // entries, as in "a||b", count as choices.
        out = choices[size_t(frame) % choices.size()];
        return true;
    }
    size_t pos = 0;
    while (pos < mark.size()) {
        size_t open = mark.find('{', pos);
        if (open == std::string::npos) {
            out += mark.substr(pos);
            break;
        }
        size_t close = mark.find('}', open);
        // An unclosed brace makes the whole mark fail. Text between terms is copied as it is, so
        // "translate({0:10},0)" keeps its surrounding text.
        if (close == std::string::npos) return false;
        out += mark.substr(pos, open - pos);
        std::string value;
        if (!Term(mark.substr(open + 1, close - open - 1), frame, frames, value)) return false;
        out += value;
        pos = close + 1;
    }
    return true;
}

void ApplyFrameMarks(tinyxml2::XMLElement* element, int frame, int frames) {
    // The marks are collected first, so that no attributes are added or removed while the
    // attribute list is being walked.
    std::vector<std::pair<std::string, std::string>> marks;
    for (const tinyxml2::XMLAttribute* a = element->FirstAttribute(); a; a = a->Next())
        if (std::strncmp(a->Name(), "data-f-", 7) == 0) marks.emplace_back(a->Name(), a->Value());
    for (const auto& [name, mark] : marks) {
        std::string value;
        if (!FrameValue(mark, frame, frames, value)) value = mark;  // the source check reports it
        // The mark's name without "data-f-" names the attribute it sets. For example,
        // "data-f-opacity" sets "opacity" and replaces any value it already had.
        element->SetAttribute(name.substr(7).c_str(), value.c_str());
        element->DeleteAttribute(name.c_str());
    }
    // Each child element gets the same frame, so marks anywhere in the subtree are resolved.
    for (tinyxml2::XMLElement* c = element->FirstChildElement(); c; c = c->NextSiblingElement())
        ApplyFrameMarks(c, frame, frames);
}

std::string FrameName(const std::string& mask, int number) {
    size_t width = 0;
    while (width < mask.size() && mask[mask.size() - 1 - width] == '?') ++width;
    std::string digits = std::to_string(number);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return mask.substr(0, mask.size() - width) + digits;
}

std::string AnmText(const std::vector<const AnimSection*>& sections) {
    std::string text;
    for (const AnimSection* s : sections) {
        // A blank line separates sections, and every line ends with CRLF.
        if (!text.empty()) text += "\r\n";
        text += "[" + s->mSection + "]\r\n";
        for (const auto& [key, value] : s->mKeys) text += key + "=" + value + "\r\n";
    }
    return text;
}

} // namespace Fen
