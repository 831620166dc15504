/*
 * The reward data checks. Each check reads data below root and returns its problems as messages
 * instead of failing, so the calling test chooses how to report them. ReadBlocks turns each child
 * of DataBlocks into a Block of name, tag, type and uniqueness. CleandexPictureProblems compares
 * these with a layout's layers and pictures, and TagTextProblems compares them with the [Tags] and
 * [Factoids] texts of lang.ini. SpecialFactProblems reads the level files itself and checks their
 * special_fact keys against [SpecialFacts].
 */
#include "tests/data/RewardData.h"

#include <tinyxml2.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "framework/files/IniDocument.h"
#include "framework/graphics/ImageLoader.h"
#include "tests/data/LayoutFiles.h"

namespace fs = std::filesystem;

namespace FenTest {

namespace {


// Widens each byte to one wide character, so it matches only ASCII keys.
std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// Returns false only when lang.ini cannot be opened; the bytes are parsed as the other readers
// parse them.
bool ReadLang(const std::string& root, Fen::IniDocument& lang) {
    std::ifstream in(root + "/data/lang.ini", std::ios::binary);
    if (!in) return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string bytes = buffer.str();
    lang.LoadFromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), true);
    return true;
}

// An empty value counts as no text. *text is written only on success.
bool HasText(const Fen::IniDocument& lang, const std::string& section, const std::string& key,
             std::wstring* text = nullptr) {
    std::wstring value;
    if (!lang.TryGetValue(Wide(section), Wide(key), value) || value.empty()) return false;
    if (text) *text = value;
    return true;
}

// One child of DataBlocks; an absent attribute reads as "".
struct Block {
    std::string mName, mTag, mType;
    bool mUnique = false;
};

// Problems go to out. A file that does not read returns no blocks.
std::vector<Block> ReadBlocks(const std::string& root, const std::string& file, std::vector<std::string>& out) {
    std::vector<Block> blocks;
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile((root + "/" + file).c_str()) != tinyxml2::XML_SUCCESS) {
        out.push_back(file + " does not read");
        return blocks;
    }
    const tinyxml2::XMLElement* top = doc.FirstChildElement("DataBlocks");
    for (const tinyxml2::XMLElement* e = top ? top->FirstChildElement() : nullptr; e; e = e->NextSiblingElement()) {
        Block b;
        b.mName = e->Attribute("name") ? e->Attribute("name") : "";
        b.mTag = e->Attribute("tag") ? e->Attribute("tag") : "";
        b.mType = e->Attribute("type") ? e->Attribute("type") : "";
        // This tinyxml2 call is true only when the attribute equals "1" exactly, so "true" or
        // "yes" does not mark a kind unique.
        b.mUnique = e->Attribute("is_type_unique", "1");
        blocks.push_back(b);
    }
    if (blocks.empty()) out.push_back(file + " has no kinds");
    return blocks;
}

} // namespace

std::vector<std::string> CleandexPictureProblems(const std::string& root, const std::string& blocksFile,
                                                 const std::string& layout) {
    std::vector<std::string> out;
    std::vector<Block> blocks = ReadBlocks(root, blocksFile, out);
    // The layout's names as the table reader sees them (lower case).
    std::set<std::string> layers;
    bool opened = false;
    for (const LayoutLine& layer : ReadLayersIni(root + "/" + layout + "/layers.ini", &opened))
        layers.insert(Lower(layer.mName));
    if (!opened) out.push_back(layout + "layers.ini is missing");
    std::set<std::string> wanted;
    for (const Block& b : blocks) {
        // Only garbage kinds that are not unique need pictures.
        if (b.mType != "garbage" || b.mUnique) continue;
        // Tag "Can" and name "Soda" give "items/can/soda" and "items/can/soda_copy".
        std::string name = Lower("items/" + b.mTag + "/" + b.mName);
        for (const std::string& n : {name, name + "_copy"}) {
            wanted.insert(n);
            std::unique_ptr<Fen::MemoryImage> image(Fen::LoadImageFile(root + "/" + layout + "/" + n, false));
            // A missing layer is reported first, so each name gives at most one message.
            if (!layers.count(n)) out.push_back("kind \"" + b.mName + "\": no layer \"" + n + "\" in " + layout);
            else if (!image) out.push_back("kind \"" + b.mName + "\": the picture of \"" + n + "\" does not load");
        }
    }
    // Any "items/" layer that no listed kind wants is reported.
    for (const std::string& n : layers)
        if (n.compare(0, 6, "items/") == 0 && !wanted.count(n))
            out.push_back("layer \"" + n + "\" of " + layout + " is no listed kind's picture");
    return out;
}

