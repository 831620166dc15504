#pragma once
// A layout's words in another language: the table the slicer reads to draw a layout's
// pictures a second time (assets/gui/lang_de.txt). One entry a line, UTF-8:
//   English text = German text
//   English text = German text [18px]     the German text drawn at this font size
//   # a comment
//   [navigation_map]                        entries below hold for that layout only and
//                                           win over the general ones
// The English side is a <text>'s content as the drawing has it, entities decoded and every
// run of white space read as one space. Texts without a letter (figures, "$") need no entry.
#include <map>
#include <string>
#include <vector>

namespace Fen {

struct TranslatedText {
    std::string mText;
    double mFontSize = 0;  // 0: the drawing's own size
};

class Translation {
public:
    // Reads the table; `layout` picks the section that applies besides the general entries.
    // False with the reasons in `errors` when the file is missing or a line is not an entry.
    bool Load(const std::string& path, const std::string& layout, std::vector<std::string>& errors);
    // The entry for an English text, or null.
    const TranslatedText* Find(const std::string& english) const;

    // White space folded as the table reads it.
    static std::string Normalize(const std::string& text);
    // True for a text a player reads as words (it has a letter).
    static bool HasWords(const std::string& text);

private:
    std::map<std::string, TranslatedText> mEntries;
};

} // namespace Fen
