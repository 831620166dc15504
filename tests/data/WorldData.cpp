/*
 * Validates the game's data files below a root folder and returns each problem as a readable
 * message; an empty list means none was found. The checks share a few helpers. ReadIni loads an
 * INI file whole. CheckAnim resolves a picture or an .anm animation, appends its problems and
 * returns the first frame's size. Split and IsNumber parse comma lists and numbers. Level checks
 * look kinds up by guid through ReadKinds, while campaign checks gather the allowed sound tags,
 * block tags, materials and effects once in WorldNames before walking boats, cranes, goals and
 * per-level sound files. Checks collect every problem rather than stopping at the first; they
 * return early only when the file under test cannot be read or, for a level, lacks its Level
 * element and attributes.
 */
#include "tests/data/WorldData.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>

#include "framework/files/IniDocument.h"
#include "framework/files/IniTable.h"
#include "framework/graphics/ImageLoader.h"

namespace FenTest {

namespace {

// Value that the id attribute of every element in a data-block file must carry; BlockProblems
// compares it with tinyxml2's Attribute(name, value), which is non-null only on an exact match.
const char* const kBlockType = "66127325-2C65-4532-AFDF-54717C56E988";
const char* const kDragable = "03C9212C-CC98-4752-89C0-A406FB6DF8C0";
// Classes a level object's id may name; only kDragable objects go on to the kind checks in
// LevelProblems.
const std::set<std::string> kObjectTypes = {
    "C0803304-ED04-4007-98D1-40C94288EAC0",  // SimpleBackground
    "CE491A88-5318-4E21-A27D-00B48A06086C",  // BackgroundBaseLayer
    kDragable, "4EC81910-31CD-4254-8DBA-81C7EE4C9750"};  // Enemy
// A still garbage item passes when y plus its picture height lies within 0.5 of this value: with a
// 48-pixel picture, y 680 passes and y 679 does not.
const int kBedLine = 728;

// Game names use backslashes; turning them into slashes lets the image and file loaders open them
// as host paths.
std::string Slashed(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// Width and height of the picture (0, 0 when it does not load).
std::pair<int, int> PictureSize(const std::string& root, const std::string& path) {
    // The image is owned here and freed on return, and only its dimensions are kept; a null result
    // means the file did not load.
    std::unique_ptr<Fen::MemoryImage> image(Fen::LoadImageFile(root + "/" + Slashed(path), false));
    if (!image) return {0, 0};
    return {image->GetWidth(), image->GetHeight()};
}

// Reads the whole file as bytes and hands them to the INI parser; false only when the file cannot
// be opened.
bool ReadIni(const std::string& file, Fen::IniDocument& ini) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string bytes = buffer.str();
    ini.LoadFromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), false, file);
    return true;
}

