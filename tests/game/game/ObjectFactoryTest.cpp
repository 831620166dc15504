/*
 * Checks the object factory singleton, which maps stored object type names to GUIDs and GUIDs to
 * creation functions, and keeps a second table for game object data blocks. Registration is
 * expected to be done before main, so the tests only read the tables or try to add clashing
 * entries. Clashes and unknown types must give false, null or a zero id, write a line to standard
 * error that LogCapture collects, and leave the tables as they were.
 */
#include <gtest/gtest.h>

#include "src/game/DataBlocks.h"
#include "src/game/objects/Dragable.h"
#include "src/game/objects/DragableDataBlock.h"
#include "src/game/objects/Enemy.h"
#include "src/game/objects/ObjectFactory.h"
#include "tests/game/game/WorldTestSupport.h"

namespace Fen {
namespace {

// Creation functions that return null; they serve only as arguments to registrations that must be
// refused, so they are never called.
StoredObject* MakeNothing(MultiTypeHolder*) { return nullptr; }
GameObjectDataBlock* MakeNoBlock(MultiTypeMapHolder*) { return nullptr; }

// Each listed type must map name to id and id back to a new object of that type, with no setup in
// the test itself.
TEST(ObjectFactoryTest, EveryStoredTypeIsRegisteredBeforeMainByNameAndId) {
    ASSERT_TRUE(StoredObjectTypesRegistered());
    ObjectFactory& f = ObjectFactory::Instance();
    const struct {
        const char* name;
        const char* id;
    } types[] = {{"BackgroundBaseLayer", "CE491A88-5318-4E21-A27D-00B48A06086C"},
                 {"SimpleBackground", "C0803304-ED04-4007-98D1-40C94288EAC0"},
                 {"Dragable", "03C9212C-CC98-4752-89C0-A406FB6DF8C0"},
                 {"Enemy", "4EC81910-31CD-4254-8DBA-81C7EE4C9750"}};
    MultiTypeHolder holder;
    for (const auto& t : types) {
        bool found = false;
        // The name lookup returns the id and sets found; the id is then compared as text so a
        // failure prints both GUIDs.
        EXPECT_EQ(GuidToString(f.GetStoredObjectTypeId(t.name, &found)), t.id);
        EXPECT_TRUE(found);
        // Creating by id must give an object whose own type id and registered name agree with the
        // table entry.
        StoredObject* o = f.CreateStoredObject(GuidFromString(t.id), &holder);
        ASSERT_NE(o, nullptr) << t.name;
        EXPECT_EQ(GuidToString(o->GetTypeId()), t.id);
        EXPECT_TRUE(o->IsRegisteredAs(t.name));
        // The object is deleted here so it leaves the holder's lists before the next type is
        // checked.
        delete o;
    }
    EXPECT_EQ(GuidToString(f.GetGameObjectDataBlockTypeId("DragableDataBlock")),
              "66127325-2C65-4532-AFDF-54717C56E988");
}

// Three clashes: a known name with a new id, a known id with a new name, and a known data block id
// with a new name.
TEST(ObjectFactoryTest, DuplicateRegistrationsFailWithTheirMessagesAndChangeNothing) {
    ObjectFactory& f = ObjectFactory::Instance();
    const Guid other = GuidFromString("12345678-0000-0000-0000-000000000001");
    FenTest::LogCapture log;
    EXPECT_FALSE(f.DoRegCreateStoredObjectFunc(other, "Dragable", MakeNothing));
    EXPECT_FALSE(f.DoRegCreateStoredObjectFunc(Enemy::TypeId(), "SomethingNew", MakeNothing));
    EXPECT_FALSE(f.DoRegCreateGameObjectDataBlockFunc(DragableDataBlock::TypeId(), "Other", MakeNoBlock));
    const std::string text = log.Text();
    EXPECT_NE(text.find("Stored object type name \"Dragable\" (id=12345678-0000-0000-0000-000000000001) "
                        "already registered with id=03C9212C-CC98-4752-89C0-A406FB6DF8C0"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Try register GameObject derived class of type "
                        "\"4EC81910-31CD-4254-8DBA-81C7EE4C9750\" twice or more"),
              std::string::npos);
    // The data block message gives the type as the logged number, not as GUID text, so it is
    // matched exactly as logged.
    EXPECT_NE(text.find("Try register GameObjectDataBlock derived class of type \"1712485157\" twice or more"),
              std::string::npos);
    // The refused registrations must leave the old name mapping in place and add no entry for the
    // new name.
    EXPECT_EQ(f.GetStoredObjectTypeId("Dragable"), Dragable::TypeId());
    // found starts as true so the check below proves the lookup itself set it to false.
    bool found = true;
    EXPECT_TRUE(f.GetStoredObjectTypeId("SomethingNew", &found).IsZero());
    EXPECT_FALSE(found);
}

// A zero Guid and made-up names stand for types that were never registered.
TEST(ObjectFactoryTest, UnknownTypesGiveNoneAndSayWhat) {
    ObjectFactory& f = ObjectFactory::Instance();
    MultiTypeHolder holder;
    MultiTypeMapHolder blocks;
    FenTest::LogCapture log;
    EXPECT_EQ(f.CreateStoredObject(Guid(), &holder), nullptr);
    EXPECT_EQ(f.CreateGameObjectDataBlock(Guid(), &blocks), nullptr);
    EXPECT_TRUE(f.GetStoredObjectTypeId("Boat").IsZero());
    EXPECT_TRUE(f.GetGameObjectDataBlockTypeId("BoatDataBlock").IsZero());
    const std::string text = log.Text();
    for (const char* line :
         {"Try to create GameObject derived class of unregistered type: \"00000000-0000-0000-0000-000000000000\"",
          "Try to create GameObjectDataBlock derived class of unregistered type: "
          "\"00000000-0000-0000-0000-000000000000\"",
          "Try to get id by type name(\"Boat\") of not registered stored object",
          "Try to get id by type name(\"BoatDataBlock\") of not registered game object data block"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    // A failed creation must not leave any object behind in the holder.
    EXPECT_TRUE(GetList<GameObject>(&holder).empty());
}

} // namespace
} // namespace Fen
