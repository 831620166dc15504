/*
 * Builds a level's shop offer from three ini files: prices, locks, and the equipment the level
 * needs. Load reads them, and From accepts null for any file that failed to load, leaving that
 * part of the offer as it was. For each equipment number, the price comes from the level's section
 * when that section names the piece, and from kDefaultSection otherwise. A bad price becomes 0,
 * and a missing one is logged and left unset. A piece is locked only by the exact value "1", and
 * the needed pieces are parsed from a comma-separated list of equipment names.
 */
#include "src/shop/ShopOffer.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

#include "framework/files/IniDocument.h"
#include "framework/files/ProcessLog.h"
#include "framework/files/TextCodec.h"

namespace Fen {

namespace {

std::string Trimmed(const std::string& s) {
    const char* blanks = " \t\r\n";
    size_t first = s.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    // Blanks are cut from both ends: "  12 \r" gives "12"; all-blank text gives "".
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

bool HasKey(const IniDocument& doc, const std::string& section, const std::string& key) {
    std::wstring ignored;
    // Tests whether the key is present through TryGetValue, with section and key widened; the
    // value itself is dropped.
    return doc.TryGetValue(WidenBytes(section), WidenBytes(key), ignored);
}

// A price is a whole number of money; anything else costs nothing, and so does a price
// below nothing, which would pay the player for buying.
int ParsePrice(const std::string& level, const std::string& section, const char* name,
               const std::string& text) {
    const std::string value = Trimmed(text);
    char* end = nullptr;
    errno = 0;
    // end must reach the end of the text, so "12x" is rejected; an empty value is rejected
    // separately, and out-of-range values are caught by errno or the INT_MAX test.
    long price = std::strtol(value.c_str(), &end, 10);
    if (value.empty() || *end != '\0' || errno == ERANGE || price > INT_MAX) {
        FEN_LOG_ERROR("Bad price \"%s\" of \"%s\" in section \"%s\" of \"%s\" (level \"%s\"): free",
                      value.c_str(), name, section.c_str(), ShopOffer::kPriceFile, level.c_str());
        return 0;
    }
    if (price < 0) {
        FEN_LOG_ERROR("Negative price %ld of \"%s\" in section \"%s\" of \"%s\": free", price, name,
                      section.c_str(), ShopOffer::kPriceFile);
        return 0;
    }
    return int(price);
}

std::unique_ptr<IniDocument> Read(const char* fileName) {
    auto doc = std::make_unique<IniDocument>();
    if (doc->LoadFromPak(fileName)) return doc;
    FEN_LOG_ERROR("Can't load file: \"%s\"", fileName);
    return nullptr;
}

} // namespace

ShopOffer ShopOffer::Load(const std::string& level) {
    auto prices = Read(kPriceFile);
    auto locks = Read(kLockFile);
    auto levels = Read(kLevelsFile);
    return From(level, prices.get(), locks.get(), levels.get());
}

ShopOffer ShopOffer::From(const std::string& level, const IniDocument* prices,
                          const IniDocument* locks, const IniDocument* levels) {
    ShopOffer offer;
    for (int n = 1; n <= kEquipmentCount; ++n) {
        const std::string name = EquipmentName(n);
        if (prices) {
            // Example: if section "L3" names the piece, level "L3" uses it; otherwise the default
            // section is tried.
            const std::string section = HasKey(*prices, level, name) ? level : kDefaultSection;
            if (HasKey(*prices, section, name))
                offer.mPrices[size_t(n - 1)] =
                    ParsePrice(level, section, name.c_str(), prices->GetValue(section, name));
            else
                FEN_LOG_ERROR("No price of \"%s\" for level \"%s\" in \"%s\": free", name.c_str(),
                              level.c_str(), kPriceFile);
        }
        // Only the exact value "1" locks the piece; any other text, or none, leaves it unlocked.
        if (locks) offer.mLocked[size_t(n - 1)] = locks->GetValue(level, name) == "1";
    }
    if (levels) offer.mNeeded = ParseNeeded(levels->GetValue(level, "NeededBonuses"));
    return offer;
}

std::set<int> ShopOffer::ParseNeeded(const std::string& value) {
    std::set<int> needed;
    size_t start = 0;
    // The <= visits the field after the last comma too: "a, ,b" gives three fields, and the blank
    // middle one is skipped without a log.
    while (start <= value.size()) {
        size_t comma = value.find(',', start);
        if (comma == std::string::npos) comma = value.size();
        const std::string name = Trimmed(value.substr(start, comma - start));
        // A number of 0 counts as no match: a non-empty name is logged, while an empty field is
        // passed over.
        if (int number = EquipmentNumberOf(name)) needed.insert(number);
        else if (!name.empty()) FEN_LOG_ERROR("Unknown equipment \"%s\" in NeededBonuses", name.c_str());
        start = comma + 1;
    }
    return needed;
}

} // namespace Fen
