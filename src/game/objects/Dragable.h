#pragma once
// Dragable: a floating thing of the river (garbage, creature, obstacle, thief) placed by
// the level file. It takes its kind (picture, score, motion, thief settings) from a
// DragableDataBlock and keeps what the level file says about this one item.
#include <string>

#include "src/game/objects/StoredObject.h"

namespace Fen {

class DragableDataBlock;

enum ETypeEx { TYPE_EX_NONE = 0, TYPE_EX_HISTORICAL = 1, TYPE_EX_BIZARRE = 2, TYPE_EX_RADIOACTIVE = 3 };

class Dragable : public GameObjectDer<StoredObject, Dragable> {
public:
    static constexpr const char* kClassName = "Dragable";
    static const Guid& TypeId();
    static bool sTypeRegistered;

    explicit Dragable(MultiTypeHolder* holder);

    // Binds the named block and takes its picture and motion values.
    void ApplyDataBlock(const std::string& name) override;
    const Guid& GetTypeId() const override;
    bool Load(PFILE* file) override;
    bool Save(PFILE* file) override;
    bool XMLLoad(const tinyxml2::XMLElement* element) override;
    bool XMLSave(tinyxml2::XMLElement* element) override;

    // Binds the block without touching the level-file values.
    void SetDataBlock(DragableDataBlock* block) { mBlock = block; }
    DragableDataBlock* DataBlock() const { return mBlock; }

    static const char* TypeExName(int typeEx);
    static int TypeExFromName(const std::string& name);

    // The kind.
    DragableDataBlock* mBlock = nullptr;
    // From the level file.
    float mVelX = 0;
    float mVelY = 0;          // read, not used: the rest height is y
    float mAmplitude = 0;
    std::string mTagEx;
    std::string mSpecialFact;
    std::string mPartsType;
    float mPartsX = 0, mPartsY = 0;
    bool mDraggedBy2 = false;
    bool mIsGenerator = false;
    float mGenTimeMin = 0, mGenTimeMax = 0, mYGenRange = 0;
    int mTypeEx = TYPE_EX_NONE;
    bool mIsSpecial = false;
    // Motion state: the centre line of the bobbing, the bobbing clock, the next spawn.
    float mBaseY = 0;
    float mPhase = 0;
    float mNextGen = 0;
    // Taken out of play (brought aboard or stolen away).
    bool mCollected = false;
};

} // namespace Fen