// True when s ends with tail; an empty tail always matches and a tail longer than s never does.
bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The size of an animation's first frame, or of the single picture; problems go to `out`.
std::pair<int, int> CheckAnim(const std::string& root, const std::string& name,
                              std::vector<std::string>& out) {
    // Anything not ending in .anm is one picture; a zero width marks it as not loaded, and that
    // size is returned as is.
    if (!EndsWith(name, ".anm")) {
        std::pair<int, int> size = PictureSize(root, name);
        if (size.first == 0) out.push_back("picture \"" + name + "\" does not load");
        return size;
    }
    Fen::IniDocument anm;
    if (!ReadIni(root + "/" + Slashed(name), anm)) {
        out.push_back("animation \"" + name + "\" is missing");
        return {0, 0};
    }
    // Frames live in a folder named after the animation without its extension:
    // data\\images\\fish.anm keeps its frames under data\\images\\fish\\SECTION\\.
    std::string folder = name.substr(0, name.size() - 4) + "\\";
    std::pair<int, int> first = {0, 0};
    std::vector<std::string> sections = anm.GetSectionNames();
    if (sections.empty()) out.push_back("animation \"" + name + "\" has no section");
    for (const std::string& section : sections) {
        std::string mask = anm.GetValue(section, "mask");
        size_t width = 0;
        while (width < mask.size() && mask[mask.size() - 1 - width] == '?') ++width;
        std::string prefix = mask.substr(0, mask.size() - width);
        // A count of zero or less, or a delay not above zero (atof gives 0 for a missing value),
        // is reported; the frame loop then does nothing for a non-positive count.
        int count = anm.GetInt(section, "frame_count");
        if (count <= 0 || std::atof(anm.GetValue(section, "frame_delay").c_str()) <= 0)
            out.push_back("animation \"" + name + "\" [" + section + "] has no frames or no frame delay");
        // Frame i is numbered frame_start + i * frame_step and zero-padded to the mask width:
        // start 1, step 2 and i 3 give 7, written 0007.
        for (int i = 0; i < count; ++i) {
            std::string number = std::to_string(i * anm.GetInt(section, "frame_step") +
                                                 anm.GetInt(section, "frame_start"));
            if (number.size() < width) number.insert(0, width - number.size(), '0');
            std::string frame = folder + section + "\\" + prefix + number;
            std::pair<int, int> size = PictureSize(root, frame);
            // first is shared by all sections, so every frame of every section must match the
            // first frame that loaded; frames that fail to load are not compared.
            if (size.first == 0) out.push_back("frame \"" + frame + "\" of \"" + name + "\" does not load");
            else if (first.first == 0) first = size;
            else if (size != first) out.push_back("frame \"" + frame + "\" differs in size from the first");
        }
    }
    // Stays {0, 0} when no frame loaded, and callers use that as the picture size.
    return first;
}

// The fields of one data block that LevelProblems compares against a placed item; missing
// attributes leave empty strings, and a missing base_x_vel leaves 0, tinyxml2's default.
struct Kind {
    std::string mName, mImage, mType;
    float mBaseVelocity = 0;
};

// Kinds of data/properties/DataBlocks.xml keyed by guid. Elements without a guid are skipped, and
// emplace keeps the first of repeated guids. An unreadable file gives an empty map, so every item
// of a level is then an unknown kind.
std::map<std::string, Kind> ReadKinds(const std::string& root) {
    std::map<std::string, Kind> kinds;
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile((root + "/data/properties/DataBlocks.xml").c_str()) != tinyxml2::XML_SUCCESS) return kinds;
    const tinyxml2::XMLElement* top = doc.FirstChildElement("DataBlocks");
    for (const tinyxml2::XMLElement* e = top ? top->FirstChildElement() : nullptr; e; e = e->NextSiblingElement()) {
        Kind k;
        k.mName = e->Attribute("name") ? e->Attribute("name") : "";
        k.mImage = e->Attribute("image") ? e->Attribute("image") : "";
        k.mType = e->Attribute("type") ? e->Attribute("type") : "";
        k.mBaseVelocity = e->FloatAttribute("base_x_vel");
        if (const char* guid = e->Attribute("guid")) kinds.emplace(guid, k);
    }
    return kinds;
}

} // namespace

// Runs CheckAnim for its messages alone and drops the size.
std::vector<std::string> AnimProblems(const std::string& root, const std::string& name) {
    std::vector<std::string> out;
    CheckAnim(root, name, out);
    return out;
}

