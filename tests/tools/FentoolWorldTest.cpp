// fentool's world commands (blocks, level, anim, level-shot, bend) on small program folders
// made here, and on the built program folder, whose item kinds and levels must load cleanly.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "framework/graphics/ImageLoader.h"
#include "src/game/BinaryRecord.h"
#include "src/game/objects/BackgroundBaseLayer.h"
#include "tests/game/game/WorldTestSupport.h"
#include "tests/support/ToolRun.h"

namespace {

using FenTest::Fentool;
using FenTest::ToolRun;
using FenTest::WriteFile;
using FenTest::WritePicture;

class FentoolWorldTest : public FenTest::WorldTest {};

TEST_F(FentoolWorldTest, BlocksPrintsEveryRegisteredBlockInFileOrder) {
    // "</DataBlocks>" is 13 characters long; it is replaced by two more Dragable entries and then
    // the closing tag again.
    WriteFile("blocks.xml", std::string(FenTest::kTwoBlocksXml).replace(
                                std::string(FenTest::kTwoBlocksXml).find("</DataBlocks>"), 13,
                                "<Dragable id=\"66127325-2C65-4532-AFDF-54717C56E988\" guid=\"00000000-0000-0000-"
                                "0000-000000000001\" name=\"perch\" score=\"1\"/>"
                                "<Dragable id=\"66127325-2C65-4532-AFDF-54717C56E988\" guid=\"00000000-0000-0000-"
                                "0000-000000000002\" name=\"gull\" image=\"g.anm\" tag=\"bird\" score=\"20\" "
                                "type=\"living\" slow_down=\"1\" parts_type=\"p\" parts_x=\"1.5\" "
                                "is_trash_thief=\"1\" thief_time_min=\"12\" thief_time_max=\"20\" "
                                "thief_coll_radius=\"14\" thief_coll_ofs_x=\"72\" is_type_unique=\"\">"
                                "<Material name=\"organic\" weight=\"0.9\"/><Material name=\"iron\" weight=\"0.25\"/>"
                                "</Dragable></DataBlocks>"));
    ToolRun r = Fentool("blocks blocks.xml");
    EXPECT_EQ(r.status, 0) << r.err;
    // A second block named perch does not register, so the first perch is listed. The gull's empty
    // is_type_unique prints as unique=1, its weight is the sum 0.9 + 0.25 = 1.15, and its
    // materials print iron first though the file gives organic first. Fields left out, such as
    // base_x_vel, print 0.
    EXPECT_EQ(r.out,
              "block name=soda_can guid=76A2E307-FC90-5E26-8BA6-1920F73B0759 image=data\\images\\items\\can "
              "tag=can type=garbage score=30 slow_down=1 base_x_vel=16 base_amplitude=10 parts=-,0,0 thief=0 "
              "thief_time=0,0 thief_coll=20,0,0 unique=0 weight=0.015 materials=aluminium:0.015\n"
              "block name=perch guid=11027B49-7FE1-50BE-895B-AD92CBC959A3 image=data\\images\\items\\fish "
              "tag=fish type=living score=20 slow_down=1 base_x_vel=45 base_amplitude=20 parts=-,0,0 thief=0 "
              "thief_time=0,0 thief_coll=20,0,0 unique=0 weight=0.8 materials=organic:0.8\n"
              "block name=gull guid=00000000-0000-0000-0000-000000000002 image=g.anm tag=bird type=living "
              "score=20 slow_down=1 base_x_vel=0 base_amplitude=0 parts=p,1.5,0 thief=1 thief_time=12,20 "
              "thief_coll=14,72,0 unique=1 weight=1.15 materials=iron:0.25;organic:0.9\n");
    EXPECT_NE(r.err.find("Error while register DataBlock\n"), std::string::npos) << r.err;
    // Log lines reach standard error as bare text, without the name of the source file.
    EXPECT_EQ(r.err.find("GameObjectDataBlock.cpp"), std::string::npos) << "log lines are bare text";

    ToolRun missing = Fentool("blocks none.xml");
    EXPECT_EQ(missing.status, 1);
    // A missing file gives status 1 and one line naming the path in quotes.
    EXPECT_EQ(missing.err, "Can't load file: \"none.xml\"\n");
}

TEST_F(FentoolWorldTest, LevelPrintsTheLevelAndItsObjectsInBothForms) {
    // Registers the two blocks so the Dragable's data_block guid can be printed as soda_can.
    LoadTwoBlocks();
    WriteFile("Test.xml",
              "<Level width=\"1500\" water_line=\"230\" is_night_vision=\"0\">"
              "<Dragable id=\"03C9212C-CC98-4752-89C0-A406FB6DF8C0\" x=\"700\" y=\"205\" parallax=\"1\" "
              "z_order=\"1\" image=\"data\\images\\items\\can.png\" scale=\"1.5\" color=\"80FF0000\" is_flip=\"1\" "
              "data_block=\"76A2E307-FC90-5E26-8BA6-1920F73B0759\" vel_x=\"-18\" vel_y=\"205\" amplitude=\"12\" "
              "special_fact=\"sf_01a\" parts_type=\"sparkle\" parts_x=\"15\" parts_y=\"10\" dragged_by_2=\"1\" "
              "type_ex=\"radioactive\" is_special=\"1\"/>"
              "<SimpleBackground id=\"C0803304-ED04-4007-98D1-40C94288EAC0\" x=\"0\" y=\"600\" parallax=\"0.25\" "
              "z_order=\"1\" image=\"bed\" scale=\"1\" color=\"FFFFFFFF\" is_flip=\"0\" is_mod_draw=\"1\"/>"
              "<Enemy id=\"4EC81910-31CD-4254-8DBA-81C7EE4C9750\" x=\"3\" y=\"450\" parallax=\"1\" z_order=\"1\" "
              "image=\"\" scale=\"1\" color=\"FFFFFFFF\" is_flip=\"0\" speed=\"90.5\"/></Level>");
    ToolRun r = Fentool("level Test.xml");
    EXPECT_EQ(r.status, 0) << r.err;
    // The image loses its .png extension, type_ex radioactive prints as 3, vel_y is not printed,
    // and an empty image prints as "-".
    EXPECT_EQ(r.out,
              "level width=1500 water_line=230 night_vision=0 objects=3\n"
              "Dragable x=700 y=205 parallax=1 z=1 image=data\\images\\items\\can scale=1.5 color=80FF0000 "
              "flip=1 block=soda_can vel_x=-18 amplitude=12 tag_ex=- special_fact=sf_01a parts=sparkle,15,10 "
              "by2=1 generator=0 gen=0,0,0 type_ex=3 special=1\n"
              "SimpleBackground x=0 y=600 parallax=0.25 z=1 image=bed scale=1 color=FFFFFFFF flip=0 mod_draw=1\n"
              "Enemy x=3 y=450 parallax=1 z=1 image=- scale=1 color=FFFFFFFF flip=0 speed=90.5\n");

    // The binary form: a layer and an item.
    Fen::MultiTypeHolder scratch;
    // The layer needs a holder; scratch is used only for that.
    Fen::BackgroundBaseLayer layer(&scratch);
    layer.mX = 2, layer.mImage = "sky", layer.mParallax = 0;
    // The file is opened through the pak layer and is relative to the working folder, where the
    // tool later finds it.
    Fen::PFILE* f = Fen::pak_fopen("Bin.lvl", "wb");
    Fen::BinaryWriter out(f);
    out.WriteFloat(900), out.WriteI32(126), out.WriteI32(1), out.WriteI32(0);
    layer.Save(f);
    Fen::pak_fclose(f);
    ToolRun bin = Fentool("level Bin.lvl");
    EXPECT_EQ(bin.status, 0) << bin.err;
    // Fields never set on the layer print as y=0, scale=1 and color FFFFFFFF.
    EXPECT_EQ(bin.out, "level width=900 water_line=126 night_vision=0 objects=1\n"
                       "BackgroundBaseLayer x=2 y=0 parallax=0 z=1 image=sky scale=1 color=FFFFFFFF flip=0\n");

    EXPECT_EQ(Fentool("level None.xml").status, 1);
    WriteFile("Broken.xml", "<Level><x></Level>");
    ToolRun broken = Fentool("level Broken.xml");
    EXPECT_EQ(broken.status, 1);
    // Malformed XML gives status 1 and an error that names the file.
    EXPECT_NE(broken.err.find("Error while opening xml file \"Broken.xml\": "), std::string::npos) << broken.err;
    // A name that is neither .xml nor .lvl is refused with status 2, not treated as a missing
    // file.
    EXPECT_EQ(Fentool("level Test.txt").status, 2);
}

TEST_F(FentoolWorldTest, AnimPrintsAnimationsInNameOrderWithTheirFrames) {
    WriteFile("data/fish.anm", "[swim]\nframe_start=1\nframe_step=2\nframe_count=2\nmask=fish_??\n"
                               "frame_delay=0.1\nloop=1\nping_pong=1\nvelocity=40\nfish_03=0.5 splash\n"
                               "[a]\nframe_count=1\nmask=x\nhit_rect=1 2 3 4\n");
    // Only the two swim pictures exist, at 5x4 and 6x4; section "a" has no picture on disk.
    WritePicture("data/fish/swim/fish_01.png", 5, 4, 0xFF000000u);
    WritePicture("data/fish/swim/fish_03.png", 6, 4, 0xFF000000u);
    ToolRun r = Fentool("anim 'data\\fish.anm'");
    EXPECT_EQ(r.status, 0) << r.err;
    // Animations are listed by name, so "a" comes before "swim". Ping-pong plays the pictures 1,
    // 3, 3, 1, and only the first showing of fish_03 carries the splash event. A frame whose
    // picture is missing gets a zero source rectangle, no hit_rect prints as -1s, and a section
    // without frame_delay gets duration 0.
    EXPECT_EQ(r.out,
              "anim name=a count=1 frames=1 loop=0 ping_pong=0 velocity=0\n"
              "frame 0 image=0 duration=0 hit=1,2,3,4 src=0,0,0,0 event=- path=data\\fish\\a\\x0\n"
              "anim name=swim count=2 frames=4 loop=1 ping_pong=1 velocity=40\n"
              "frame 0 image=0 duration=0.1 hit=-1,-1,-1,-1 src=0,0,5,4 event=- path=data\\fish\\swim\\fish_01\n"
              "frame 1 image=1 duration=0.5 hit=-1,-1,-1,-1 src=0,0,6,4 event=splash path=data\\fish\\swim\\fish_03\n"
              "frame 2 image=1 duration=0.5 hit=-1,-1,-1,-1 src=0,0,6,4 event=- path=data\\fish\\swim\\fish_03\n"
              "frame 3 image=0 duration=0.1 hit=-1,-1,-1,-1 src=0,0,5,4 event=- path=data\\fish\\swim\\fish_01\n");
    EXPECT_NE(r.err.find("Can't load image: data\\fish\\a\\x0\n"), std::string::npos) << r.err;
    EXPECT_EQ(Fentool("anim data/none.anm").status, 1);
    // Both a missing .anm file and a path without the extension end with status 1.
    EXPECT_EQ(Fentool("anim data/none").status, 1);
}

TEST_F(FentoolWorldTest, LevelShotDrawsTheLevelAndBendMakesTheSet) {
    // A 1024x768 sky in one colour, drawn with parallax 0, so scrolling does not move it.
    WritePicture("data/images/sky.png", 1024, 768, 0xFF2060A0u);
    WritePicture("data/images/rope.png", 6, 40, 0xFF996633u);
    WriteFile("data/levels/Shot.xml", "<Level width=\"1024\" water_line=\"230\" is_night_vision=\"0\">"
                                      "<BackgroundBaseLayer id=\"CE491A88-5318-4E21-A27D-00B48A06086C\" x=\"0\" "
                                      "y=\"0\" parallax=\"0\" z_order=\"1\" image=\"data\\images\\sky\" scale=\"1\" "
                                      "color=\"FFFFFFFF\" is_flip=\"0\"/></Level>");
    ToolRun r = Fentool("level-shot Shot shot.png --scroll 100 --time 0.5");
    EXPECT_EQ(r.status, 0) << r.err;
    std::unique_ptr<Fen::MemoryImage> shot(Fen::LoadImageFile("shot.png", false));
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->GetWidth(), 1024);
    // The middle pixel must still be sky after a scroll of 100 and half a second of time.
    EXPECT_EQ(shot->GetPixel(500, 400), 0xFF2060A0u);
    EXPECT_EQ(Fentool("level-shot Nowhere x.png").status, 1);
    // --time without a value is a usage error, status 2.
    EXPECT_EQ(Fentool("level-shot Shot x.png --time").status, 2);

