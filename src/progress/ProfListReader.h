#pragma once
// Reads a comma-separated profile value field by field, for entries that hold several
// numbers ("3,150") or a record ("1,0.000,1250,1,2,A,B"). Spaces and tabs around the
// whole value are dropped; each field runs to the next ",".
#include <cstddef>
#include <string>

namespace Fen {

class ProfListReader {
public:
    explicit ProfListReader(const std::string& text);

    // No field left.
    bool AtEnd() const { return mPos == std::string::npos; }
    // The next field as text; "" at the end.
    std::string NextText();
    // The next field as a decimal number; 0 when it is not one or nothing is left.
    int NextInt();
    float NextFloat();

    // Ordinary decimal stream extraction ("12abc" reads 12); 0 when no number starts the text
    // or it does not fit.
    static int ParseInt(const std::string& text);
    // As ParseInt; values that are not finite read as 0 too.
    static float ParseFloat(const std::string& text);

private:
    std::string mText;
    size_t mPos = 0;  // start of the next field; npos when none is left
};

} // namespace Fen