// The material names are the sections of ItemMaterials.ini; when that file is missing the set is
// empty and every material below is reported unknown as well.
std::vector<std::string> BlockProblems(const std::string& root, const std::string& file) {
    std::vector<std::string> out;
    Fen::IniDocument materials;
    if (!ReadIni(root + "/data/properties/ItemMaterials.ini", materials)) out.push_back("ItemMaterials.ini is missing");
    std::vector<std::string> names = materials.GetSectionNames();
    std::set<std::string> known(names.begin(), names.end());
    tinyxml2::XMLDocument doc;
    // An unreadable block file replaces all messages so far with this one.
    if (doc.LoadFile((root + "/" + file).c_str()) != tinyxml2::XML_SUCCESS) return {file + " does not read"};
    const tinyxml2::XMLElement* top = doc.FirstChildElement("DataBlocks");
    std::set<std::string> guids, blockNames;
    int blocks = 0;
    // blocks counts elements in the loop step, so a file without a DataBlocks element or without
    // children ends with the has-no-kinds message.
    for (const tinyxml2::XMLElement* e = top ? top->FirstChildElement() : nullptr; e; e = e->NextSiblingElement(), ++blocks) {
        std::string name = e->Attribute("name") ? e->Attribute("name") : "";
        std::string where = "kind \"" + name + "\": ";
        if (!e->Attribute("id", kBlockType)) out.push_back(where + "id is not the data-block type");
        // guids and blockNames hold the values seen so far. insert fails on a repeat, so the
        // second and later holders of a value are reported, not the first.
        if (!e->Attribute("guid") || !guids.insert(e->Attribute("guid")).second) out.push_back(where + "guid missing or repeated");
        if (name.empty() || !blockNames.insert(name).second) out.push_back(where + "name missing or repeated");
        static const std::set<std::string> kTypes = {"garbage", "obstacle", "living", "effect"};
        if (!e->Attribute("type") || !kTypes.count(e->Attribute("type"))) out.push_back(where + "unknown type");
        for (const char* attr : {"image", "tag", "score", "slow_down"})
            if (!e->Attribute(attr)) out.push_back(where + "no " + attr);
        // Every Material child needs a name that is an ItemMaterials.ini section and a weight
        // above 0; a missing weight reads as 0 and fails.
        for (const tinyxml2::XMLElement* m = e->FirstChildElement("Material"); m; m = m->NextSiblingElement("Material"))
            if (!m->Attribute("name") || !known.count(m->Attribute("name")) || m->FloatAttribute("weight") <= 0)
                out.push_back(where + "material \"" + (m->Attribute("name") ? m->Attribute("name") : "") + "\" unknown or weightless");
        std::vector<std::string> anim;
        // The kind's messages get its name as prefix; the size is the picture's or the first
        // frame's.
        const std::pair<int, int> size = CheckAnim(root, e->Attribute("image") ? e->Attribute("image") : "", anim);
        for (const std::string& a : anim) out.push_back(where + a);
        // A thief grabs with a circle on its own picture (a beak, jaws, a hook): a circle
        // reaching past the picture takes garbage the player sees well clear of it.
        if (e->IntAttribute("is_trash_thief") != 0 && anim.empty()) {
            // The thief check needs a readable picture, so it runs only when the animation gave no
            // message. The circle of radius r around (x, y) must fit in the picture: in a 40 x 40
            // picture, r 10 at (15, 30) fits, while at (35, 30) it reaches 45 and is reported. A
            // radius of 0 or less is reported too.
            const float r = e->FloatAttribute("thief_coll_radius"), x = e->FloatAttribute("thief_coll_ofs_x"),
                        y = e->FloatAttribute("thief_coll_ofs_y");
            if (r <= 0 || x - r < 0 || y - r < 0 || x + r > size.first || y + r > size.second)
                out.push_back(where + "grabbing circle reaches past its " + std::to_string(size.first) + " x " +
                              std::to_string(size.second) + " picture");
        }
    }
    if (blocks == 0) out.push_back(file + " has no kinds");
    return out;
}

