/*
 * Writes a Dragable to and reads it from the binary and XML level formats, and binds it to its
 * DragableDataBlock kind. A binary record holds only the block's id after the StoredObject part.
 * The XML element holds the item's own settings, each defaulting to the block's value or the
 * field's initial value. Both loaders copy the block's base x speed and amplitude (XML lets the
 * file override them), and they set the bobbing centre line mBaseY from the y that the base part
 * has just read. The type registers with the stored-object factory as "Dragable" during static
 * initialisation.
 */
#include "src/game/objects/Dragable.h"

#include "framework/files/ProcessLog.h"
#include "framework/files/XmlAttr.h"
#include "framework/util/Random.h"
#include "src/game/BinaryRecord.h"
#include "src/game/DataBlocks.h"
#include "src/game/objects/DragableDataBlock.h"
#include "src/game/objects/ObjectFactory.h"
#include "src/particles/EffectHandle.h"
#include "src/particles/cGlobalParticles.h"

namespace Fen {

bool Dragable::sTypeRegistered = RegisterStoredObjectType<Dragable>("Dragable");

// A function-local static, built on its first call, so it is ready whenever registration or a
// caller first asks for it.
const Guid& Dragable::TypeId() {
    static const Guid id = GuidFromString("03C9212C-CC98-4752-89C0-A406FB6DF8C0");
    return id;
}

Dragable::Dragable(MultiTypeHolder* holder) : GameObjectDer<StoredObject, Dragable>(holder) {}

// The back link on the target is cleared only while it still names this item, so a target that
// another thief has since picked keeps that link.
Dragable::~Dragable() {
    StopAttachedEffects();
    // Nobody keeps pointing at an item that is gone.
    ReleaseFromThief();
    if (mTarget && mTarget->mTargetedBy == this) mTarget->mTargetedBy = nullptr;
    mTarget = nullptr;
}

const Guid& Dragable::GetTypeId() const { return TypeId(); }

// Unknown numbers give "none", so saving an unknown extra type writes it as none.
const char* Dragable::TypeExName(int typeEx) {
    switch (typeEx) {
    case TYPE_EX_HISTORICAL: return "historical";
    case TYPE_EX_BIZARRE: return "bizarre";
    case TYPE_EX_RADIOACTIVE: return "radioactive";
    default: return "none";
    }
}

// Unknown or empty names give TYPE_EX_NONE.
int Dragable::TypeExFromName(const std::string& name) {
    if (name == "historical") return TYPE_EX_HISTORICAL;
    if (name == "bizarre") return TYPE_EX_BIZARRE;
    if (name == "radioactive") return TYPE_EX_RADIOACTIVE;
    return TYPE_EX_NONE;
}

// A missing block is logged and changes nothing, not even the block already bound. A found block
// overwrites the picture, speed and amplitude with the kind's values and rebuilds the animation
// from the new picture.
void Dragable::ApplyDataBlock(const std::string& name) {
    DragableDataBlock* block = FindDragableDataBlockByName(name);
    if (!block) {
        FEN_LOG_ERROR("Data block not found: \"%s\"", name.c_str());
        return;
    }
    mBlock = block;
    mImage = block->mImage;
    mVelX = block->mBaseXVel;
    mAmplitude = block->mBaseAmplitude;
    CreateAnimation();
}

bool Dragable::Load(PFILE* file) {
    if (!StoredObject::Load(file)) return false;
    BinaryReader in(file);
    Guid id;
    // A failed read returns before mBlock is touched. An unknown id leaves mBlock null and fails.
    if (!in.ReadGuid(id)) return false;
    mBlock = FindDragableDataBlock(id);
    if (!mBlock) {
        FEN_LOG_ERROR("Data block not found: \"%s\"", GuidToString(id).c_str());
        return false;
    }
    mVelX = mBlock->mBaseXVel;
    mAmplitude = mBlock->mBaseAmplitude;
    mBaseY = mY;
    return true;
}

bool Dragable::Save(PFILE* file) {
    if (!StoredObject::Save(file)) return false;
    BinaryWriter out(file);
    // Without a block an empty Guid is written, so the record keeps its layout.
    out.WriteGuid(mBlock ? mBlock->mId : Guid());
    return !out.Failed();
}

bool Dragable::XMLLoad(const tinyxml2::XMLElement* e) {
    if (!StoredObject::XMLLoad(e)) return false;
    const Guid id = GetXmlAttrGUID(e, "data_block");
    mBlock = FindDragableDataBlock(id);
    if (!mBlock) {
        FEN_LOG_ERROR("Data block not found: \"%s\"", GuidToString(id).c_str());
        return false;
    }
    mVelX = GetXmlAttrF(e, "vel_x", mBlock->mBaseXVel);
    mVelY = GetXmlAttrF(e, "vel_y", 0);
    mAmplitude = GetXmlAttrF(e, "amplitude", mBlock->mBaseAmplitude, false);
    mTagEx = GetXmlAttr(e, "tag_ex", "", false);
    mSpecialFact = GetXmlAttr(e, "special_fact", "", false);
    mPartsType = GetXmlAttr(e, "parts_type", "", false);
    if (!mPartsType.empty()) {
        mPartsX = GetXmlAttrF(e, "parts_x", 0, false);
        mPartsY = GetXmlAttrF(e, "parts_y", 0, false);
    }
    // Any value of the attribute, "0" included, marks a two-crane load; saving writes it only when
    // set.
    mDraggedBy2 = e->Attribute("dragged_by_2") != nullptr;
    mIsGenerator = GetXmlAttrD(e, "is_generator", 0, false) != 0;
    // The first spawn waits a random time between the minimum and maximum. Each of these defaults
    // to the value the field already holds.
    if (mIsGenerator) {
        mGenTimeMin = GetXmlAttrF(e, "gen_time_min", mGenTimeMin);
        mGenTimeMax = GetXmlAttrF(e, "gen_time_max", mGenTimeMax);
        mYGenRange = GetXmlAttrF(e, "y_gen_range", mYGenRange);
        mNextGen = RandomFloat(mGenTimeMin, mGenTimeMax);
    }
    mTypeEx = TypeExFromName(GetXmlAttr(e, "type_ex", "none", false));
    mIsSpecial = GetXmlAttrD(e, "is_special", 0, false) != 0;
    mBaseY = mY;
    return true;
}

bool Dragable::XMLSave(tinyxml2::XMLElement* e) {
    // The base part's result is not checked; this method always returns true.
    StoredObject::XMLSave(e);
    e->SetAttribute("data_block", GuidToString(mBlock ? mBlock->mId : Guid()).c_str());
    e->SetAttribute("vel_x", FormatG(mVelX).c_str());
    // The rest height goes where readers expect it.
    e->SetAttribute("vel_y", FormatG(mBaseY).c_str());
    e->SetAttribute("amplitude", FormatG(mAmplitude).c_str());
    e->SetAttribute("tag_ex", mTagEx.c_str());
    e->SetAttribute("special_fact", mSpecialFact.c_str());
    e->SetAttribute("parts_type", mPartsType.c_str());
    if (!mPartsType.empty()) {
        e->SetAttribute("parts_x", FormatG(mPartsX).c_str());
        e->SetAttribute("parts_y", FormatG(mPartsY).c_str());
    }
    if (mDraggedBy2) e->SetAttribute("dragged_by_2", "1");
    if (mIsGenerator) {
        e->SetAttribute("is_generator", "1");
        e->SetAttribute("gen_time_min", FormatG(mGenTimeMin).c_str());
        e->SetAttribute("gen_time_max", FormatG(mGenTimeMax).c_str());
        e->SetAttribute("y_gen_range", FormatG(mYGenRange).c_str());
    }
    e->SetAttribute("type_ex", TypeExName(mTypeEx));
    if (mIsSpecial) e->SetAttribute("is_special", "1");
    return true;
}

} // namespace Fen
