/*
 * Checks a game data folder for campaign mistakes: goals a level cannot meet, missing captions and
 * map layers, items that start on top of each other, and ini sections that name no level.
 * CampaignPlayProblems reads Levels.ini, three other ini tables, the item kinds of DataBlocks.xml
 * and the layer names of two layouts. It then reads each level's XML through ReadLevel, which
 * sizes items from PNG headers through PictureSize, and sends every goal text through ParseGoal
 * and CheckGoal. Each problem is appended as one line of text, so an empty result means nothing
 * was found.
 */
#include "tests/data/CampaignPlay.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <utility>

#include "framework/files/IniDocument.h"
#include "src/shop/ShopScreen.h"
#include "tests/data/LayoutFiles.h"

namespace fs = std::filesystem;

namespace FenTest {

namespace {

// ReadLevel reads a level element as an item only when its id attribute equals this text.
const char* const kDragable = "03C9212C-CC98-4752-89C0-A406FB6DF8C0";
// Skill bonuses pay on top of the junk; a money target beyond this share of the pay is a slip.
const float kBonusAllowance = 1.5f;
// EcoFilter pays at most 75 % extra, from the bottom.
const float kEcoFilterShare = 0.75f;


// Reads the whole file as raw bytes and hands them to the document. It returns false only when the
// file cannot be opened, so the content is never checked here.
bool ReadIni(const std::string& file, Fen::IniDocument& ini) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string bytes = buffer.str();
    ini.LoadFromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), false, file);
    return true;
}

// Splits at each separator and trims spaces and tabs from both ends of every part. For example, "
// a , ,b" gives "a", "" and "b". A trailing separator adds no empty last part, and empty text
// gives no parts at all.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, separator)) {
        size_t b = part.find_first_not_of(" \t");
        parts.push_back(b == std::string::npos ? "" : part.substr(b, part.find_last_not_of(" \t") - b + 1));
    }
    return parts;
}

// Layer names of a layout as the table reader sees them (lower case), with a picture.
std::set<std::string> Layers(const std::string& root, const std::string& folder) {
    // Names are lower-cased before the picture path is built, so each picture file must carry the
    // lower-case name.
    std::set<std::string> names;
    for (const LayoutLine& layer : ReadLayersIni(root + "/" + folder + "/layers.ini")) {
        const std::string key = Lower(layer.mName);
        if (fs::is_regular_file(root + "/" + folder + "/" + key + ".png")) names.insert(key);
    }
    return names;
}

// One item kind from DataBlocks.xml. mPay is the score times 10, and mMaterials sums the kilograms
// for each material name.
struct Kind {
    std::string mName, mTag, mType;
    float mPay = 0;
    bool mThief = false;
    std::map<std::string, float> mMaterials;
    // An empty material means every material. For example, with iron 2 and wood 3, Weight("") is
    // 5, Weight("iron") is 2 and Weight("glass") is 0.
    float Weight(const std::string& material) const {
        float w = 0;
        for (const auto& [m, kg] : mMaterials)
            if (material.empty() || m == material) w += kg;
        return w;
    }
};

// Kinds are keyed by guid. An element without a guid is dropped, and a repeated guid replaces the
// earlier kind. A file that is missing or cannot be parsed gives an empty map.
std::map<std::string, Kind> ReadKinds(const std::string& root) {
    std::map<std::string, Kind> kinds;
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile((root + "/data/properties/DataBlocks.xml").c_str()) != tinyxml2::XML_SUCCESS) return kinds;
    const tinyxml2::XMLElement* top = doc.FirstChildElement("DataBlocks");
    for (const tinyxml2::XMLElement* e = top ? top->FirstChildElement() : nullptr; e; e = e->NextSiblingElement()) {
        Kind k;
        k.mName = e->Attribute("name") ? e->Attribute("name") : "";
        k.mTag = e->Attribute("tag") ? e->Attribute("tag") : "";
        k.mType = e->Attribute("type") ? e->Attribute("type") : "";
        // A score of 4.5 gives a pay of 45; a missing score gives 0.
        k.mPay = e->FloatAttribute("score") * 10;
        k.mThief = e->IntAttribute("is_trash_thief") != 0;
        for (const tinyxml2::XMLElement* m = e->FirstChildElement("Material"); m; m = m->NextSiblingElement("Material"))
            if (m->Attribute("name")) k.mMaterials[m->Attribute("name")] += m->FloatAttribute("weight");
        if (e->Attribute("guid")) kinds[e->Attribute("guid")] = k;
    }
    return kinds;
}