// Level files need a Level element with width, water_line and is_night_vision; otherwise that
// single message is the result.
std::vector<std::string> LevelProblems(const std::string& root, const std::string& file) {
    std::vector<std::string> out;
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile((root + "/" + file).c_str()) != tinyxml2::XML_SUCCESS) return {file + " does not read"};
    const tinyxml2::XMLElement* level = doc.FirstChildElement("Level");
    if (!level || !level->Attribute("width") || !level->Attribute("water_line") || !level->Attribute("is_night_vision"))
        return {file + ": no Level with width, water_line and is_night_vision"};
    float width = level->FloatAttribute("width");
    std::map<std::string, Kind> kinds = ReadKinds(root);
    int objects = 0;
    // objects counts children in the loop step, and messages name each child by its 1-based
    // position.
    for (const tinyxml2::XMLElement* e = level->FirstChildElement(); e; e = e->NextSiblingElement(), ++objects) {
        std::string where = file + " object " + std::to_string(objects + 1) + ": ";
        std::string id = e->Attribute("id") ? e->Attribute("id") : "";
        if (!kObjectTypes.count(id)) out.push_back(where + "unknown class \"" + id + "\"");
        for (const char* attr : {"x", "y", "parallax", "z_order", "image", "scale", "color", "is_flip"})
            if (!e->Attribute(attr)) out.push_back(where + "no " + attr);
        std::string image = e->Attribute("image") ? e->Attribute("image") : "";
        std::vector<std::string> anim;
        std::pair<int, int> size = CheckAnim(root, image, anim);
        for (const std::string& a : anim) out.push_back(where + a);
        // Only draggable items have a kind; other objects end after their picture check.
        if (id != kDragable) continue;
        auto kind = kinds.find(e->Attribute("data_block") ? e->Attribute("data_block") : "");
        if (kind == kinds.end()) {
            out.push_back(where + "unknown kind");
            continue;
        }
        where = file + " " + kind->second.mName + " at x " + (e->Attribute("x") ? e->Attribute("x") : "") + ": ";
        if (image != kind->second.mImage) out.push_back(where + "image is not its kind's \"" + kind->second.mImage + "\"");
        // vel_y must equal y exactly as floats, and vel_x must be present.
        if (!e->Attribute("vel_x") || e->FloatAttribute("vel_y") != e->FloatAttribute("y"))
            out.push_back(where + "vel_x missing or vel_y not its resting height");
        float x = e->FloatAttribute("x");
        // Generators may sit anywhere; other items need 0 <= x < width, so an x equal to the level
        // width is outside.
        if (!e->IntAttribute("is_generator") && (x < 0 || x >= width)) out.push_back(where + "outside the level");
        // Only garbage whose kind has base_x_vel 0 is checked. size is the picture's from
        // CheckAnim, and a picture that did not load counts as height 0.
        if (kind->second.mType == "garbage" && kind->second.mBaseVelocity == 0 &&
            std::abs(e->FloatAttribute("y") + float(size.second) - kBedLine) > 0.5f)
            out.push_back(where + "lies still but does not rest on the bed");
    }
    return out;
}

// Each section lists light types type_1 to type_N, with N from its types key; every type needs six
// non-empty values and an img that CheckAnim accepts. A missing [default] is reported and the
// other sections are still checked.
std::vector<std::string> LightProblems(const std::string& root, const std::string& file) {
    std::vector<std::string> out;
    Fen::IniDocument ini;
    if (!ReadIni(root + "/" + file, ini)) return {file + " is missing"};
    if (!ini.HasSection("default")) out.push_back(file + " has no [default]");
    for (const std::string& section : ini.GetSectionNames()) {
        int types = ini.GetInt(section, "types");
        for (int n = 1; n <= types; ++n) {
            std::string key = "type_" + std::to_string(n) + "_";
            for (const char* suffix : {"blink_time", "x", "y", "z", "layers", "blend"})
                if (ini.GetValue(section, key + suffix).empty())
                    out.push_back(file + " [" + section + "] " + key + suffix + " missing");
            std::vector<std::string> anim;
            CheckAnim(root, ini.GetValue(section, key + "img"), anim);
            for (const std::string& a : anim) out.push_back(file + " [" + section + "] " + key + "img: " + a);
        }
    }
    return out;
}

} // namespace FenTest

namespace FenTest {

namespace {

// The ten equipment names used both for NeededBonuses and as the keys of shop tables; matching is
// exact and case-sensitive.
const char* const kEquipment[] = {"CleanLight", "SafeNet",  "HQRecycler", "SonarArm",    "IntelliClaw",
                                  "TitanClaw",  "EcoClock", "Scientist",  "EcoAnalyzer", "EcoFilter"};

bool IsEquipment(const std::string& name) {
    for (const char* e : kEquipment)
        if (name == e) return true;
    return false;
}

// Splits at separator and trims spaces and tabs from each piece. getline drops a final empty
// piece, so it is added back: a, b, gives a, b and an empty string, while an empty text gives no
// pieces.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, separator)) {
        size_t b = part.find_first_not_of(" \t");
        part = b == std::string::npos ? "" : part.substr(b, part.find_last_not_of(" \t") - b + 1);
        parts.push_back(part);
    }
    if (!text.empty() && text.back() == separator) parts.push_back("");
    return parts;
}

