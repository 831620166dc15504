/*
 * Tests for the data blocks. The tests load dragable blocks from XML into the DataBlocks singleton
 * and look them up by guid and by name. They check how attributes are read, defaulted and
 * reported, and show that the first block with a given name or guid wins. They also cover failing
 * files, saving to XML and to the binary form, the material list from the ini file, and making an
 * item from a block. LoadOne writes a one-element file with a fixed guid and name, loads it and
 * returns the block named "one".
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "framework/files/PakFile.h"
#include "src/game/DataBlocks.h"
#include "src/game/objects/Dragable.h"
#include "src/game/objects/DragableDataBlock.h"
#include "tests/game/game/WorldTestSupport.h"

namespace Fen {
namespace {

using FenTest::WriteFile;

// Every LoadOne call produces a block with the same guid and name, so a test that loads more than
// once has to clear DataBlocks between loads.
class DataBlocksTest : public FenTest::WorldTest {
protected:
    // One block element with the given attributes (id, guid and name are added).
    DragableDataBlock* LoadOne(const std::string& attributes, const std::string& children = "") {
        // The id value is the one each Dragable element in these tests carries. The fixed guid
        // makes every call describe the same block.
        WriteFile("blocks.xml", "<DataBlocks><Dragable id=\"66127325-2C65-4532-AFDF-54717C56E988\" "
                                "guid=\"00000000-0000-0000-0000-0000000000AA\" name=\"one\" " +
                                    attributes + ">" + children + "</Dragable></DataBlocks>");
        // This is EXPECT rather than ASSERT because the helper returns a pointer. A failed load
        // leaves the name lookup null, and the callers' ASSERT_NE catches that.
        EXPECT_TRUE(LoadDataBlocks(DataBlocks::Instance(), "blocks.xml"));
        return FindDragableDataBlockByName("one");
    }
};

TEST_F(DataBlocksTest, BlocksAreFoundByIdAndByNameWithEveryField) {
    // The file goes to the default path because LoadDataBlocks below is called without a file
    // name.
    WriteFile("data/properties/DataBlocks.xml", R"(<DataBlocks>
      <Dragable id="66127325-2C65-4532-AFDF-54717C56E988" guid="7C41640A-3760-5BA5-8FDE-E8891EC34507"
        name="gull" image="data\images\living\gull.anm" tag="bird" score="20" type="living" slow_down="0.5"
        base_x_vel="55" base_amplitude="4" parts_type="splash" parts_x="3" parts_y="4" is_trash_thief="1"
        thief_time_min="12" thief_time_max="20" thief_coll_radius="14" thief_coll_ofs_x="72"
        thief_coll_ofs_y="30" is_type_unique="1">
        <Material name="organic" weight="0.9"/><Material name="iron" weight="0.1"/>
      </Dragable></DataBlocks>)");
    FenTest::LogCapture log;
    ASSERT_TRUE(LoadDataBlocks(DataBlocks::Instance()));
    // A block that gives every attribute produces no log output at all.
    EXPECT_EQ(log.Text(), "");
    DragableDataBlock* b = FindDragableDataBlock(GuidFromString("7C41640A-3760-5BA5-8FDE-E8891EC34507"));
    ASSERT_NE(b, nullptr);
    // The guid lookup and the name lookup must return the very same object.
    EXPECT_EQ(b, FindDragableDataBlockByName("gull"));
    EXPECT_EQ(b->mObjectTypeName, "Dragable");
    // The image path is kept verbatim, backslashes included.
    EXPECT_EQ(b->mImage, "data\\images\\living\\gull.anm");
    EXPECT_EQ(b->mTag, "bird");
    EXPECT_EQ(b->mScore, 20);
    EXPECT_EQ(b->mType, ITEM_LIVING);
    EXPECT_FLOAT_EQ(b->mSlowDown, 0.5f);
    EXPECT_FLOAT_EQ(b->mBaseXVel, 55);
    EXPECT_FLOAT_EQ(b->mBaseAmplitude, 4);
    EXPECT_EQ(b->mPartsType, "splash");
    EXPECT_FLOAT_EQ(b->mPartsY, 4);
    EXPECT_TRUE(b->mIsTrashThief);
    EXPECT_FLOAT_EQ(b->mThiefTimeMax, 20);
    EXPECT_FLOAT_EQ(b->mThiefCollRadius, 14);
    EXPECT_FLOAT_EQ(b->mThiefCollOfsY, 30);
    EXPECT_TRUE(b->mIsTypeUnique);
    // With material weights 0.9 and 0.1, Weight() is expected to give 1.0.
    EXPECT_FLOAT_EQ(b->Weight(), 1.0f);
    // mMaterials is keyed by name, so "iron" comes before "organic" even though the file lists
    // organic first.
    EXPECT_EQ(b->mMaterials.begin()->first, "iron");  // map order
    // Name lookup is case sensitive.
    EXPECT_EQ(FindDragableDataBlockByName("Gull"), nullptr);  // names are exact
}

TEST_F(DataBlocksTest, AttributeEdgeCases) {
    struct Case {
        const char* attributes;
        void (*check)(const DragableDataBlock&);
    } cases[] = {
        {"", [](const DragableDataBlock& b) {
             // With no attributes, base_x_vel is 0, slow_down is 1, type is garbage and
             // thief_coll_radius is 20.
             EXPECT_EQ(b.mBaseXVel, 0);
             EXPECT_EQ(b.mSlowDown, 1.0f);
             // The type text is matched exactly, so "Living" in a later case also falls back to
             // garbage.
             EXPECT_EQ(b.mType, ITEM_GARBAGE);
             // Absent means false. The is_type_unique="0" case still gives true, so the
             // attribute's presence alone sets the flag.
             EXPECT_FALSE(b.mIsTypeUnique);
             EXPECT_FLOAT_EQ(b.mThiefCollRadius, 20);
         }},
        {"base_x_vel=\"abc\"", [](const DragableDataBlock& b) { EXPECT_EQ(b.mBaseXVel, 0); }},
        {"is_type_unique=\"0\"", [](const DragableDataBlock& b) { EXPECT_TRUE(b.mIsTypeUnique); }},
        {"is_trash_thief=\"2\" thief_time_min=\"5\" thief_coll_radius=\"9\"", [](const DragableDataBlock& b) {
             // "2" is not read as true, yet the thief values are still read. With no
             // is_trash_thief at all (the next case), thief_time_min stays 0, so the attribute's
             // presence gates them.
             EXPECT_FALSE(b.mIsTrashThief);
             EXPECT_FLOAT_EQ(b.mThiefTimeMin, 5);
             EXPECT_FLOAT_EQ(b.mThiefCollRadius, 9);
         }},
        {"thief_time_min=\"5\"", [](const DragableDataBlock& b) { EXPECT_EQ(b.mThiefTimeMin, 0); }},
        {"type=\"Living\"", [](const DragableDataBlock& b) { EXPECT_EQ(b.mType, ITEM_GARBAGE); }},
        {"type=\"effect\"", [](const DragableDataBlock& b) { EXPECT_EQ(b.mType, ITEM_EFFECT); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        // Without this Clear, the first case's block would keep the shared name and guid, and
        // every later load would be refused as a duplicate.
        DataBlocks::Instance().Clear();
        // This collects the missing-attribute reports that most of these cases trigger.
        FenTest::LogCapture log;
        DragableDataBlock* b = LoadOne(c.attributes);
        ASSERT_NE(b, nullptr);
        c.check(*b);
    }
}

TEST_F(DataBlocksTest, MissingRequiredAttributesAreReportedAndDefaulted) {
    FenTest::LogCapture log;
    // Only image is given, so every other required attribute is missing.
    DragableDataBlock* b = LoadOne("image=\"x\"");
    ASSERT_NE(b, nullptr);
    const std::string text = log.Text();
    // Each of the four required attributes must be named in the log.
    for (const char* name : {"tag", "score", "type", "slow_down"})
        EXPECT_NE(text.find(name), std::string::npos) << name << " not reported:\n" << text;
    // base_x_vel is absent too, but it is optional and must not be reported.
    EXPECT_EQ(text.find("base_x_vel"), std::string::npos) << "optional, read silently";
}

TEST_F(DataBlocksTest, TheFirstBlockWithANameOrIdWinsLaterOnesStayUnfindable) {
    // A and B share the name "can", C reuses A's guid, D has an id of no registered type, and E is
    // unique.
    WriteFile("blocks.xml", R"(<DataBlocks>
      <A id="66127325-2C65-4532-AFDF-54717C56E988" guid="00000000-0000-0000-0000-000000000001" name="can" score="1"/>
      <B id="66127325-2C65-4532-AFDF-54717C56E988" guid="00000000-0000-0000-0000-000000000002" name="can" score="2"/>
      <C id="66127325-2C65-4532-AFDF-54717C56E988" guid="00000000-0000-0000-0000-000000000001" name="tin" score="3"/>
      <D id="00000000-0000-0000-0000-000000000000" guid="00000000-0000-0000-0000-000000000004" name="odd"/>
      <E id="66127325-2C65-4532-AFDF-54717C56E988" guid="00000000-0000-0000-0000-000000000005" name="ok" score="5"/>
    </DataBlocks>)");
    FenTest::LogCapture log;
    ASSERT_TRUE(LoadDataBlocks(DataBlocks::Instance(), "blocks.xml"));
    const std::string text = log.Text();
    // "can" resolves to A (score 1), not to B.
    EXPECT_EQ(FindDragableDataBlockByName("can")->mScore, 1);
    // B was refused at registration, so even its own guid finds nothing.
    EXPECT_EQ(FindDragableDataBlock(GuidFromString("00000000-0000-0000-0000-000000000002")), nullptr);
    // C clashed with A's guid, so its name "tin" was never registered either.
    EXPECT_EQ(FindDragableDataBlockByName("tin"), nullptr);
    EXPECT_EQ(FindDragableDataBlock(GuidFromString("00000000-0000-0000-0000-000000000001"))->mScore, 1);
    EXPECT_EQ(FindDragableDataBlockByName("ok")->mScore, 5);
    // One registration error each for B and C.
    EXPECT_EQ(FenTest::CountOf(text, "Error while register DataBlock"), 2) << text;
    EXPECT_NE(text.find("Try to create GameObjectDataBlock derived class of unregistered type"), std::string::npos);
    // Only A and E are registered, in file order.
    ASSERT_EQ(DataBlocks::Instance().Registered().size(), 2u);
    EXPECT_EQ(DataBlocks::Instance().Registered()[1]->mName, "ok");
    // Registering twice is refused.
    FenTest::LogCapture again;
    // Reg on a block that is already registered returns false and logs the message checked next.
    EXPECT_FALSE(FindDragableDataBlockByName("ok")->Reg());
    EXPECT_NE(again.Text().find("Try to register DataBlock twice or more times"), std::string::npos);
}

TEST_F(DataBlocksTest, BadFilesAreLoggedAndLoadNothing) {
    // The Dragable element is never closed, so parsing fails.
    WriteFile("broken.xml", "<DataBlocks><Dragable id=\"x\"></DataBlocks>");
    // The file parses, but its root is not DataBlocks.
    WriteFile("other.xml", "<Blocks/>");
    FenTest::LogCapture log;
    EXPECT_FALSE(LoadDataBlocks(DataBlocks::Instance(), "missing.xml"));
    EXPECT_FALSE(LoadDataBlocks(DataBlocks::Instance(), "broken.xml"));
    EXPECT_FALSE(LoadDataBlocks(DataBlocks::Instance(), "other.xml"));
    const std::string text = log.Text();
    EXPECT_NE(text.find("Can't load file: \"missing.xml\""), std::string::npos) << text;
    EXPECT_NE(text.find("Error while opening xml file \"broken.xml\": "), std::string::npos) << text;
    // None of the three files registers anything.
    EXPECT_TRUE(DataBlocks::Instance().Registered().empty());
}

TEST_F(DataBlocksTest, SavingWritesTheAttributesInTheirOrderAndOnlyWhatIsSet) {
    // is_type_unique is empty here, yet it is saved as "1" because presence sets it.
    DragableDataBlock* b = LoadOne(R"(image="i" tag="t" score="7" type="obstacle" slow_down="1" base_x_vel="2.5"
        is_trash_thief="1" thief_time_min="1" is_type_unique="")",
                                   R"(<Material name="wood" weight="60"/>)");
    ASSERT_NE(b, nullptr);
    tinyxml2::XMLDocument doc;
    tinyxml2::XMLElement* e = doc.NewElement("Dragable");
    doc.InsertEndChild(e);
    b->XMLSave(e);
    // Compact mode, so the output carries no whitespace between elements.
    tinyxml2::XMLPrinter printer(nullptr, true);
    doc.Print(&printer);
    // The output has no id and no parts attributes. The unset base_amplitude and thief fields
    // appear with their defaults, such as thief_time_max 0 and thief_coll_radius 20.
    EXPECT_STREQ(printer.CStr(),
                 "<Dragable guid=\"00000000-0000-0000-0000-0000000000AA\" name=\"one\" image=\"i\" tag=\"t\" "
                 "score=\"7\" type=\"obstacle\" slow_down=\"1\" base_x_vel=\"2.5\" base_amplitude=\"0\" "
                 "is_trash_thief=\"1\" thief_time_min=\"1\" thief_time_max=\"0\" thief_coll_radius=\"20\" "
                 "thief_coll_ofs_x=\"0\" thief_coll_ofs_y=\"0\" is_type_unique=\"1\">"
                 "<Material name=\"wood\" weight=\"60\"/></Dragable>");
}

TEST_F(DataBlocksTest, TheBinaryFormRoundTripsItsFields) {
    DragableDataBlock* b = LoadOne(R"(image="data\images\x" tag="can" score="42")",
                                   R"(<Material name="iron" weight="2"/><Material name="glass" weight="0.5"/>)");
    ASSERT_NE(b, nullptr);
    PFILE* out = pak_fopen("block.bin", "wb");
    ASSERT_TRUE(b->Save(out));
    pak_fclose(out);
    MultiTypeMapHolder other;
    // The copy lives in a holder of its own and is filled only from the file.
    DragableDataBlock copy(&other);
    PFILE* in = pak_fopen("block.bin", "rb");
    ASSERT_TRUE(copy.Load(in));
    pak_fclose(in);
    EXPECT_EQ(copy.mId, b->mId);
    EXPECT_EQ(copy.mName, "one");
    EXPECT_EQ(copy.mImage, "data\\images\\x");
    EXPECT_EQ(copy.mMaterials, b->mMaterials);
    EXPECT_EQ(copy.mScore, 42);
    // 16 + (4 + 3) + (4 + 13) + (4 + 3) + 4 + 2 x (4 + name + 4) + 4 bytes.
    EXPECT_EQ(FenTest::ReadFile("block.bin").size(), 16u + 7 + 17 + 7 + 4 + (4 + 5 + 4) + (4 + 4 + 4) + 4);
}

TEST_F(DataBlocksTest, MaterialNamesAreTheSectionsInFileOrder) {
    // The comment line and the Note key are skipped. Only section names are listed, in file order.
    WriteFile("data/properties/ItemMaterials.ini", "; materials\n[iron]\nNote=steel\n[plastic]\n[rubber]\n");
    std::vector<std::string> list;
    ASSERT_TRUE(LoadItemMaterials(list));
    EXPECT_EQ(list, (std::vector<std::string>{"iron", "plastic", "rubber"}));
    FenTest::LogCapture log;
    // Loading an absent file returns false and logs "Can't load file".
    EXPECT_FALSE(LoadItemMaterials(list, "data\\properties\\none.ini"));
    EXPECT_NE(log.Text().find("Can't load file"), std::string::npos);
}

TEST_F(DataBlocksTest, ABlockMakesItsItem) {
    LoadTwoBlocks();
    MultiTypeHolder holder;
    // "perch" and "soda_can" are the names of the blocks LoadTwoBlocks provides.
    GameObject* o = FindDragableDataBlockByName("perch")->CreateObject(&holder);
    auto* item = dynamic_cast<Dragable*>(o);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->DataBlock()->mName, "perch");
    // Switching the item to another block by name takes that block's image and drift speed.
    item->ApplyDataBlock("soda_can");
    EXPECT_EQ(item->mImage, "data\\images\\items\\can");
    EXPECT_FLOAT_EQ(item->mVelX, 16);
    // The item was made outside any level, so the test deletes it itself.
    delete o;
}

} // namespace
} // namespace Fen
