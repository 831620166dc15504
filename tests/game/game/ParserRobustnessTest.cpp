/*
 * Feeds the data block loader, the XML and binary level loaders and the animation reader with
 * truncated and randomly damaged input, built from a known good file by the fixture's Feed. Each
 * parse runs in a fresh WorldTest folder and is followed by the calls a loaded level or animation
 * would get next, so damaged objects are also updated. Only survival is checked, apart from the
 * binary level, where the good file must load three objects and a file with an oversized count
 * must fail.
 */
#include <gtest/gtest.h>

#include <random>

#include "src/game/DataBlocks.h"
#include "src/game/Level.h"
#include "src/game/objects/BackgroundBaseLayer.h"
#include "src/game/objects/Dragable.h"
#include "src/game/objects/SimpleBackground.h"
#include "src/game/BinaryRecord.h"
#include "src/resources/AnimInstance.h"
#include "src/resources/AnimResRegistry.h"
#include "tests/game/game/WorldTestSupport.h"

namespace Fen {
namespace {

using FenTest::WriteFile;

// Every parser of the world fed every prefix of a good file and randomly damaged copies of
// it: whatever comes out, nothing may crash, hang or read past the end.
class ParserRobustnessTest : public FenTest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Singletone<ProcessLog>::Instance().SetDebugOutput(false);  // thousands of log lines
    }
    // Turns the debug output back on before the base class cleans the world, so the next test logs
    // as usual.
    void TearDown() override {
        Singletone<ProcessLog>::Instance().SetDebugOutput(true);
        WorldTest::TearDown();
    }
    // Every prefix, then `mutations` copies with 1..8 bytes changed.
    template <class Parse>
    void Feed(const std::string& good, int mutations, Parse parse) {
        // The prefixes run from the empty string to the whole good file.
        for (size_t n = 0; n <= good.size(); ++n) parse(good.substr(0, n));
        // A fixed seed makes every run damage the same bytes, so a crash can be repeated.
        std::mt19937 rng(1234);
        for (int i = 0; i < mutations; ++i) {
            std::string bad = good;
            int changes = 1 + int(rng() % 8);
            for (int k = 0; k < changes; ++k) {
                size_t at = rng() % bad.size();
                // Each change either overwrites a byte, drops one or inserts a random one.
                switch (rng() % 3) {
                case 0: bad[at] = char(rng()); break;
                case 1: bad.erase(at, 1); break;
                default: bad.insert(at, 1, char(rng())); break;
                }
                // Keeps the string non-empty so the next rng() % bad.size() never divides by zero.
                if (bad.empty()) bad = "x";
            }
            parse(bad);
        }
    }
};

// Clear after each load so every parse starts from an empty data block table.
TEST_F(ParserRobustnessTest, DataBlocks) {
    const std::string good = FenTest::kTwoBlocksXml;
    Feed(good, 400, [](const std::string& bytes) {
        WriteFile("b.xml", bytes);
        LoadDataBlocks(DataBlocks::Instance(), "b.xml");
        DataBlocks::Instance().Clear();
    });
}

// The two data blocks are loaded first so the level's data_block reference can resolve when the
// text is intact.
TEST_F(ParserRobustnessTest, XmlLevels) {
    LoadTwoBlocks();
    const std::string good =
        "<Level width=\"2048\" water_line=\"230\" is_night_vision=\"0\">"
        "<Dragable id=\"03C9212C-CC98-4752-89C0-A406FB6DF8C0\" x=\"700\" y=\"205\" parallax=\"1\" z_order=\"1\" "
        "image=\"a.png\" scale=\"1\" color=\"FFFFFFFF\" is_flip=\"0\" data_block=\"76A2E307-FC90-5E26-8BA6-"
        "1920F73B0759\" vel_x=\"-18\" vel_y=\"205\" amplitude=\"12\" parts_type=\"s\" parts_x=\"1\" "
        "dragged_by_2=\"1\" is_generator=\"1\" gen_time_min=\"1\" gen_time_max=\"2\" y_gen_range=\"3\" "
        "type_ex=\"bizarre\" is_special=\"1\"/>"
        "<SimpleBackground id=\"C0803304-ED04-4007-98D1-40C94288EAC0\" image=\"b\" is_mod_draw=\"1\"/>"
        "<Enemy id=\"4EC81910-31CD-4254-8DBA-81C7EE4C9750\" image=\"c\" speed=\"90\"/></Level>";
    Feed(good, 400, [](const std::string& bytes) {
        WriteFile("data/levels/F.xml", bytes);
        Level level;
        level.XMLLoadFromFile("F");
        // Sizes and one short update run on whatever objects were loaded, so half-read objects are
        // exercised too.
        level.UpdateSizes();
        level.Update(0.01f);
    });
}