// One item placed in a level. mKind points into the map from ReadKinds, so that map must outlive
// every Item made from it. mZ defaults to 1, as z_order does in ReadLevel.
struct Item {
    const Kind* mKind = nullptr;
    bool mGenerator = false, mSpecial = false, mTwoCranes = false;
    std::string mTagEx;
    float mZ = 1;
    float mX = 0, mY = 0, mWidth = 0, mHeight = 0, mVelocity = 0;  // no size: no picture to measure
};

// Width and height of a picture of the data folder as its PNG header gives them; an
// animation's (NAME.anm) from the first frame of its first sequence. {0, 0} when unknown.
std::pair<float, float> PictureSize(const std::string& root, std::string image) {
    // Backslashes become slashes, so paths written with either separator resolve.
    std::replace(image.begin(), image.end(), '\\', '/');
    std::string file = root + "/" + image + ".png";
    // For an animation, the PNG frames are looked for anywhere under a folder named like the file
    // without ".anm". The smallest path in path order is taken, and any error ends the search
    // quietly.
    if (image.size() > 4 && image.compare(image.size() - 4, 4, ".anm") == 0) {
        const fs::path folder = root + "/" + image.substr(0, image.size() - 4);
        std::vector<fs::path> frames;
        std::error_code ec;
        for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            if (it->path().extension() == ".png") frames.push_back(it->path());
        if (frames.empty()) return {0, 0};
        file = std::min_element(frames.begin(), frames.end())->string();
    }
    std::ifstream in(file, std::ios::binary);
    unsigned char head[24] = {};
    // A PNG starts with its signature and then the IHDR chunk, which stores the width at byte 16
    // and the height at byte 20, big-endian. A short read or a wrong signature gives {0, 0}.
    if (!in.read(reinterpret_cast<char*>(head), sizeof head) || head[1] != 'P' || head[2] != 'N' || head[3] != 'G')
        return {0, 0};
    auto big = [&](int at) { return float((head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]); };
    return {big(16), big(20)};
}

// Whether two things of a level hide each other where it starts: over 30 % of the smaller
// one, or any real overlap of two that never move (they would sit in each other for good).
bool StartsOnTop(const Item& a, const Item& b) {
    // Unmeasured items and generators are never reported.
    if (a.mWidth <= 0 || b.mWidth <= 0 || a.mGenerator || b.mGenerator) return false;
    // A zero or negative extent means the two items are apart or only touching.
    const float ox = std::min(a.mX + a.mWidth, b.mX + b.mWidth) - std::max(a.mX, b.mX);
    const float oy = std::min(a.mY + a.mHeight, b.mY + b.mHeight) - std::max(a.mY, b.mY);
    if (ox <= 0 || oy <= 0) return false;
    // Items that both stand still need more than 4 units of overlap in each direction. A 3 by 50
    // overlap is let through.
    if (a.mVelocity == 0 && b.mVelocity == 0) return ox > 4 && oy > 4;
    // Example: a 100 by 100 item and a 50 by 40 item that share 30 by 30 give 900, which is more
    // than 0.3 times 2000 (600), so they are reported.
    return ox * oy > 0.3f * std::min(a.mWidth * a.mHeight, b.mWidth * b.mHeight);
}

// mRead is true only when the file parsed and has a Level root.
struct LevelFile {
    bool mRead = false, mNight = false;
    std::vector<Item> mItems;
};

LevelFile ReadLevel(const std::string& root, const std::string& name, const std::map<std::string, Kind>& kinds) {
    LevelFile level;
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile((root + "/data/levels/" + name + ".xml").c_str()) != tinyxml2::XML_SUCCESS) return level;
    const tinyxml2::XMLElement* top = doc.FirstChildElement("Level");
    if (!top) return level;
    level.mRead = true;
    // This form of Attribute is non-null only when the value is exactly "1".
    level.mNight = top->Attribute("is_night_vision", "1");
    for (const tinyxml2::XMLElement* e = top->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (!e->Attribute("id", kDragable)) continue;
        // Elements whose data_block names no known kind are left out.
        auto kind = kinds.find(e->Attribute("data_block") ? e->Attribute("data_block") : "");
        if (kind == kinds.end()) continue;  // the level check names it
        Item item;
        item.mKind = &kind->second;
        item.mGenerator = e->IntAttribute("is_generator") != 0;
        item.mSpecial = e->IntAttribute("is_special") != 0;
        // The mere presence of dragged_by_2 marks the item, whatever its value.
        item.mTwoCranes = e->Attribute("dragged_by_2") != nullptr;
        item.mTagEx = e->Attribute("tag_ex") ? e->Attribute("tag_ex") : "";
        item.mZ = e->FloatAttribute("z_order", 1.0f);
        item.mX = e->FloatAttribute("x");
        item.mY = e->FloatAttribute("y");
        item.mVelocity = e->FloatAttribute("vel_x");
        if (const char* image = e->Attribute("image")) {
            const auto [w, h] = PictureSize(root, image);
            // Scale multiplies both sides and defaults to 1. Without an image, the item keeps a
            // size of 0.
            item.mWidth = w * e->FloatAttribute("scale", 1.0f);
            item.mHeight = h * e->FloatAttribute("scale", 1.0f);
        }
        level.mItems.push_back(item);
    }
    return level;
}