// Whole-string strtod check: 1.5 and -3 pass, while 1.5x and the empty string fail. strtod also
// skips leading whitespace and accepts forms such as inf.
bool IsNumber(const std::string& s) {
    if (s.empty()) return false;
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return end && *end == '\0';
}

// "a,b" with two numbers.
bool IsPoint(const std::string& s) {
    // Split trims each piece, so 3 , 4 passes as well as 3,4.
    std::vector<std::string> p = Split(s, ',');
    return p.size() == 2 && IsNumber(p[0]) && IsNumber(p[1]);
}

bool Contains(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

// Returns empty both when the file is missing and when it is empty; callers treat the two alike.
std::string ReadText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// The world's names the campaign may use: sound tags, effects, tags and materials of the kinds.
struct WorldNames {
    // Each source is read once per campaign check. A missing file leaves its list empty, so every
    // name looked up in it is then reported. Tags keep the first-seen order of DataBlocks.xml
    // without repeats.
    explicit WorldNames(const std::string& root) : mRoot(root) {
        Fen::IniDocument game;
        if (ReadIni(root + "/data/game.ini", game)) mSounds = game.GetKeyNames("sounds");
        Fen::IniDocument materials;
        if (ReadIni(root + "/data/properties/ItemMaterials.ini", materials)) mMaterials = materials.GetSectionNames();
        tinyxml2::XMLDocument doc;
        if (doc.LoadFile((root + "/data/properties/DataBlocks.xml").c_str()) == tinyxml2::XML_SUCCESS) {
            const tinyxml2::XMLElement* top = doc.FirstChildElement("DataBlocks");
            for (const tinyxml2::XMLElement* e = top ? top->FirstChildElement() : nullptr; e; e = e->NextSiblingElement())
                if (e->Attribute("tag") && !Contains(mTags, e->Attribute("tag"))) mTags.push_back(e->Attribute("tag"));
        }
        mEffects = ReadText(root + "/data/effects.ptc");
    }
    // An effect exists as a file data/particles/NAME, or as an emitter line in data/effects.ptc
    // whose name is followed by a line end; the \r case covers CRLF files. A name followed by more
    // text on that line does not match.
    bool Effect(const std::string& name) const {
        std::ifstream legacy(mRoot + "/data/particles/" + name);
        return legacy.good() || mEffects.find("emitter " + name + "\n") != std::string::npos ||
               mEffects.find("emitter " + name + "\r") != std::string::npos;
    }
    // The tag must be a key of game.ini [sounds]; an empty tag is looked up like any other.
    void Sound(const std::string& tag, const std::string& where, std::vector<std::string>& out) const {
        if (!Contains(mSounds, tag)) out.push_back(where + ": sound tag \"" + tag + "\" is not in game.ini [sounds]");
    }
    std::string mRoot;
    std::vector<std::string> mSounds, mMaterials, mTags;
    std::string mEffects;
};

// Checks a crane kind's file data/boat/KIND.ini: its three sounds, an optional positive speed, the
// Image and BasePos of both [crane] and [hook], the rope and collision points, and a collision
// size above 0, which a missing value fails. It is called once per crane slot of each checked
// boat.
void CheckCrane(const std::string& root, const std::string& kind, const WorldNames& names,
                std::vector<std::string>& out) {
    std::string where = "crane \"" + kind + "\"";
    Fen::IniDocument crane;
    if (!ReadIni(root + "/data/boat/" + kind + ".ini", crane)) {
        out.push_back(where + ": data/boat/" + kind + ".ini is missing");
        return;
    }
    for (const char* key : {"SoundFire", "SoundGoBackEmpty", "SoundGoBackTrash"})
        names.Sound(crane.GetValue("crane", key), where + " " + key, out);
    std::string speed = crane.GetValue("crane", "speed");
    if (!speed.empty() && !(IsNumber(speed) && std::atof(speed.c_str()) > 0)) out.push_back(where + ": speed is not a positive number");
    for (const char* section : {"crane", "hook"}) {
        std::vector<std::string> anim;
        // Image is relative to data\\boat, so the prefix keeps the game's backslash form for
        // CheckAnim.
        CheckAnim(root, "data\\boat\\" + crane.GetValue(section, "Image"), anim);
        for (const std::string& a : anim) out.push_back(where + " [" + section + "] Image: " + a);
        if (!IsPoint(crane.GetValue(section, "BasePos"))) out.push_back(where + " [" + section + "] BasePos is not two numbers");
    }
    if (!IsPoint(crane.GetValue("crane", "RopePos"))) out.push_back(where + ": RopePos is not two numbers");
    if (!IsPoint(crane.GetValue("hook", "CollisionPos"))) out.push_back(where + ": CollisionPos is not two numbers");
    if (std::atof(crane.GetValue("hook", "CollisionCircSize").c_str()) <= 0) out.push_back(where + ": CollisionCircSize is not above 0");
}

// Checks a boat kind's file: Image is required, while Patch, Flag1 and Flag2 are checked only when
// set, and each set flag needs a FlagNPos point. The motor sound, the cranes and the optional
// Parts effect follow.
void CheckBoat(const std::string& root, const std::string& kind, const WorldNames& names,
               std::vector<std::string>& out) {
    std::string where = "boat \"" + kind + "\"";
    Fen::IniDocument boat;
    if (!ReadIni(root + "/data/boat/" + kind + ".ini", boat)) {
        out.push_back(where + ": data/boat/" + kind + ".ini is missing");
        return;
    }
    for (const char* key : {"Image", "Patch", "Flag1", "Flag2"}) {
        std::string value = boat.GetValue("boat", key);
        // An empty Image is not skipped and is still passed to CheckAnim.
        if (value.empty() && std::string(key) != "Image") continue;
        std::vector<std::string> anim;
        CheckAnim(root, "data\\boat\\" + value, anim);
        for (const std::string& a : anim) out.push_back(where + " " + key + ": " + a);
        if (std::string(key).rfind("Flag", 0) == 0 && !IsPoint(boat.GetValue("boat", std::string(key) + "Pos")))
            out.push_back(where + ": " + key + "Pos is not two numbers");
    }
    for (const char* key : {"LightPos"})
        if (!boat.GetValue("boat", key).empty() && !IsPoint(boat.GetValue("boat", key)))
            out.push_back(where + ": " + key + " is not two numbers");
    names.Sound(boat.GetValue("boat", "SoundMove"), where + " SoundMove", out);
    // CraneCount N asks for Crane1 to CraneN, each with a CraneNPos point and a crane kind checked
    // by CheckCrane; a count below 1 is reported and checks no crane.
    int cranes = boat.GetInt("boat", "CraneCount");
    if (cranes < 1) out.push_back(where + ": CraneCount is not at least 1");
    for (int i = 1; i <= cranes; ++i) {
        std::string key = "Crane" + std::to_string(i);
        if (!IsPoint(boat.GetValue("boat", key + "Pos"))) out.push_back(where + ": " + key + "Pos is not two numbers");
        CheckCrane(root, boat.GetValue("boat", key), names, out);
    }
    std::string parts = boat.GetValue("boat", "Parts");
    if (!parts.empty()) {
        // Parts is effect,x,y: exactly three pieces with numeric x and y, and only then must the
        // effect exist.
        std::vector<std::string> p = Split(parts, ',');
        if (p.size() != 3 || !IsNumber(p[1]) || !IsNumber(p[2])) out.push_back(where + ": Parts is not effect,x,y");
        else if (!names.Effect(p[0])) out.push_back(where + ": effect \"" + p[0] + "\" does not exist");
    }
}

} // namespace

