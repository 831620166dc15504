#pragma once
// Breaks a paragraph into lines no wider than a given width, measuring with the very font
// file that fontconfig picks for the family and weight (the one the SVG renderer draws with).
#include <map>
#include <string>
#include <vector>

namespace Fen {

struct FontChoice {
    std::string mFamily = "sans-serif";
    int mWeight = 400;      // CSS weight: 400 normal, 700 bold
    bool mItalic = false;
    double mSize = 16.0;    // pixels
};

class TextWrapper {
public:
    TextWrapper();
    ~TextWrapper();
    TextWrapper(const TextWrapper&) = delete;
    TextWrapper& operator=(const TextWrapper&) = delete;

    // Width in pixels of a UTF-8 text set in the font; -1 when no font could be opened.
    double Measure(const FontChoice& font, const std::string& text);
    // Words of `text` (UTF-8, any white space between words) packed greedily into lines of
    // at most `width` pixels; a word wider than the line gets a line of its own.
    std::vector<std::string> Wrap(const FontChoice& font, const std::string& text, double width);
    // The file the family resolves to ("" when none); for messages.
    std::string FontFile(const FontChoice& font);

private:
    struct Face;
    Face* OpenFace(const FontChoice& font);

    void* mLibrary = nullptr;  // FT_Library
    std::map<std::string, Face*> mFaces;
};

} // namespace Fen