// What one goal text asks for.
struct Goal {
    int mCount = 0;
    bool mCountAll = false, mEcoFilter = false;
    bool mNoEscape = false, mNoThief = false, mNoLivingHit = false;  // goals kept unless something happens
    float mWeight = 0, mBucks = 0;
    std::string mTag, mMaterial, mTagEx;
};

// Goal text is a list of parts separated by '*', each of the form "name,value". For example,
// "count,5*tag,bottle*weight,12.5" asks for 5 catches of tag bottle weighing 12.5 kg. Unknown
// names are ignored, and a repeated name keeps its last value.
Goal ParseGoal(const std::string& text) {
    Goal g;
    for (const std::string& part : Split(text, '*')) {
        std::vector<std::string> v = Split(part, ',');
        // A blank part splits into nothing and is skipped.
        if (v.size() < 1) continue;
        const std::string value = v.size() > 1 ? v[1] : "";
        if (v[0] == "count") {
            // "count,all" sets mCountAll, and atoi then gives 0, so no catch count is checked.
            g.mCountAll = value == "all";
            g.mCount = std::atoi(value.c_str());
        } else if (v[0] == "weight") g.mWeight = float(std::atof(value.c_str()));
        else if (v[0] == "bucks") g.mBucks = float(std::atof(value.c_str()));
        else if (v[0] == "tag") g.mTag = value;
        else if (v[0] == "material") g.mMaterial = value;
        else if (v[0] == "tag_ex") g.mTagEx = value;
        else if (v[0] == "eco_filter") g.mEcoFilter = true;
        else if (v[0] == "not_esqape_generated") g.mNoEscape = true;
        else if (v[0] == "not_thief_trash") g.mNoThief = true;
        else if (v[0] == "not_distrib_living") g.mNoLivingHit = true;
    }
    return g;
}

// "Level06b" -> "06b", as the map names its level folders.
std::string Token(const std::string& level) { return level.size() > 5 ? level.substr(5) : level; }