// A goal is parts joined by *, each part a name with an optional comma-separated value. For
// weight,500*material,iron both parts pass if iron is a known material, while material,iron alone
// gives the material-without-weight message. Unknown names count as parts but set no flag.
std::vector<std::string> GoalProblems(const std::string& goal, const std::vector<std::string>& tags,
                                      const std::vector<std::string>& materials) {
    std::vector<std::string> out;
    bool weight = false, material = false;
    int parts = 0;
    for (const std::string& part : Split(goal, '*')) {
        if (part.empty()) continue;
        ++parts;
        std::vector<std::string> v = Split(part, ',');
        // v is never empty here: part is non-empty after trimming, so Split gives at least one
        // piece.
        const std::string& name = v[0];
        auto positive = [&] { return v.size() == 2 && IsNumber(v[1]) && std::atof(v[1].c_str()) > 0; };
        auto named = [&] { return v.size() == 2 && !v[1].empty(); };
        bool ok = true;
        // Value rules by name: bucks, weight and claw need positive numbers, and count also takes
        // all. tag and material must be known, and tag_ex takes any non-empty value.
        // not_distrib_living takes no value or a positive number, and the last three take no
        // value.
        if (name == "bucks" || name == "weight" || name == "claw") ok = positive();
        else if (name == "count") ok = positive() || (v.size() == 2 && v[1] == "all");
        else if (name == "tag") ok = named() && Contains(tags, v[1]);
        else if (name == "material") ok = named() && Contains(materials, v[1]);
        else if (name == "tag_ex") ok = named();
        else if (name == "not_distrib_living") ok = v.size() == 1 || positive();
        else if (name == "not_esqape_generated" || name == "not_thief_trash" || name == "eco_filter") ok = v.size() == 1;
        else {
            out.push_back("part \"" + name + "\" is not a goal part");
            continue;
        }
        if (!ok) out.push_back("part \"" + part + "\" has wrong values");
        weight |= name == "weight";
        material |= name == "material";
    }
    if (parts == 0) out.push_back("no part");
    if (material && !weight) out.push_back("\"material\" without \"weight\"");
    return out;
}

