#include "tests/data/WorldData.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "framework/files/IniDocument.h"
#include "framework/graphics/ImageLoader.h"

namespace FenTest {

namespace {

const char* const kBlockType = "66127325-2C65-4532-AFDF-54717C56E988";
const char* const kDragable = "03C9212C-CC98-4752-89C0-A406FB6DF8C0";
const std::set<std::string> kObjectTypes = {
    "C0803304-ED04-4007-98D1-40C94288EAC0",  // SimpleBackground
    "CE491A88-5318-4E21-A27D-00B48A06086C",  // BackgroundBaseLayer
    kDragable, "4EC81910-31CD-4254-8DBA-81C7EE4C9750"};  // Enemy
const int kBedLine = 728;

std::string Slashed(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// Width and height of the picture (0, 0 when it does not load).
std::pair<int, int> PictureSize(const std::string& root, const std::string& path) {
    std::unique_ptr<Fen::MemoryImage> image(Fen::LoadImageFile(root + "/" + Slashed(path), false));
    if (!image) return {0, 0};
    return {image->GetWidth(), image->GetHeight()};
}

bool ReadIni(const std::string& file, Fen::IniDocument& ini) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string bytes = buffer.str();
    ini.LoadFromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), false, file);
    return true;
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The size of an animation's first frame, or of the single picture; problems go to `out`.
std::pair<int, int> CheckAnim(const std::string& root, const std::string& name,
                              std::vector<std::string>& out) {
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
    std::string folder = name.substr(0, name.size() - 4) + "\\";
    std::pair<int, int> first = {0, 0};
    std::vector<std::string> sections = anm.GetSectionNames();
    if (sections.empty()) out.push_back("animation \"" + name + "\" has no section");
    for (const std::string& section : sections) {
        std::string mask = anm.GetValue(section, "mask");
        size_t width = 0;
        while (width < mask.size() && mask[mask.size() - 1 - width] == '?') ++width;
        std::string prefix = mask.substr(0, mask.size() - width);
        int count = anm.GetInt(section, "frame_count");
        if (count <= 0 || std::atof(anm.GetValue(section, "frame_delay").c_str()) <= 0)
            out.push_back("animation \"" + name + "\" [" + section + "] has no frames or no frame delay");
        for (int i = 0; i < count; ++i) {
            std::string number = std::to_string(i * anm.GetInt(section, "frame_step") +
                                                 anm.GetInt(section, "frame_start"));
            if (number.size() < width) number.insert(0, width - number.size(), '0');
            std::string frame = folder + section + "\\" + prefix + number;
            std::pair<int, int> size = PictureSize(root, frame);
            if (size.first == 0) out.push_back("frame \"" + frame + "\" of \"" + name + "\" does not load");
            else if (first.first == 0) first = size;
            else if (size != first) out.push_back("frame \"" + frame + "\" differs in size from the first");
        }
    }
    return first;
}

struct Kind {
    std::string mName, mImage, mType;
    float mBaseVelocity = 0;
};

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

std::vector<std::string> AnimProblems(const std::string& root, const std::string& name) {
    std::vector<std::string> out;
    CheckAnim(root, name, out);
    return out;
}

std::vector<std::string> BlockProblems(const std::string& root, const std::string& file) {
    std::vector<std::string> out;
    Fen::IniDocument materials;
    if (!ReadIni(root + "/data/properties/ItemMaterials.ini", materials)) out.push_back("ItemMaterials.ini is missing");
    std::vector<std::string> names = materials.GetSectionNames();
    std::set<std::string> known(names.begin(), names.end());
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile((root + "/" + file).c_str()) != tinyxml2::XML_SUCCESS) return {file + " does not read"};
    const tinyxml2::XMLElement* top = doc.FirstChildElement("DataBlocks");
    std::set<std::string> guids, blockNames;
    int blocks = 0;
    for (const tinyxml2::XMLElement* e = top ? top->FirstChildElement() : nullptr; e; e = e->NextSiblingElement(), ++blocks) {
        std::string name = e->Attribute("name") ? e->Attribute("name") : "";
        std::string where = "kind \"" + name + "\": ";
        if (!e->Attribute("id", kBlockType)) out.push_back(where + "id is not the data-block type");
        if (!e->Attribute("guid") || !guids.insert(e->Attribute("guid")).second) out.push_back(where + "guid missing or repeated");
        if (name.empty() || !blockNames.insert(name).second) out.push_back(where + "name missing or repeated");
        static const std::set<std::string> kTypes = {"garbage", "obstacle", "living", "effect"};
        if (!e->Attribute("type") || !kTypes.count(e->Attribute("type"))) out.push_back(where + "unknown type");
        for (const char* attr : {"image", "tag", "score", "slow_down"})
            if (!e->Attribute(attr)) out.push_back(where + "no " + attr);
        for (const tinyxml2::XMLElement* m = e->FirstChildElement("Material"); m; m = m->NextSiblingElement("Material"))
            if (!m->Attribute("name") || !known.count(m->Attribute("name")) || m->FloatAttribute("weight") <= 0)
                out.push_back(where + "material \"" + (m->Attribute("name") ? m->Attribute("name") : "") + "\" unknown or weightless");
        std::vector<std::string> anim;
        CheckAnim(root, e->Attribute("image") ? e->Attribute("image") : "", anim);
        for (const std::string& a : anim) out.push_back(where + a);
    }
    if (blocks == 0) out.push_back(file + " has no kinds");
    return out;
}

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
        if (id != kDragable) continue;
        auto kind = kinds.find(e->Attribute("data_block") ? e->Attribute("data_block") : "");
        if (kind == kinds.end()) {
            out.push_back(where + "unknown kind");
            continue;
        }
        where = file + " " + kind->second.mName + " at x " + (e->Attribute("x") ? e->Attribute("x") : "") + ": ";
        if (image != kind->second.mImage) out.push_back(where + "image is not its kind's \"" + kind->second.mImage + "\"");
        if (!e->Attribute("vel_x") || e->FloatAttribute("vel_y") != e->FloatAttribute("y"))
            out.push_back(where + "vel_x missing or vel_y not its resting height");
        float x = e->FloatAttribute("x");
        if (!e->IntAttribute("is_generator") && (x < 0 || x >= width)) out.push_back(where + "outside the level");
        if (kind->second.mType == "garbage" && kind->second.mBaseVelocity == 0 &&
            std::abs(e->FloatAttribute("y") + float(size.second) - kBedLine) > 0.5f)
            out.push_back(where + "lies still but does not rest on the bed");
    }
    return out;
}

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