// `net`: creatures can be caught (the SafeNet is for sale or given); without it a claw only
// scares them off.
void CheckGoal(const std::string& where, const Goal& goal, const LevelFile& level, const std::string& root, bool net,
               std::vector<std::string>& out) {
    // An empty goal tag matches every item.
    auto matches = [&](const Item& i) { return goal.mTag.empty() || i.mKind->mTag == goal.mTag; };
    bool endless = false;  // a generator keeps bringing what the goal counts
    float count = 0, weight = 0, pay = 0;
    int tagged = 0;
    bool thief = false, creature = false;
    for (const Item& i : level.mItems) {
        // The board takes any other type text for garbage.
        const bool catchable = i.mKind->mType == "living" ? net : i.mKind->mType != "obstacle" && i.mKind->mType != "effect";
        // Thieves and creatures are noted across every item, including generators and items that
        // cannot be caught.
        thief |= i.mKind->mThief;
        creature |= i.mKind->mType == "living";
        // A generator is not counted as an item. It makes the goal endless when it brings matching
        // catchable items, and that turns off the count, weight and money checks below.
        if (i.mGenerator) {
            endless |= catchable && matches(i);
            continue;
        }
        if (!catchable) continue;
        // Extra tags are counted before the goal tag is matched, over every catchable item that is
        // not a generator.
        if (!goal.mTagEx.empty() && i.mTagEx == goal.mTagEx) ++tagged;
        if (!matches(i)) continue;
        count += 1;
        weight += i.mKind->Weight(goal.mMaterial);
        pay += i.mKind->mPay;
    }
    auto say = [&](const std::string& what) { out.push_back(where + ": " + what); };
    // Example: a goal of 10 catches where the level holds 8 matching items is reported as "asks
    // for 10 catches, the level holds 8".
    if (goal.mCount > 0 && !endless && float(goal.mCount) > count)
        say("asks for " + std::to_string(goal.mCount) + " catches, the level holds " + std::to_string(int(count)));
    if (goal.mWeight > 0 && !endless && goal.mWeight > weight)
        say("asks for " + std::to_string(int(goal.mWeight)) + " kg, the level holds " + std::to_string(int(weight)));
    // Example with a pay of 200: a 250-dollar goal passes without the eco filter (reach 300) and
    // fails with it (reach 150). The message shows the pay, not the reach.
    const float reach = goal.mEcoFilter ? pay * kEcoFilterShare : pay * kBonusAllowance;
    if (goal.mBucks > 0 && !endless && goal.mBucks > reach)
        say("asks for $" + std::to_string(int(goal.mBucks)) + ", the level pays $" + std::to_string(int(pay)));
    if (!goal.mTagEx.empty() && tagged == 0) say("no item carries the extra tag \"" + goal.mTagEx + "\"");
    // A goal that only forbids something asks nothing of a level where it cannot happen.
    if (goal.mNoEscape && !endless)
        say("nothing can escape: no generator" + (goal.mTag.empty() ? std::string() : " of " + goal.mTag));
    if (goal.mNoThief && !thief) say("nothing can be stolen: no thief");
    if (goal.mNoLivingHit && !creature) say("no creature to spare");
    // The remaining checks apply only to the "hidden" extra tag.
    if (goal.mTagEx != "hidden") return;
    std::set<std::string> kinds;
    std::set<float> thiefLayers;
    for (const Item& i : level.mItems) {
        // Depth layers are z_order values, compared as exact floats.
        if (i.mKind->mThief) thiefLayers.insert(i.mZ);
        if (i.mTagEx == "hidden") kinds.insert(i.mKind->mName);
    }
    for (const std::string& k : kinds)
        if (!fs::is_regular_file(root + "/data/images/icons/" + k + ".png")) say("no badge data/images/icons/" + k + " for the hidden kind");
    // A thief sharing a depth layer with a hidden item is reported at most once per goal.
    for (const Item& i : level.mItems)
        if (i.mTagEx == "hidden" && thiefLayers.count(i.mZ)) {
            say("a thief may steal the hidden " + i.mKind->mName + " (same depth layer)");
            break;
        }
}

} // namespace

