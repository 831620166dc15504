// A level's section of Levels.ini: the values it gives and the defaults of missing keys.
#include <gtest/gtest.h>

#include "framework/files/IniDocument.h"
#include "framework/files/TextCodec.h"
#include "src/play/LevelSettings.h"
#include "tests/game/game/WorldTestSupport.h"

namespace Fen {
namespace {

// Level01 gives every key: Boat is kept as its raw text, and "300, 80" still reads as both
// coordinates. Time=0 sets mHasTime with a time of 0. In Level02, a HookSpeed of 0 becomes 1, a
// missing Time gives 120 with mHasTime false, and a missing BoatSpeed gives 0.
TEST(LevelSettingsTest, ReadsTheSectionAndDefaultsWhatIsMissing) {
    IniDocument ini;
    ini.LoadFromText(L"[Level01]\nBoat=skiff,-20,25\nBoatPos=300, 80\nBoatSpeed=180\nHookSpeed=1.5\n"
                     L"Dirty=mut_1\nTime=0\nPrimary=count,10\nSecondary=claw,15\n"
                     L"[Level02]\nBoat=trawler\nHookSpeed=0\n");
    LevelSettings a = LevelSettings::FromDocument(ini, "Level01");
    EXPECT_EQ(a.mBoat, "skiff,-20,25");
    EXPECT_TRUE(a.mHasBoatPos);
    EXPECT_FLOAT_EQ(a.mBoatX, 300);
    EXPECT_FLOAT_EQ(a.mBoatY, 80);
    EXPECT_FLOAT_EQ(a.mBoatSpeed, 180);
    EXPECT_FLOAT_EQ(a.mHookSpeed, 1.5f);
    EXPECT_EQ(a.mDirty, "mut_1");
    EXPECT_TRUE(a.mHasTime);
    EXPECT_FLOAT_EQ(a.mTime, 0) << "no clock";
    EXPECT_EQ(a.mPrimary, "count,10");
    EXPECT_EQ(a.mSecondary, "claw,15");

    LevelSettings b = LevelSettings::FromDocument(ini, "Level02");
    EXPECT_FALSE(b.mHasBoatPos);
    EXPECT_FLOAT_EQ(b.mHookSpeed, 1) << "0 means 1";
    EXPECT_FALSE(b.mHasTime);
    EXPECT_FLOAT_EQ(b.mTime, 120);
    EXPECT_FLOAT_EQ(b.mBoatSpeed, 0);
    EXPECT_EQ(b.mPrimary, "");

    FenTest::LogCapture log;
    // A level with no section logs that it is missing and returns the defaults, a time of 120 and
    // a hook speed of 1.
    LevelSettings c = LevelSettings::FromDocument(ini, "Level03");
    EXPECT_NE(log.Text().find("Level \"Level03\" has no section in Levels.ini"), std::string::npos);
    EXPECT_FLOAT_EQ(c.mTime, 120);
    EXPECT_FLOAT_EQ(c.mHookSpeed, 1);
}

} // namespace
} // namespace Fen