    // Bends data/images/rope.png into a set of pictures in data/images/bended_sets.
    ToolRun bend = Fentool("bend rope");
    EXPECT_EQ(bend.status, 0) << bend.err;
    EXPECT_TRUE(std::filesystem::exists("data/images/bended_sets/ropeSet_0_45_2.png"));
    EXPECT_EQ(Fentool("bend nothing").status, 1);
}

// The built program folder: every item kind registers and every level loads without a
// complaint; the bent rope set was made by the data build.
TEST(FentoolBuiltDataTest, TheGamesItemKindsAndLevelsLoadCleanly) {
    const std::string bin = FEN_BIN_DIR;
    // The test is skipped when the program folder holds no built data.
    if (!std::filesystem::exists(bin + "/data/properties/DataBlocks.xml")) GTEST_SKIP() << "no built data";
    FenTest::WorkingFolder here(bin);
    ToolRun blocks = Fentool("blocks data/properties/DataBlocks.xml");
    EXPECT_EQ(blocks.status, 0);
    EXPECT_EQ(blocks.err, "");
    // The built data must register exactly 60 item kinds, each printed as one "block name=" line.
    EXPECT_EQ(FenTest::CountOf(blocks.out, "block name="), 60);
    for (const auto& entry : std::filesystem::directory_iterator(bin + "/data/levels")) {
        // Only .xml levels are checked; other files in the folder are skipped.
        if (entry.path().extension() != ".xml") continue;
        ToolRun level = Fentool("level data/levels/" + entry.path().filename().string());
        EXPECT_EQ(level.status, 0) << entry.path();
        // A level passes only with status 0 and nothing on standard error.
        EXPECT_EQ(level.err, "") << entry.path();
    }
    EXPECT_TRUE(std::filesystem::exists(bin + "/data/images/bended_sets/ropeSet_0_45_2.png"));
}

} // namespace
