#pragma once
// DragableDataBlock: one kind of floating thing (an item, a creature, an obstacle, a
// thief): its picture, tag, materials, score, type, motion and thief settings. Every
// floating item in a level refers to one.
#include <map>
#include <string>

#include "src/game/objects/GameObjectDataBlock.h"

namespace Fen {

enum EItemType { ITEM_GARBAGE = 0, ITEM_OBSTACLE = 1, ITEM_LIVING = 2, ITEM_EFFECT = 3 };

class DragableDataBlock : public GameObjectDataBlockDer<GameObjectDataBlock, DragableDataBlock> {
public:
    static constexpr const char* kClassName = "DragableDataBlock";
    static const Guid& TypeId();
    static bool sTypeRegistered;

    explicit DragableDataBlock(MultiTypeMapHolder* holder);

    bool Load(PFILE* file) override;
    bool Save(PFILE* file) override;
    bool XMLLoad(const tinyxml2::XMLElement* element) override;
    bool XMLSave(tinyxml2::XMLElement* element) override;
    GameObject* CreateObject(MultiTypeHolder* holder) override;
    const Guid& GetTypeId() const override;

    // The sum of the material weights.
    float Weight() const;
    static const char* TypeName(int type);
    // "garbage", "obstacle", "living", "effect"; any other text is garbage.
    static int TypeFromName(const std::string& name);

    std::string mImage;
    std::string mTag;
    std::map<std::string, float> mMaterials;
    int mScore = 0;
    int mType = ITEM_GARBAGE;
    float mSlowDown = 1.0f;
    float mBaseXVel = 0;
    float mBaseAmplitude = 0;
    std::string mPartsType;
    float mPartsX = 0, mPartsY = 0;
    bool mIsTrashThief = false;
    float mThiefTimeMin = 0, mThiefTimeMax = 0;
    float mThiefCollRadius = 20.0f;
    float mThiefCollOfsX = 0, mThiefCollOfsY = 0;
    bool mIsTypeUnique = false;
};

} // namespace Fen
