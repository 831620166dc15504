#pragma once
// Item kinds and floating items made in memory for the play-screen tests: a kind is a
// DragableDataBlock with a tag, a score, a type and its materials; an item a Dragable of
// that kind with the level-file values a test needs.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "src/game/objects/Dragable.h"
#include "src/game/objects/DragableDataBlock.h"
#include "src/util/MultiTypeHolder.h"

namespace FenTest {

class PlayItems {
public:
    Fen::DragableDataBlock* Kind(const std::string& name, const std::string& tag, int score,
                                 int type = Fen::ITEM_GARBAGE,
                                 std::map<std::string, float> materials = {{"plastic", 1.0f}}) {
        auto block = std::make_unique<Fen::DragableDataBlock>(nullptr);
        block->mName = name;
        block->mTag = tag;
        block->mScore = score;
        block->mType = type;
        block->mMaterials = std::move(materials);
        mKinds.push_back(std::move(block));
        return mKinds.back().get();
    }
    Fen::Dragable* Item(Fen::DragableDataBlock* kind, const std::string& tagEx = "") {
        auto item = std::make_unique<Fen::Dragable>(&mHolder);
        item->mBlock = kind;
        item->mTagEx = tagEx;
        mItems.push_back(std::move(item));
        return mItems.back().get();
    }
    std::vector<Fen::Dragable*> All() const {
        std::vector<Fen::Dragable*> out;
        for (const auto& i : mItems) out.push_back(i.get());
        return out;
    }

private:
    Fen::MultiTypeHolder mHolder;
    std::vector<std::unique_ptr<Fen::DragableDataBlock>> mKinds;
    std::vector<std::unique_ptr<Fen::Dragable>> mItems;  // declared last: dropped first
};

} // namespace FenTest
