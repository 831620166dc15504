/*
 * Checks how game objects enter and leave the per-class lists kept in a MultiTypeHolder, how
 * re-sorting by depth orders them, how an object finds its Level through its holder, and how a
 * SimpleBackground reads pixels of its picture under its screen rectangle. An object joins the
 * list of every class in its chain when constructed and leaves them all when deleted, so the tests
 * create objects with new and compare the lists before and after delete.
 */
#include <gtest/gtest.h>

#include <vector>

#include "src/game/Level.h"
#include "src/game/objects/Dragable.h"
#include "src/game/objects/Enemy.h"
#include "src/game/objects/ObjectFactory.h"
#include "src/game/objects/SimpleBackground.h"
#include "tests/game/game/WorldTestSupport.h"

namespace Fen {
namespace {

// Copies one class list into a vector of GameObject pointers so lists of different classes compare
// with the same expected vector.
template <class T>
std::vector<GameObject*> Objects(MultiTypeHolder* h) {
    // Both calls must return the same list for the two iterators to form one range.
    return std::vector<GameObject*>(GetList<T>(h).begin(), GetList<T>(h).end());
}

// Construction order decides list order: the Dragable was made first, so it comes first in the
// shared base class lists.
TEST(ObjectModelTest, AnObjectIsInTheListOfEveryClassOfItsChainUntilDeleted) {
    MultiTypeHolder holder;
    auto* item = new Dragable(&holder);
    auto* enemy = new Enemy(&holder);
    EXPECT_EQ(Objects<GameObject>(&holder), (std::vector<GameObject*>{item, enemy}));
    EXPECT_EQ(Objects<StoredObject>(&holder), (std::vector<GameObject*>{item, enemy}));
    EXPECT_EQ(Objects<Dragable>(&holder), std::vector<GameObject*>{item});
    EXPECT_EQ(Objects<Enemy>(&holder), std::vector<GameObject*>{enemy});
    // IsRegisteredAs answers by class name for every class in the chain, base classes included,
    // but not for sibling classes.
    EXPECT_TRUE(item->IsRegisteredAs("Dragable"));
    EXPECT_TRUE(item->IsRegisteredAs("StoredObject"));
    EXPECT_FALSE(item->IsRegisteredAs("Enemy"));

    // Deleting removes the object from every list at once, so the Dragable list is empty and only
    // the enemy stays in the base lists.
    delete item;
    EXPECT_EQ(Objects<GameObject>(&holder), std::vector<GameObject*>{enemy});
    EXPECT_TRUE(GetList<Dragable>(&holder).empty());
    delete enemy;
    EXPECT_TRUE(GetList<StoredObject>(&holder).empty());
}

// Depths 2, 1 and 2, re-sorted in creation order: the larger depths come first, and of the two
// with depth 2 the third, re-sorted last, goes before the first; the second, with depth 1, ends up
// last.
TEST(ObjectModelTest, ResortingOrdersByFallingDepthTheLastResortedFirstAmongEquals) {
    MultiTypeHolder holder;
    auto* first = new SimpleBackground(&holder);
    auto* second = new SimpleBackground(&holder);
    auto* third = new SimpleBackground(&holder);
    // The comma operator sets all three depths in one statement.
    first->mZOrder = 2, second->mZOrder = 1, third->mZOrder = 2;
    first->ResortByZOrder();
    second->ResortByZOrder();
    third->ResortByZOrder();
    const std::vector<GameObject*> expected{third, first, second};
    EXPECT_EQ(Objects<GameObject>(&holder), expected);
    EXPECT_EQ(Objects<StoredObject>(&holder), expected);
    EXPECT_EQ(Objects<SimpleBackground>(&holder), expected);
    // Re-sorting keeps one entry per class list.
    EXPECT_EQ(GetList<GameObject>(&holder).size(), 3u);
    delete first, delete second, delete third;
}

// A holder whose lists were made and used, then destroyed with the scope, must leave another
// holder's list of the same class intact.
TEST(ObjectModelTest, DestroyingAHolderDropsItsListsButNotOtherHolders) {
    MultiTypeHolder keep;
    auto* kept = new Enemy(&keep);
    {
        MultiTypeHolder gone;
        GetList<Enemy>(&gone);  // made on first use
        auto* o = new Enemy(&gone);
        delete o;
    }
    EXPECT_EQ(Objects<Enemy>(&keep), std::vector<GameObject*>{kept});
    delete kept;
}

// A holder that belongs to a Level leads back to it; a free-standing holder gives null.
TEST(ObjectModelTest, AnObjectFindsItsLevelThroughItsHolder) {
    Level level;
    auto* o = new Enemy(level.Holder());
    EXPECT_EQ(o->GetLevel(), &level);
    MultiTypeHolder loose;
    Enemy alone(&loose);
    EXPECT_EQ(alone.GetLevel(), nullptr);
}

// The picture is 2 by 1 pixels placed at (10, 20): (10, 20) shows red, (11, 20) the
// half-transparent green, and (12, 20) and (10, 21) fall outside the picture and read 0.
TEST(ObjectModelTest, PixelsAreReadUnderTheScreenRectangleOnlyMirroredWhenFlipped) {
    FenTest::WorldTest::Clean();
    // A 2 x 1 picture: red left, green right.
    const std::string dir = ::testing::TempDir() + "world_pixels";
    std::filesystem::create_directories(dir);
    FenTest::WorkingFolder here(dir);
    MemoryImage pic(2, 1);
    pic.SetPixel(0, 0, 0xFFFF0000u), pic.SetPixel(1, 0, 0x8000FF00u);
    std::filesystem::create_directories("data");
    ASSERT_TRUE(WritePng(pic, "data/pic.png"));

    MultiTypeHolder holder;
    SimpleBackground o(&holder);
    // The image path carries no extension and uses backslashes, as level files give them.
    o.mImage = "data\\pic";
    // Creating the animation marks the picture as needed, so ReleaseUnmarked keeps it and the
    // LoadNextMarked loop loads it from the working folder.
    o.CreateAnimation();
    ReleaseUnmarked();  // nothing: the picture is marked
    ResetCursor();
    while (LoadNextMarked()) {
    }
    // The size is only known once the picture is loaded, so UpdateSize must come after the load
    // loop and Update(0) after it to place the screen rectangle.
    o.UpdateSize();
    o.mX = 10, o.mY = 20;
    o.Update(0);
    EXPECT_EQ(o.GetPixelAt(10, 20), 0xFFFF0000u);
    EXPECT_EQ(o.GetAlphaAt(11, 20), 0x80);
    EXPECT_EQ(o.GetPixelAt(12, 20), 0u);
    EXPECT_EQ(o.GetPixelAt(10, 21), 0u);
    o.mFlipped = 1;
    // Flipping mirrors the lookup, so the left screen pixel now shows the right picture pixel.
    EXPECT_EQ(o.GetPixelAt(10, 20), 0x8000FF00u);
    // Scaled by 2: each picture pixel covers two screen pixels.
    o.mFlipped = 0, o.mScale = 2;
    o.UpdateSize();
    o.Update(0);
    // At scale 2 the picture covers x 10 to 13 and y 20 to 21, so (11, 21) is still red and (13,
    // 20) green.
    EXPECT_EQ(o.GetPixelAt(11, 21), 0xFFFF0000u);
    EXPECT_EQ(o.GetPixelAt(13, 20), 0x8000FF00u);
    FenTest::WorldTest::Clean();
}

} // namespace
} // namespace Fen