// Each boat kind is checked once however many levels use it; goal tags and materials come from
// WorldNames.
std::vector<std::string> CampaignProblems(const std::string& root, const std::string& file,
                                          const std::vector<std::string>& playable) {
    std::vector<std::string> out;
    Fen::IniDocument levels;
    if (!ReadIni(root + "/" + file, levels)) return {file + " is missing"};
    WorldNames names(root);
    std::set<std::string> boats;
    for (const std::string& level : levels.GetSectionNames()) {
        if (level.empty()) continue;  // the lines before the first section
        std::string where = file + " [" + level + "]";
        // Boat is a kind alone or a kind with two numbers. Split of an empty value gives no
        // pieces, which reports no Boat.
        std::vector<std::string> boat = Split(levels.GetValue(level, "Boat"), ',');
        if (boat.empty() || boat[0].empty()) out.push_back(where + ": no Boat");
        else if (boats.insert(boat[0]).second) CheckBoat(root, boat[0], names, out);
        if (boat.size() != 1 && !(boat.size() == 3 && IsNumber(boat[1]) && IsNumber(boat[2])))
            out.push_back(where + ": Boat is not a kind with two swing angles");
        std::string pos = levels.GetValue(level, "BoatPos");
        if (!pos.empty() && !IsPoint(pos)) out.push_back(where + ": BoatPos is not two numbers");
        // These three are required numbers; BoatPos and Dirty are optional but checked when set.
        for (const char* key : {"BoatSpeed", "HookSpeed", "Time"})
            if (!IsNumber(levels.GetValue(level, key))) out.push_back(where + ": " + key + " is not a number");
        std::string dirt = levels.GetValue(level, "Dirty");
        if (!dirt.empty() && !names.Effect(dirt)) out.push_back(where + ": dirt effect \"" + dirt + "\" does not exist");
        for (const char* key : {"Primary", "Secondary"})
            for (const std::string& p : GoalProblems(levels.GetValue(level, key), names.mTags, names.mMaterials))
                out.push_back(where + " " + key + ": " + p);
        // Empty entries, as from a trailing comma, are skipped.
        for (const std::string& e : Split(levels.GetValue(level, "NeededBonuses"), ','))
            if (!e.empty() && !IsEquipment(e)) out.push_back(where + ": NeededBonuses names \"" + e + "\"");
    }
    // For each playable level this checks its section, data/levels/NAME.xml and
    // data/levels/NAME/sound.ini. An empty sound file counts as missing and ends that level's
    // checks.
    for (const std::string& level : playable) {
        if (!levels.HasSection(level)) out.push_back(file + " has no [" + level + "]");
        std::ifstream xml(root + "/data/levels/" + level + ".xml");
        if (!xml) out.push_back("level file data/levels/" + level + ".xml is missing");
        std::string sound = root + "/data/levels/" + level + "/sound.ini";
        std::string bytes = ReadText(sound);
        if (bytes.empty()) {
            out.push_back("data/levels/" + level + "/sound.ini is missing");
            continue;
        }
        Fen::IniTable ambient;  // read as the game reads it: lower case
        ambient.LoadFromBytes(bytes.data(), bytes.size());
        // Each section is a sound tag of game.ini [sounds] and needs a volume.
        for (const std::string& tag : ambient.GetSectionNames()) {
            names.Sound(tag, "data/levels/" + level + "/sound.ini", out);
            if (ambient.GetList(tag, "volume").empty()) out.push_back("data/levels/" + level + "/sound.ini [" + tag + "] has no volume");
        }
    }
    return out;
}