// root is the folder that holds data/. Only an unreadable Levels.ini stops the check early; the
// other three tables may be absent.
std::vector<std::string> CampaignPlayProblems(const std::string& root) {
    std::vector<std::string> out;
    Fen::IniDocument levels, locks, prices, lights;
    if (!ReadIni(root + "/data/properties/Levels.ini", levels)) return {"data/properties/Levels.ini is missing"};
    ReadIni(root + "/data/properties/DisabledBonuses.ini", locks);
    ReadIni(root + "/data/properties/price.ini", prices);
    ReadIni(root + "/data/properties/LightFX.ini", lights);
    const std::map<std::string, Kind> kinds = ReadKinds(root);
    const std::set<std::string> hud = Layers(root, "data/gui/interface");
    const std::set<std::string> map = Layers(root, "data/gui/navigation_map");

    // The map's level folders, by token.
    std::map<std::string, std::string> folders;
    // Example: the layer "map/big_map/area1/level_06b/dot" gives the token "06b" and the folder
    // "map/big_map/area1/level_06b/". Layers with no slash after the token are skipped.
    for (const std::string& layer : map) {
        if (layer.rfind("map/big_map/", 0) != 0) continue;
        size_t at = layer.find("/level_", 12);
        size_t end = at == std::string::npos ? at : layer.find('/', at + 7);
        if (end != std::string::npos) folders[layer.substr(at + 7, end - at - 7)] = layer.substr(0, end + 1);
    }

    std::set<std::string> names;
    for (const std::string& name : levels.GetSectionNames()) {
        // The unnamed section is not a level.
        if (name.empty()) continue;
        names.insert(name);
        // Tokens are lower-cased to match the map names, which Layers has already lower-cased.
        const std::string token = Lower(Token(name));
        for (const char* caption : {"/primary", "/second"})
            if (!hud.count(Lower("levels/" + name + caption)))
                out.push_back(name + ": no goal caption levels/" + name + caption + " in data/gui/interface");
        auto folder = folders.find(token);
        if (folder == folders.end()) out.push_back(name + ": no level folder level_" + token + " on the map");
        else
            for (const std::string& item : {std::string("dot"), std::string("title"), "mission_" + token, "level_" + token + "_email"})
                if (!map.count(folder->second + item)) out.push_back(name + ": no " + folder->second + item + " on the map");

        LevelFile level = ReadLevel(root, name, kinds);
        if (!level.mRead) continue;  // the campaign check names a missing file
        // The net is available unless SafeNet is locked with "1" in DisabledBonuses.ini, and
        // always in the level that kSafeNetLevel names.
        const bool net = locks.GetValue(name, "SafeNet") != "1" || name == Fen::ShopScreen::kSafeNetLevel;
        for (const char* key : {"Primary", "Secondary"})
            CheckGoal(name + " " + key, ParseGoal(levels.GetValue(name, key)), level, root, net, out);

        Fen::IniDocument boat;
        // The first comma part of Boat names the boat's ini file. An unreadable boat file counts
        // as a boat with one crane.
        const std::vector<std::string> boatValue = Split(levels.GetValue(name, "Boat"), ',');
        const std::string boatKind = boatValue.empty() ? "" : boatValue.front();
        const bool twoCranes = ReadIni(root + "/data/boat/" + boatKind + ".ini", boat) && boat.GetInt("boat", "CraneCount") >= 2;
        // A missing or non-positive Time counts as untimed.
        const bool untimed = std::atof(levels.GetValue(name, "Time").c_str()) <= 0;
        std::set<std::string> specialKinds;
        int specials = 0;
        for (const Item& i : level.mItems) {
            if (i.mTwoCranes && !twoCranes) out.push_back(name + ": a two-crane " + i.mKind->mName + " on a boat with one crane");
            if (i.mKind->mThief && untimed) out.push_back(name + ": a thief in an untimed level");
            if (i.mSpecial) {
                ++specials;
                // insert fails on a second item of the same kind, which is what gets reported.
                if (!specialKinds.insert(i.mKind->mName).second) out.push_back(name + ": two special items of the kind " + i.mKind->mName);
            }
        }
        if (specials > 3) out.push_back(name + ": more than 3 special items");
        // Every pair is tested once, with the earlier item named first.
        for (size_t a = 0; a < level.mItems.size(); ++a)
            for (size_t b = a + 1; b < level.mItems.size(); ++b) {
                const Item& i = level.mItems[a];
                const Item& j = level.mItems[b];
                auto at = [](const Item& k) { return std::to_string(int(k.mX)) + "," + std::to_string(int(k.mY)); };
                if (StartsOnTop(i, j))
                    out.push_back(name + ": the " + i.mKind->mName + " at " + at(i) + " starts on top of the " + j.mKind->mName + " at " + at(j));
            }
        // Names ending in 'b' are bonus levels.
        if (specials > 0 && name.back() == 'b') out.push_back(name + ": special items in a bonus level, which keeps no record");
        std::vector<std::string> needed = Split(levels.GetValue(name, "NeededBonuses"), ',');
        // An eco filter in either goal makes the EcoFilter bonus required.
        if (ParseGoal(levels.GetValue(name, "Secondary")).mEcoFilter || ParseGoal(levels.GetValue(name, "Primary")).mEcoFilter)
            needed.push_back("EcoFilter");
        for (const std::string& e : needed)
            if (!e.empty() && locks.GetValue(name, e) == "1") out.push_back(name + ": " + e + " is needed but locked in the shop");
        if (level.mNight && !lights.HasSection(name)) out.push_back(name + ": a night level with the day's lights (no LightFX.ini section)");
    }
    // Every map folder must match the token of some level in Levels.ini.
    for (const auto& [token, folder] : folders) {
        bool known = false;
        for (const std::string& n : names) known |= Lower(Token(n)) == token;
        if (!known) out.push_back("map folder " + folder + " names no level of Levels.ini");
    }
    // Sections in the three side tables must name levels; the "default" section and the unnamed
    // one are allowed.
    for (auto [file, table] : {std::pair<const char*, Fen::IniDocument*>{"price.ini", &prices},
                               {"DisabledBonuses.ini", &locks}, {"LightFX.ini", &lights}})
        for (const std::string& section : table->GetSectionNames())
            if (!section.empty() && section != "default" && !names.count(section))
                out.push_back(std::string(file) + ": section [" + section + "] names no level of Levels.ini");
    return out;
}

} // namespace FenTest
