/*
 * Describes one kind of river item: its picture, tag, weighted materials, score, type, motion,
 * particle and thief settings. It reads and writes this in binary and XML, and it makes Dragable
 * objects bound to it. The binary record holds the base block's part, then picture, tag, a counted
 * list of name-and-weight pairs and the score. The XML element holds every field, with materials
 * as child Material elements. An item made by CreateObject keeps a plain pointer back to this
 * block.
 */
#include "src/game/objects/DragableDataBlock.h"

#include "framework/files/XmlAttr.h"
#include "src/game/BinaryRecord.h"
#include "src/game/objects/Dragable.h"
#include "src/game/objects/StoredObject.h"

namespace Fen {

bool DragableDataBlock::sTypeRegistered = RegisterDataBlockType<DragableDataBlock>("DragableDataBlock");

const Guid& DragableDataBlock::TypeId() {
    static const Guid id = GuidFromString("66127325-2C65-4532-AFDF-54717C56E988");
    return id;
}

DragableDataBlock::DragableDataBlock(MultiTypeMapHolder* holder)
    : GameObjectDataBlockDer<GameObjectDataBlock, DragableDataBlock>(holder, "Dragable") {}

const Guid& DragableDataBlock::GetTypeId() const { return TypeId(); }

// The sum of the material weights: weights 2.5 and 1 give 3.5, and no materials give 0.
float DragableDataBlock::Weight() const {
    float sum = 0;
    for (const auto& [name, weight] : mMaterials) sum += weight;
    return sum;
}

// Any number other than obstacle, living or effect is named "garbage".
const char* DragableDataBlock::TypeName(int type) {
    switch (type) {
    case ITEM_OBSTACLE: return "obstacle";
    case ITEM_LIVING: return "living";
    case ITEM_EFFECT: return "effect";
    default: return "garbage";
    }
}

// Unknown or empty names give ITEM_GARBAGE.
int DragableDataBlock::TypeFromName(const std::string& name) {
    if (name == "obstacle") return ITEM_OBSTACLE;
    if (name == "living") return ITEM_LIVING;
    if (name == "effect") return ITEM_EFFECT;
    return ITEM_GARBAGE;
}

bool DragableDataBlock::Load(PFILE* file) {
    if (!GameObjectDataBlock::Load(file)) return false;
    BinaryReader in(file);
    std::string image, tag;
    uint32_t count;
    // Values go into locals and are assigned only after every read has succeeded. A short record
    // therefore returns false and leaves these fields as they were, though the base part may
    // already have been read.
    if (!in.ReadString(image) || !in.ReadString(tag) || !in.ReadU32(count)) return false;
    std::map<std::string, float> materials;
    for (uint32_t i = 0; i < count; ++i) {
        std::string name;
        float weight;
        if (!in.ReadString(name) || !in.ReadFloat(weight)) return false;
        // A name that repeats keeps its last weight, so the map can end up smaller than the count.
        materials[name] = weight;
    }
    int32_t score;
    if (!in.ReadI32(score)) return false;
    mImage = image, mTag = tag, mMaterials = std::move(materials), mScore = score;
    return true;
}

bool DragableDataBlock::Save(PFILE* file) {
    if (!GameObjectDataBlock::Save(file)) return false;
    BinaryWriter out(file);
    out.WriteString(mImage);
    out.WriteString(mTag);
    // The count is the map's size, so the loader reads back exactly these pairs, in the map's name
    // order.
    out.WriteU32(uint32_t(mMaterials.size()));
    for (const auto& [name, weight] : mMaterials) out.WriteString(name), out.WriteFloat(weight);
    out.WriteI32(mScore);
    return !out.Failed();
}

bool DragableDataBlock::XMLLoad(const tinyxml2::XMLElement* e) {
    if (!GameObjectDataBlock::XMLLoad(e)) return false;
    mImage = GetXmlAttr(e, "image", "");
    mTag = GetXmlAttr(e, "tag", "");
    // Cleared first, so loading again does not mix in the old materials; a repeated name keeps its
    // last weight.
    mMaterials.clear();
    for (auto* m = e->FirstChildElement("Material"); m; m = m->NextSiblingElement("Material"))
        mMaterials[GetXmlAttr(m, "name", "")] = GetXmlAttrF(m, "weight", 0);
    mScore = GetXmlAttrD(e, "score", 0);
    mType = TypeFromName(GetXmlAttr(e, "type", "garbage"));
    mSlowDown = GetXmlAttrF(e, "slow_down", 1.0f);
    mBaseXVel = GetXmlAttrF(e, "base_x_vel", 0, false);
    mBaseAmplitude = GetXmlAttrF(e, "base_amplitude", 0, false);
    mPartsType = GetXmlAttr(e, "parts_type", "", false);
    mPartsX = GetXmlAttrF(e, "parts_x", 0, false);
    mPartsY = GetXmlAttrF(e, "parts_y", 0, false);
    // Only the value 1 makes a thief. The thief settings are read whenever the attribute is
    // present at all, with a collision radius of 20 and zeros by default.
    mIsTrashThief = GetXmlAttrD(e, "is_trash_thief", 0, false) == 1;
    if (e->Attribute("is_trash_thief")) {
        mThiefTimeMin = GetXmlAttrF(e, "thief_time_min", 0, false);
        mThiefTimeMax = GetXmlAttrF(e, "thief_time_max", 0, false);
        mThiefCollRadius = GetXmlAttrF(e, "thief_coll_radius", 20.0f, false);
        mThiefCollOfsX = GetXmlAttrF(e, "thief_coll_ofs_x", 0, false);
        mThiefCollOfsY = GetXmlAttrF(e, "thief_coll_ofs_y", 0, false);
    }
    // The attribute's presence, with any value, sets the flag.
    mIsTypeUnique = e->Attribute("is_type_unique") != nullptr;
    return true;
}

bool DragableDataBlock::XMLSave(tinyxml2::XMLElement* e) {
    // The base part's result is not checked; this method always returns true.
    GameObjectDataBlock::XMLSave(e);
    e->SetAttribute("image", mImage.c_str());
    e->SetAttribute("tag", mTag.c_str());
    for (const auto& [name, weight] : mMaterials) {
        tinyxml2::XMLElement* m = e->InsertNewChildElement("Material");
        m->SetAttribute("name", name.c_str());
        m->SetAttribute("weight", FormatG(weight).c_str());
    }
    e->SetAttribute("score", mScore);
    e->SetAttribute("type", TypeName(mType));
    e->SetAttribute("slow_down", FormatG(mSlowDown).c_str());
    e->SetAttribute("base_x_vel", FormatG(mBaseXVel).c_str());
    e->SetAttribute("base_amplitude", FormatG(mBaseAmplitude).c_str());
    // The parts and thief groups are written only when set; otherwise the loader's defaults
    // restore them.
    if (!mPartsType.empty()) {
        e->SetAttribute("parts_type", mPartsType.c_str());
        e->SetAttribute("parts_x", FormatG(mPartsX).c_str());
        e->SetAttribute("parts_y", FormatG(mPartsY).c_str());
    }
    if (mIsTrashThief) {
        e->SetAttribute("is_trash_thief", "1");
        e->SetAttribute("thief_time_min", FormatG(mThiefTimeMin).c_str());
        e->SetAttribute("thief_time_max", FormatG(mThiefTimeMax).c_str());
        e->SetAttribute("thief_coll_radius", FormatG(mThiefCollRadius).c_str());
        e->SetAttribute("thief_coll_ofs_x", FormatG(mThiefCollOfsX).c_str());
        e->SetAttribute("thief_coll_ofs_y", FormatG(mThiefCollOfsY).c_str());
    }
    if (mIsTypeUnique) e->SetAttribute("is_type_unique", "1");
    return true;
}

// SetDataBlock binds the kind only, so the item keeps its default level-file values. The new
// object is returned as a raw pointer, and nothing here keeps it.
GameObject* DragableDataBlock::CreateObject(MultiTypeHolder* holder) {
    auto* item = new Dragable(holder);
    item->SetDataBlock(this);
    return item;
}

} // namespace Fen