std::vector<std::string> TagTextProblems(const std::string& root, const std::string& blocksFile) {
    std::vector<std::string> out;
    std::vector<Block> blocks = ReadBlocks(root, blocksFile, out);
    Fen::IniDocument lang;
    // When lang.ini cannot be read, only this message is returned.
    if (!ReadLang(root, lang)) return {"data/lang.ini is missing"};
    std::set<std::string> tags, garbageTags;
    for (const Block& b : blocks) {
        tags.insert(b.mTag);
        if (b.mType == "garbage") garbageTags.insert(b.mTag);
    }
    for (const std::string& tag : tags)
        if (!HasText(lang, "Tags", tag)) out.push_back("[Tags] has no name for the tag \"" + tag + "\"");
    // The run the Cleandex reads: tag, tag2, tag3, ... (tag1, tag2, ... when tag is missing).
    constexpr int kLookAhead = 20;
    for (const std::string& tag : garbageTags) {
        // If the plain tag has a fact, the run is tag, tag2, tag3… and numbering starts at 2 with
        // one fact counted. Otherwise it is tag1, tag2…, starting at 1. With tag, tag2 and tag3,
        // the loop stops at n = 4 with facts = 3.
        bool plain = HasText(lang, "Factoids", tag);
        int n = plain ? 2 : 1, facts = plain ? 1 : 0;
        std::wstring text;
        if (plain && HasText(lang, "Factoids", tag, &text) && text.size() > 300)
            out.push_back("[Factoids] " + tag + " is longer than 300 characters");
        // Each fact longer than 300 characters is reported.
        for (; HasText(lang, "Factoids", tag + std::to_string(n), &text); ++n, ++facts)
            if (text.size() > 300) out.push_back("[Factoids] " + tag + std::to_string(n) + " is longer than 300 characters");
        if (facts == 0) out.push_back("[Factoids] has no fact of the tag \"" + tag + "\"");
        // n is the first missing number, so the search for stranded facts starts one past it and
        // looks at up to 19 numbers. With tag1, tag2 and tag4, the run stops at 3 and tag4 is
        // reported.
        for (int later = n + 1; later < n + kLookAhead; ++later)
            if (HasText(lang, "Factoids", tag + std::to_string(later)))
                out.push_back("[Factoids] " + tag + std::to_string(later) + " follows a gap and is never shown");
    }
    return out;
}

std::vector<std::string> SpecialFactProblems(const std::string& root, const std::string& folder) {
    std::vector<std::string> out;
    Fen::IniDocument lang;
    if (!ReadLang(root, lang)) return {"data/lang.ini is missing"};
    if (!HasText(lang, "SpecialFacts", "prefix")) out.push_back("[SpecialFacts] has no prefix");
    std::error_code ec;
    std::vector<fs::path> files;
    // With the error_code, a missing folder gives no entries instead of throwing, and it is then
    // reported as holding no level file.
    for (const auto& entry : fs::directory_iterator(root + "/" + folder, ec))
        if (entry.path().extension() == ".xml") files.push_back(entry.path());
    if (files.empty()) out.push_back(folder + " holds no level file");
    // Sorted so the messages come in file-name order.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        tinyxml2::XMLDocument doc;
        std::string name = file.filename().string();
        if (doc.LoadFile(file.string().c_str()) != tinyxml2::XML_SUCCESS) {
            out.push_back(name + " does not read");
            continue;
        }
        const tinyxml2::XMLElement* level = doc.FirstChildElement("Level");
        for (const tinyxml2::XMLElement* e = level ? level->FirstChildElement() : nullptr; e; e = e->NextSiblingElement()) {
            const char* key = e->Attribute("special_fact");
            // An empty special_fact counts as no key.
            if (key && *key && !HasText(lang, "SpecialFacts", key))
                out.push_back(name + ": [SpecialFacts] has no text for \"" + key + "\"");
            // An item with a non-zero is_special must carry a non-empty key.
            if (e->IntAttribute("is_special") != 0 && !(key && *key))
                out.push_back(name + ": a special item at x " + (e->Attribute("x") ? e->Attribute("x") : "?") +
                              " carries no special_fact");
        }
    }
    return out;
}

} // namespace FenTest
