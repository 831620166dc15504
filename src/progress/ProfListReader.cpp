/*
 * Splits a value on commas, one field per call. The constructor trims spaces and tabs from both
 * ends, and mPos holds the start of the next field, with npos once none is left.
 */
#include "src/progress/ProfListReader.h"

#include <cmath>
#include <locale>
#include <sstream>

namespace Fen {

ProfListReader::ProfListReader(const std::string& text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        // An empty or all-blank text has no fields at all, so AtEnd is true at once.
        mPos = std::string::npos;
        return;
    }
    size_t last = text.find_last_not_of(" \t");
    mText = text.substr(first, last - first + 1);
}

std::string ProfListReader::NextText() {
    if (AtEnd()) return "";
    size_t comma = mText.find(',', mPos);
    // The last field runs to the end of the text. A trailing comma leaves one more empty field:
    // "3," reads as "3" and then "".
    std::string field = mText.substr(mPos, comma == std::string::npos ? std::string::npos : comma - mPos);
    mPos = comma == std::string::npos ? std::string::npos : comma + 1;
    return field;
}

int ProfListReader::NextInt() { return ParseInt(NextText()); }

float ProfListReader::NextFloat() { return ParseFloat(NextText()); }

int ProfListReader::ParseInt(const std::string& text) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    int v = 0;
    // A failed extraction, including an overflow, gives 0 instead of the stream's stored value.
    if (!(in >> v)) return 0;
    return v;
}

float ProfListReader::ParseFloat(const std::string& text) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    float v = 0;
    // Non-finite results are mapped to 0 so that they cannot reach game values.
    if (!(in >> v) || !std::isfinite(v)) return 0;
    return v;
}

} // namespace Fen
