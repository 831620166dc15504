/*
 * Tests for Level loading from XML and from the binary format. They cover error reporting and
 * skipping, the update and draw order, and the export of garbage still in play. LevelXml, Item and
 * Layer build element text, and BinaryLevel writes the binary layout through BinaryWriter and each
 * object's own Save. SetUp loads the two data blocks so that Item's data_block guid resolves.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "framework/graphics/Graphics.h"
#include "src/game/AvailObjects.h"
#include "src/game/BinaryRecord.h"
#include "src/game/Level.h"
#include "src/game/objects/BackgroundBaseLayer.h"
#include "src/game/objects/Dragable.h"
#include "src/game/objects/DragableDataBlock.h"
#include "src/game/objects/Enemy.h"
#include "src/game/objects/SimpleBackground.h"
#include "tests/game/game/WorldTestSupport.h"

namespace Fen {
namespace {

using FenTest::WriteFile;

// The guid of the block that LoadTwoBlocks registers under the name "soda_can".
const char* kCan = "76A2E307-FC90-5E26-8BA6-1920F73B0759";

std::string LevelXml(const std::string& children, const std::string& attributes = "width=\"2048\" water_line=\"230\"") {
    return "<?xml version=\"1.0\"?><Level " + attributes + ">" + children + "</Level>";
}

// A Dragable with fixed attributes (y 2, vel_x 5, vel_y 2). The extra text goes before the closing
// "/>".
std::string Item(const std::string& more) {
    return std::string("<Dragable id=\"03C9212C-CC98-4752-89C0-A406FB6DF8C0\" x=\"1\" y=\"2\" parallax=\"1\" "
                       "z_order=\"1\" image=\"a\" scale=\"1\" color=\"FFFFFFFF\" is_flip=\"0\" data_block=\"") +
           kCan + "\" vel_x=\"5\" vel_y=\"2\" " + more + "/>";
}

std::string Layer(const std::string& cls, const std::string& id, const std::string& more) {
    return "<" + cls + " id=\"" + id + "\" x=\"0\" parallax=\"1\" z_order=\"1\" scale=\"1\" " + more + "/>";
}

const std::string kSimpleId = "C0803304-ED04-4007-98D1-40C94288EAC0";
const std::string kLayerId = "CE491A88-5318-4E21-A27D-00B48A06086C";

class LevelTest : public FenTest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        LoadTwoBlocks();
    }
    // XMLLoadFromFile takes a level name and reads data\levels\<name>.xml, so the text is written
    // there first.
    bool LoadXml(Level& level, const std::string& xml) {
        WriteFile("data/levels/Test.xml", xml);
        return level.XMLLoadFromFile("Test");
    }
    template <class T>
    std::vector<T*> All(Level& level) {
        return std::vector<T*>(GetList<T>(level.Holder()).begin(), GetList<T>(level.Holder()).end());
    }
};

TEST_F(LevelTest, XmlLevelsMakeTheirObjectsInFileOrder) {
    Level level;
    ASSERT_TRUE(LoadXml(level, LevelXml(Item("amplitude=\"3\" tag_ex=\"hidden\" dragged_by_2=\"0\" type_ex=\"bizarre\" "
                                             "is_special=\"1\" parts_type=\"sparkle\" parts_x=\"4\" parts_y=\"5\"") +
                                        Layer("SimpleBackground", kSimpleId, "image=\"sky.png\" is_mod_draw=\"0\"") +
                                        Layer("Enemy", "4EC81910-31CD-4254-8DBA-81C7EE4C9750",
                                              "y=\"400\" image=\"pike.anm\" speed=\"-90\""))));
    EXPECT_EQ(level.mName, "Test");
    EXPECT_EQ(level.mWidth, 2048);
    EXPECT_EQ(level.mWaterLine, 230);
    auto stored = All<StoredObject>(level);
    ASSERT_EQ(stored.size(), 3u);
    auto* item = dynamic_cast<Dragable*>(stored[0]);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->mBlock, FindDragableDataBlockByName("soda_can"));
    EXPECT_FLOAT_EQ(item->mVelX, 5);
    EXPECT_FLOAT_EQ(item->mAmplitude, 3);
    EXPECT_EQ(item->mTagEx, "hidden");
    // The text is ignored here: the attribute's presence alone makes the flag true.
    EXPECT_TRUE(item->mDraggedBy2);  // present, whatever its text
    EXPECT_EQ(item->mTypeEx, TYPE_EX_BIZARRE);
    EXPECT_TRUE(item->mIsSpecial);
    EXPECT_FLOAT_EQ(item->mPartsY, 5);
    // mBaseY comes from the item's y of 2.
    EXPECT_FLOAT_EQ(item->mBaseY, 2);
    EXPECT_EQ(item->mScroll, &level.mScroll);
    auto* sky = dynamic_cast<SimpleBackground*>(stored[1]);
    ASSERT_NE(sky, nullptr);
    // A trailing ".png" is removed from the image name.
    EXPECT_EQ(sky->mImage, "sky");
    EXPECT_EQ(sky->mModDraw, 0);
    auto* pike = dynamic_cast<Enemy*>(stored[2]);
    ASSERT_NE(pike, nullptr);
    EXPECT_FLOAT_EQ(pike->mSpeed, -90);
    EXPECT_FLOAT_EQ(pike->mBaseY, 400);
}

TEST_F(LevelTest, CommonAttributeEdgeCases) {
    struct Case {
        const char* more;
        const char* image;
        int colour[4];
        int flipped;
    } cases[] = {
        {"image=\"pic.png\" color=\"80FF0000\" is_flip=\"1\"", "pic", {255, 0, 0, 128}, 1},
        {"image=\"PIC.PNG\" color=\"FFFFFFFF\" is_flip=\"true\"", "PIC.PNG", {255, 255, 255, 255}, 0},
        {"image=\".png\" color=\"FF00FF00\" is_flip=\"0\"", ".png", {0, 255, 0, 255}, 0},
        {"image=\"a.png.png\"", "a.png", {255, 255, 255, 255}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.more);
        Level level;
        FenTest::LogCapture log;
        ASSERT_TRUE(LoadXml(level, LevelXml(Layer("BackgroundBaseLayer", kLayerId, c.more))));
        auto stored = All<StoredObject>(level);
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0]->mImage, c.image);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(stored[0]->mColour[i], c.colour[i]) << i;
        EXPECT_EQ(stored[0]->mFlipped, c.flipped);
    }
}

TEST_F(LevelTest, BadChildrenAreReportedAndSkippedTheRestStillLoads) {
    Level level;
    FenTest::LogCapture log;
    const std::string unknown = "<Thing id=\"01234567-89AB-CDEF-0123-456789ABCDEF\" x=\"1\"/>";
    const std::string noBlock = "<Dragable id=\"03C9212C-CC98-4752-89C0-A406FB6DF8C0\" data_block=\""
                                "00000000-0000-0000-0000-000000000009\"/>";
    // Three children: one of an unknown type, a Dragable whose block does not exist, and a good
    // item.
    ASSERT_TRUE(LoadXml(level, LevelXml(unknown + noBlock + Item(""))));
    const std::string text = log.Text();
    EXPECT_EQ(FenTest::CountOf(text, "Can't create object of type \"01234567-89AB-CDEF-0123-456789ABCDEF\""), 1)
        << text;
    EXPECT_NE(text.find("Loading failed: object of type \"03C9212C-CC98-4752-89C0-A406FB6DF8C0\""),
              std::string::npos);
    ASSERT_EQ(All<Dragable>(level).size(), 1u);
    // Neither failed child is kept in the holder.
    EXPECT_EQ(All<GameObject>(level).size(), 1u);
}

TEST_F(LevelTest, EmptyLevelsAndBrokenFiles) {
    Level empty;
    ASSERT_TRUE(LoadXml(empty, LevelXml("", "width=\"512\" water_line=\"100\"")));
    EXPECT_EQ(empty.mWidth, 512);
    EXPECT_EQ(empty.mWaterLine, 100);
    EXPECT_TRUE(All<GameObject>(empty).empty());

    Level level;
    FenTest::LogCapture log;
    // A missing file, an unclosed element and a wrong root all make the load fail.
    EXPECT_FALSE(level.XMLLoadFromFile("Missing"));
    WriteFile("data/levels/Broken.xml", "<Level width=\"1\"><Dragable></Level>");
    EXPECT_FALSE(level.XMLLoadFromFile("Broken"));
    WriteFile("data/levels/NoLevel.xml", "<Stage/>");
    EXPECT_FALSE(level.XMLLoadFromFile("NoLevel"));
    const std::string text = log.Text();
    // The path is built with backslashes.
    EXPECT_NE(text.find("Can't load file: \"data\\levels\\Missing.xml\""), std::string::npos) << text;
    EXPECT_NE(text.find("Error while opening xml file \"data\\levels\\Broken.xml\": "), std::string::npos) << text;
}

// A binary level: the header, then (type code, record) pairs written by the objects' own Save.
class BinaryLevel {
public:
    // mFile is declared before mOut, so it is already open when mOut is built from it.
    explicit BinaryLevel(const std::string& path) : mPath(path), mFile(pak_fopen(path, "wb")), mOut(mFile) {}
    // Header layout: width as a float, then the water line and the object count as 32-bit
    // integers.
    void Header(float width, int waterLine, int count) {
        mOut.WriteFloat(width), mOut.WriteI32(waterLine), mOut.WriteI32(count);
    }
    void Object(int code, StoredObject& o) {
        mOut.WriteI32(code);
        o.Save(mFile);
    }
    // Writes a code with no record after it.
    void Code(int code) { mOut.WriteI32(code); }
    // Nulling the pointer stops the destructor from closing the file a second time.
    void Close() { pak_fclose(mFile), mFile = nullptr; }
    // Closing at scope end is what flushes the file before the tests read it.
    ~BinaryLevel() {
        if (mFile) Close();
    }

private:
    std::string mPath;
    PFILE* mFile;
    BinaryWriter mOut;
};

TEST_F(LevelTest, BinaryLevelsReadTheSmallerRecords) {
    MultiTypeHolder scratch;
    // The objects live in a scratch holder and serve only to write their records.
    BackgroundBaseLayer sky(&scratch);
    sky.mX = 5, sky.mParallax = 0.5f, sky.mZOrder = 3, sky.mImage = "data\\sky", sky.mFlipped = 1;
    sky.mColour[3] = 128;
    Dragable can(&scratch);
    can.mY = 240;
    can.mBlock = FindDragableDataBlockByName("soda_can");
    {
        BinaryLevel file("level.lvl");
        file.Header(1500, 200, 2);
        // Code 0 reads back as a BackgroundBaseLayer and code 2 as a Dragable.
        file.Object(0, sky);
        file.Object(2, can);
    }
    Level level;
    ASSERT_TRUE(level.LoadFromPath("Bin", "level.lvl"));
    EXPECT_EQ(level.mWidth, 1500);
    EXPECT_EQ(level.mWaterLine, 200);
    auto stored = All<StoredObject>(level);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0]->GetTypeId(), BackgroundBaseLayer::TypeId());
    EXPECT_EQ(stored[0]->mParallax, 0.5f);  // the record wins over the level's 1.0
    EXPECT_EQ(stored[0]->mImage, "data\\sky");
    EXPECT_EQ(stored[0]->mColour[3], 128);
    EXPECT_EQ(stored[0]->mFlipped, 1);
    auto* item = dynamic_cast<Dragable*>(stored[1]);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->mBlock, can.mBlock);
    // The record sets no velocity of its own, so the item takes its block's value of 16.
    EXPECT_FLOAT_EQ(item->mVelX, 16);  // the block's drift
    EXPECT_FLOAT_EQ(item->mBaseY, 240);

    {
        BinaryLevel file("empty.lvl");
        file.Header(10, 20, 0);
    }
    Level empty;
    // A count of zero is a valid, empty level.
    EXPECT_TRUE(empty.LoadFromPath("Empty", "empty.lvl"));
    EXPECT_TRUE(All<GameObject>(empty).empty());
}

TEST_F(LevelTest, AnUnknownBinaryTypeCodeStopsTheLoadKeepingWhatWasRead) {
    MultiTypeHolder scratch;
    SimpleBackground layer(&scratch);
    layer.mImage = "x";
    {
        BinaryLevel file("odd.lvl");
        // The header promises three objects, but reading stops at the bad code, so the third
        // record is never read.
        file.Header(100, 50, 3);
        file.Object(1, layer);
        file.Code(3);  // no such class: its record cannot be skipped
        file.Object(1, layer);
    }
    Level level;
    FenTest::LogCapture log;
    EXPECT_FALSE(level.LoadFromPath("Odd", "odd.lvl"));
    EXPECT_NE(log.Text().find("Unknown object type code 3"), std::string::npos) << log.Text();
    // The object read before the bad code stays in the level.
    EXPECT_EQ(All<StoredObject>(level).size(), 1u);
}

TEST_F(LevelTest, UpdatesRunInListOrderAndQueuedObjectsGoAfterwards) {
    Level level;
    // Creating an object with the level's holder adds it to the level's list.
    auto* a = new Enemy(level.Holder());
    auto* b = new Enemy(level.Holder());
    level.QueueDelete(a);
    level.QueueDelete(a);  // twice is still one deletion
    // Deletion happens after the update, so the queued object is still present while the objects
    // are updated.
    level.Update(0.5f);
    EXPECT_EQ(All<GameObject>(level), std::vector<GameObject*>{b});
    EXPECT_FLOAT_EQ(level.Waves().mClock, 0.5f);
    // When mRunning is 0, Update leaves the wave clock unchanged.
    level.mRunning = 0;
    level.Update(0.5f);
    EXPECT_FLOAT_EQ(level.Waves().mClock, 0.5f);
}

// Records the order objects are drawn in.
struct DrawRecorder : Enemy {
    DrawRecorder(MultiTypeHolder* h, std::vector<int>* log, int id) : Enemy(h), mLog(log), mId(id) {}
    // Each draw checks that the colour was reset to opaque white, then changes it, so the next
    // draw shows that the level resets it between objects.
    void Draw(Graphics& g) override {
        mLog->push_back(mId);
        EXPECT_TRUE(g.GetColour() == Colour(255, 255, 255, 255));
        g.UseColour(Colour(1, 2, 3, 4));
    }
    std::vector<int>* mLog;
    int mId;
};

TEST_F(LevelTest, DrawingGoesFromTheEndOfTheListToTheFrontInOpaqueWhite) {
    Level level;
    std::vector<int> order;
    new DrawRecorder(level.Holder(), &order, 1);
    auto* front = new DrawRecorder(level.Holder(), &order, 2);
    new DrawRecorder(level.Holder(), &order, 3);
    front->mZOrder = 5;
    front->ResortByZOrder();  // first in the list: drawn last, in front
    MemoryImage screen(8, 8);
    Graphics g(&screen);
    level.Draw(g);
    // Objects 1, 2 and 3 are added in turn and 2 is moved to the front, so the list reads 2, 1, 3,
    // and drawing from its end gives 3, 1, 2.
    EXPECT_EQ(order, (std::vector<int>{3, 1, 2}));
}

TEST_F(LevelTest, TheExportListsGarbageStillInPlay) {
    Level level;
    // Three items: a can tagged loot, an item of another block, and a generator can.
    ASSERT_TRUE(LoadXml(level, LevelXml(Item("tag_ex=\"loot\"") +
                                        "<Dragable id=\"03C9212C-CC98-4752-89C0-A406FB6DF8C0\" x=\"9\" y=\"300\" "
                                        "data_block=\"11027B49-7FE1-50BE-895B-AD92CBC959A3\"/>" +
                                        Item("is_generator=\"1\" gen_time_min=\"2\" gen_time_max=\"2\" y_gen_range=\"7\""))));
    auto items = All<Dragable>(level);
    ASSERT_EQ(items.size(), 3u);
    // gen_time_min equals gen_time_max, so the first generation is due at 2.
    EXPECT_FLOAT_EQ(items[2]->mNextGen, 2);
    // The generator can is marked collected, so it must not be exported.
    items[2]->mCollected = true;
    ASSERT_TRUE(WriteAvailObjects(level));
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.LoadFile("AvailObjects.xml"), tinyxml2::XML_SUCCESS);
    EXPECT_NE(std::string(FenTest::ReadFile("AvailObjects.xml")).find("<?xml version=\"1.0\"?>"), std::string::npos);
    const tinyxml2::XMLElement* root = doc.FirstChildElement("Level");
    ASSERT_NE(root, nullptr);
    // The exported root carries no width or water_line.
    EXPECT_EQ(root->FirstAttribute(), nullptr);
    const tinyxml2::XMLElement* e = root->FirstChildElement();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->NextSiblingElement(), nullptr) << "the fish and the collected can are left out";
    EXPECT_STREQ(e->Name(), "Dragable");
    EXPECT_STREQ(e->Attribute("id"), "03C9212C-CC98-4752-89C0-A406FB6DF8C0");
    EXPECT_STREQ(e->Attribute("tag_ex"), "loot");
    EXPECT_STREQ(e->Attribute("vel_y"), "2");
    // An item with no dragged_by_2 is written without it.
    EXPECT_EQ(e->Attribute("dragged_by_2"), nullptr);
    // What was written reads back as the same item.
    Level again;
    // Feeding the export back in as a level gives one item with its tag.
    ASSERT_TRUE(LoadXml(again, FenTest::ReadFile("AvailObjects.xml")));
    ASSERT_EQ(All<Dragable>(again).size(), 1u);
    EXPECT_EQ(All<Dragable>(again)[0]->mTagEx, "loot");
}

} // namespace
} // namespace Fen