// Keys must be equipment names and values must be digits only: 10 passes, while -1, 1.5 and an
// empty value fail.
std::vector<std::string> EquipmentTableProblems(const std::string& root, const std::string& file) {
    std::vector<std::string> out;
    Fen::IniDocument table;
    if (!ReadIni(root + "/" + file, table)) return {file + " is missing"};
    for (const std::string& section : table.GetSectionNames())
        for (const std::string& key : table.GetKeyNames(section)) {
            if (!IsEquipment(key)) out.push_back(file + " [" + section + "] " + key + " is no equipment");
            std::string value = table.GetValue(section, key);
            if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos)
                out.push_back(file + " [" + section + "] " + key + " is not a whole number");
        }
    return out;
}

// Gathers the known effect names first, then checks the parts_type of every child of the root
// element, in the block file and in each .xml of levelFolder.
std::vector<std::string> EffectNameProblems(const std::string& root, const std::string& blocks,
                                            const std::string& levelFolder) {
    namespace fs = std::filesystem;
    std::vector<std::string> out;
    std::set<std::string> known;
    // The error_code overloads turn a missing folder into an empty walk instead of an exception.
    std::error_code ec;
    // Takes the first non-blank token after emitter at a line start, with leading blanks allowed;
    // a trailing \r is blank and so never part of the name.
    const std::regex emitter(R"(^\s*emitter\s+(\S+))");
    for (const auto& entry : fs::directory_iterator(root + "/data", ec)) {
        if (entry.path().extension() != ".ptc") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string line;
        std::smatch m;
        while (std::getline(in, line))
            if (std::regex_search(line, m, emitter)) known.insert(m[1]);
    }
    // Every regular file in data/particles counts as an effect, by its file name.
    for (const auto& entry : fs::directory_iterator(root + "/data/particles", ec))
        if (entry.is_regular_file()) known.insert(entry.path().filename().string());
    auto check = [&](const std::string& file) {
        tinyxml2::XMLDocument doc;
        if (doc.LoadFile((root + "/" + file).c_str()) != tinyxml2::XML_SUCCESS) {
            out.push_back(file + " does not read");
            return;
        }
        const tinyxml2::XMLElement* top = doc.RootElement();
        for (const tinyxml2::XMLElement* e = top ? top->FirstChildElement() : nullptr; e; e = e->NextSiblingElement()) {
            const char* name = e->Attribute("parts_type");
            // An absent or empty parts_type means no effect and is not checked.
            if (name && *name && !known.count(name))
                out.push_back(file + ": particle effect \"" + std::string(name) + "\" is in no effect file");
        }
    };
    check(blocks);
    std::vector<std::string> levels;
    // Only the top level of levelFolder is read. The list is sorted because directory order is
    // unspecified, which keeps the message order stable.
    for (const auto& entry : fs::directory_iterator(root + "/" + levelFolder, ec))
        if (entry.path().extension() == ".xml") levels.push_back(levelFolder + "/" + entry.path().filename().string());
    std::sort(levels.begin(), levels.end());
    for (const std::string& level : levels) check(level);
    return out;
}

} // namespace FenTest