// Builds a binary level by hand: the width as a float, the water line, the object count of 3, then
// for each object an int that precedes its Save output.
TEST_F(ParserRobustnessTest, BinaryLevels) {
    LoadTwoBlocks();
    MultiTypeHolder scratch;
    BackgroundBaseLayer layer(&scratch);
    layer.mImage = "data\\images\\sky";
    Dragable item(&scratch);
    item.mImage = "x";
    item.mBlock = FindDragableDataBlockByName("perch");
    {
        PFILE* f = pak_fopen("good.lvl", "wb");
        BinaryWriter out(f);
        out.WriteFloat(1024), out.WriteI32(230), out.WriteI32(3);
        out.WriteI32(0), layer.Save(f);
        out.WriteI32(2), item.Save(f);
        out.WriteI32(1), layer.Save(f);
        pak_fclose(f);
    }
    const std::string good = FenTest::ReadFile("good.lvl");
    // The file must be long enough for the fixed offsets patched below to lie inside it.
    ASSERT_GT(good.size(), 100u);
    {
        Level level;
        ASSERT_TRUE(level.LoadFromPath("good", "good.lvl"));
        // The intact file must give exactly the three written objects, so failures below come from
        // the damage alone.
        ASSERT_EQ(GetList<StoredObject>(level.Holder()).size(), 3u);
    }
    Feed(good, 400, [](const std::string& bytes) {
        WriteFile("f.lvl", bytes);
        Level level;
        level.LoadFromPath("f", "f.lvl");
        level.UpdateSizes();
    });
    // A count far larger than the file, and a string longer than any allowed.
    std::string huge = good;
    // These four bytes follow the width and the water line, where the count of 3 was written, and
    // now hold a count far larger than the file.
    huge[8] = '\xFF', huge[9] = '\xFF', huge[10] = '\xFF', huge[11] = '\x7F';
    huge[12 + 4 + 16] = '\xFF', huge[12 + 4 + 17] = '\xFF';
    WriteFile("huge.lvl", huge);
    Level level;
    // The oversized count or string length must make the load fail.
    EXPECT_FALSE(level.LoadFromPath("huge", "huge.lvl"));
}

TEST_F(ParserRobustnessTest, AnimationFiles) {
    const std::string good =
        "[swim]\nhit_rect=1 2 3 4\nframe_start=1\nframe_step=2\nframe_count=3\nmask=fish_??\nvelocity=4\n"
        "loop=1\nping_pong=1\nframe_delay=0.1\nfish_03=0.5 splash\nfish_05ofs=9 8 7 6\n"
        "[turn]\nframe_count=2\nmask=t?\nframe_delay=0.2\n";
    // round gives each parse its own file name; the name passed to GetAnimRes and the file written
    // both use the same number.
    int round = 0;
    Feed(good, 300, [&](const std::string& bytes) {
        const std::string name = "data\\r" + std::to_string(round++) + ".anm";
        WriteFile("data/r" + std::to_string(round - 1) + ".anm", bytes);
        AnimRes* res = GetAnimRes(name, true);
        AnimInstance anim(res);
        anim.mPlaying = true;
        // Playing and updating by half a second drives the frame stepping over whatever sections
        // and keys survived.
        anim.Update(0.5f);
        ReleaseAllAnimRes();
    });
}

} // namespace
} // namespace Fen
