/*
 * Checks holders that keep one list or map per element type, and the records that take an entry
 * back out when they are destroyed. GetList and GetMap hand out the holder's own container for a
 * type. RegisterInMap returns a record only when the key is free.
 */
#include <gtest/gtest.h>

#include "src/util/MultiTypeMapHolder.h"

namespace Fen {
namespace {

// kClassName is the name IsRegisteredAs compares against.
struct Thing {
    static constexpr const char* kClassName = "Thing";
    int mValue = 0;
};

TEST(MultiTypeHolderTest, ListsBelongToTheirHolderAndGoWithIt) {
    Thing a, b;
    std::list<Thing*>* survivor;
    MultiTypeHolder keep;
    GetList<Thing>(&keep).push_back(&a);
    // Keeps the list's address to show later that it is still the same list.
    survivor = &GetList<Thing>(&keep);
    {
        MultiTypeHolder other;
        auto& list = GetList<Thing>(&other);
        list.push_back(&b);
        // The record holds the list position it will erase.
        ConcreteListUnreger<Thing> entry(&other, list.begin(), &b);
        EXPECT_TRUE(entry.IsRegisteredAs(&b, "Thing"));
        EXPECT_FALSE(entry.IsRegisteredAs(&a, "Thing"));
        EXPECT_FALSE(entry.IsRegisteredAs(&b, "Other"));
    }  // the record goes first and takes b out; then the holder drops its list
    // The list in keep is untouched when the other holder goes away.
    EXPECT_EQ(&GetList<Thing>(&keep), survivor);
    EXPECT_EQ(GetList<Thing>(&keep).size(), 1u);
}

TEST(MultiTypeHolderTest, AKeyGoesToTheFirstObjectAndItsRecordFreesIt) {
    MultiTypeMapHolder holder;
    Thing a, b;
    auto first = RegisterInMap<std::string, Thing>(&holder, "x", &a);
    ASSERT_NE(first, nullptr);
    // A key that is already taken gives no record and leaves the first entry in place.
    EXPECT_EQ((RegisterInMap<std::string, Thing>(&holder, "x", &b)), nullptr);
    EXPECT_EQ((GetMap<std::string, Thing>(&holder).at("x")), &a);
    // Dropping the record erases its entry, so the key can be used again.
    first.reset();
    EXPECT_TRUE((GetMap<std::string, Thing>(&holder).empty()));
    auto second = RegisterInMap<std::string, Thing>(&holder, "x", &b);
    EXPECT_EQ((GetMap<std::string, Thing>(&holder).at("x")), &b);
}

TEST(MultiTypeHolderTest, RecordsOutlivingTheirHolderDoNoHarm) {
    auto holder = std::make_unique<MultiTypeMapHolder>();
    Thing a;
    auto record = RegisterInMap<int, Thing>(holder.get(), 1, &a);
    // The holder goes first; releasing the record afterwards must not touch the map that went with
    // it.
    holder.reset();
    record.reset();  // its map went with the holder
    MultiTypeMapHolder next;
    EXPECT_TRUE((GetMap<int, Thing>(&next).empty()));
}

} // namespace
} // namespace Fen
