/*
 * Checks AnimRes and its registry. It covers how .anm sections become Animations: frame paths from
 * a mask, start and step, per-frame durations, events, hit rectangles and ping-pong order. It also
 * covers a bare picture becoming one animation of one frame. The registry hands out one shared
 * AnimRes per path. Requests mark it; ResetCursor and LoadNextMarked load the marked ones one at a
 * time. ReleaseUnmarked frees those that are neither marked nor shown, and ReleaseAllAnimRes frees
 * them all.
 */
#include <gtest/gtest.h>

#include <memory>

#include "src/game/Level.h"
#include "src/game/objects/SimpleBackground.h"
#include "src/resources/AnimInstance.h"
#include "src/resources/AnimResRegistry.h"
#include "tests/game/game/WorldTestSupport.h"

namespace Fen {
namespace {

using FenTest::WriteFile;
using FenTest::WritePicture;

class AnimResTest : public FenTest::WorldTest {};

TEST_F(AnimResTest, FrameNamesComeFromTheMaskPaddedToItsQuestionMarks) {
    WriteFile("data/fish.anm",
              "[swim]\nframe_start=1\nframe_step=2\nframe_count=3\nmask=fish_??\nframe_delay=0.1\nloop=1\n"
              "hit_rect=1 2 3 4\nfish_03=0.5 splash\nfish_05ofs=9 8 7\nvelocity=40\n"
              "[turn]\nframe_start=1\nframe_step=2\nframe_count=3\nmask=fish_\nping_pong=1\n");
    for (const char* f : {"swim/fish_01", "swim/fish_03", "swim/fish_05", "turn/fish_1", "turn/fish_3"})
        WritePicture(std::string("data/fish/") + f + ".png", 5, 4, 0xFF112233u);
    FenTest::LogCapture log;
    AnimRes* res = GetAnimRes("data\\fish.anm", true);
    const std::string text = log.Text();
    EXPECT_NE(text.find("AnimRes::Prepare[file name=\"data\\fish.anm\"]"), std::string::npos) << text;
    EXPECT_NE(text.find("Can't load image: data\\fish\\turn\\fish_5"), std::string::npos) << text;

    const Animation* swim = res->Find("swim");
    ASSERT_NE(swim, nullptr);
    EXPECT_EQ(swim->mImagePaths,
              (std::vector<std::string>{"data\\fish\\swim\\fish_01", "data\\fish\\swim\\fish_03",
                                        "data\\fish\\swim\\fish_05"}));
    // Frames default to frame_delay 0.1. The "fish_03" key gives frame index 1 a duration of 0.5
    // and the event "splash". "fish_05ofs=9 8 7" sets frame 2's hit rectangle, with the missing
    // fourth value as 0. The source rectangle is the whole 5 x 4 picture.
    ASSERT_EQ(swim->mFrames.size(), 3u);
    EXPECT_FLOAT_EQ(swim->mFrames[0].mDuration, 0.1f);
    EXPECT_FLOAT_EQ(swim->mFrames[1].mDuration, 0.5f);
    EXPECT_EQ(swim->mEvents.at(1), "splash");
    EXPECT_EQ(swim->mFrames[0].mHitRect, Rect(1, 2, 3, 4));
    EXPECT_EQ(swim->mFrames[2].mHitRect, Rect(9, 8, 7, 0));
    EXPECT_EQ(swim->mFrames[2].mSrcRect, Rect(0, 0, 5, 4));
    EXPECT_TRUE(swim->mLoop);
    EXPECT_FLOAT_EQ(swim->mVelocity, 40);

    const Animation* turn = res->Find("turn");
    ASSERT_NE(turn, nullptr);
    EXPECT_EQ(turn->mImagePaths[2], "data\\fish\\turn\\fish_5");
    // Ping-pong: A B C C B A, the images loaded once.
    std::vector<int> order;
    for (const AnimFrame& f : turn->mFrames) order.push_back(f.mImageIndex);
    // ping_pong plays the three images forward, then backward, repeating each end frame. That
    // gives six frames but still three images.
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 2, 1, 0}));
    EXPECT_EQ(turn->mImages.size(), 3u);
    EXPECT_EQ(turn->mFrames[0].mHitRect, Rect(1, 2, 3, 4)) << "kept from the section before";
    EXPECT_EQ(turn->mFrames[2].mSrcRect, Rect()) << "the missing picture";
    std::string first;
    // First returns the swim animation and writes its name through the pointer.
    EXPECT_EQ(res->First(&first), swim);
    EXPECT_EQ(first, "swim");
}

TEST_F(AnimResTest, ASingleImageIsOneAnimationOfOneFrame) {
    WritePicture("data/can.png", 7, 9, 0xFFFF0000u);
    AnimRes* res = GetAnimRes("data\\can", true);
    ASSERT_EQ(res->Animations().size(), 1u);
    const Animation* a = res->Find("");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->mFrameCount, 1);
    EXPECT_FLOAT_EQ(a->mFrames[0].mDuration, 1.0f);
    EXPECT_EQ(a->mFrames[0].mHitRect, Rect(0, 0, 0, 0));
    EXPECT_EQ(a->mFrames[0].mSrcRect, Rect(0, 0, 7, 9));
    // A missing .anm gives no animations at all.
    FenTest::LogCapture log;
    EXPECT_TRUE(GetAnimRes("data\\none.anm", true)->Animations().empty());
}

// A second request for the same path returns the same pointer. Requests with false only mark, so
// both resources count as pending. Each LoadNextMarked loads one resource and clears its mark. It
// returns false once none is left.
TEST_F(AnimResTest, ResourcesAreSharedMarkedAndLoadedInOneBatch) {
    WritePicture("data/a.png", 2, 2, 0xFFFFFFFFu);
    WritePicture("data/b.png", 3, 3, 0xFFFFFFFFu);
    AnimRes* a = GetAnimRes("data\\a", false);
    EXPECT_EQ(GetAnimRes("data\\a", false), a);
    GetAnimRes("data\\b", false);
    EXPECT_TRUE(a->IsMarked());
    EXPECT_FALSE(a->IsLoaded());
    EXPECT_EQ(CountPending(), 2);
    ResetCursor();
    int steps = 0;
    while (LoadNextMarked()) ++steps;
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(CountPending(), 0);
    EXPECT_TRUE(a->IsLoaded());
    EXPECT_FALSE(a->IsMarked());

    // Asked for again (the next level) before the release: it stays.
    GetAnimRes("data\\b", false);
    // b was asked for again, so its new mark keeps it through the release. a was neither marked
    // nor shown, so it is freed, and the next request builds a new, unloaded resource.
    ReleaseUnmarked();
    EXPECT_NE(GetAnimRes("data\\b", false)->IsLoaded(), false);
    AnimRes* fresh = GetAnimRes("data\\a", false);
    EXPECT_FALSE(fresh->IsLoaded()) << "released and made anew";
}

// Three objects name the same picture, with and without ".png", and share one resource, so only
// one is pending. Building the level loads nothing. One LoadNextMarked loads it, and UpdateSizes
// then gives each object the 30-wide picture.
TEST_F(AnimResTest, ALevelMarksItsPicturesAndObjectsOfOnePictureShareOneCopy) {
    LoadTwoBlocks();
    WritePicture("data/images/items/can.png", 30, 44, 0xFF0000FFu);
    WriteFile("data/levels/Two.xml",
              "<Level width=\"100\" water_line=\"50\">"
              "<SimpleBackground id=\"C0803304-ED04-4007-98D1-40C94288EAC0\" image=\"data\\images\\items\\can.png\"/>"
              "<SimpleBackground id=\"C0803304-ED04-4007-98D1-40C94288EAC0\" image=\"data\\images\\items\\can\"/>"
              "<Dragable id=\"03C9212C-CC98-4752-89C0-A406FB6DF8C0\" image=\"data\\images\\items\\can\" "
              "data_block=\"76A2E307-FC90-5E26-8BA6-1920F73B0759\"/></Level>");
    Level level;
    FenTest::LogCapture log;
    ASSERT_TRUE(level.XMLLoadFromFile("Two"));
    EXPECT_EQ(CountPending(), 1);
    auto& objects = GetList<StoredObject>(level.Holder());
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects.front()->CurrentImage(), nullptr) << "nothing loaded while the level is built";
    ResetCursor();
    EXPECT_TRUE(LoadNextMarked());
    EXPECT_FALSE(LoadNextMarked());
    level.UpdateSizes();
    MemoryImage* shared = objects.front()->CurrentImage();
    ASSERT_NE(shared, nullptr);
    for (StoredObject* o : objects) {
        EXPECT_EQ(o->CurrentImage(), shared);
        EXPECT_EQ(o->mWidth, 30);
    }
}

// a has no mark but survives because an instance still shows it. b survives on its mark, and that
// mark is used up. Once the instance is gone, the next release frees both.
TEST_F(AnimResTest, AReleaseSparesPicturesStillShownAndUsesUpTheMarksOfThoseKept) {
    WritePicture("data/a.png", 2, 2, 0xFFFFFFFFu);
    WritePicture("data/b.png", 2, 2, 0xFFFFFFFFu);
    auto instance = std::make_unique<AnimInstance>(GetAnimRes("data\\a", true));
    AnimRes* b = GetAnimRes("data\\b", true);
    b->Mark();  // asked for again while loaded
    ReleaseUnmarked();
    ASSERT_NE(instance->CurrentImage(), nullptr) << "an object still shows it";
    EXPECT_TRUE(b->IsLoaded());
    EXPECT_FALSE(b->IsMarked()) << "its mark kept it once";

    instance.reset();
    ReleaseUnmarked();
    EXPECT_FALSE(GetAnimRes("data\\a", false)->IsLoaded()) << "released once nothing showed it";
    EXPECT_FALSE(GetAnimRes("data\\b", false)->IsLoaded()) << "released: not asked for again";
}

// ReleaseAllAnimRes leaves live instances with no resource and no image. Update on such an
// instance does nothing.
TEST_F(AnimResTest, DeletingEveryResourceLeavesTheirInstancesWithoutPictures) {
    WritePicture("data/a.png", 2, 2, 0xFFFFFFFFu);
    AnimInstance instance(GetAnimRes("data\\a", true));
    ASSERT_NE(instance.CurrentImage(), nullptr);
    ReleaseAllAnimRes();
    EXPECT_EQ(instance.Resource(), nullptr);
    EXPECT_EQ(instance.CurrentImage(), nullptr);
    instance.mPlaying = true;
    instance.Update(1);  // nothing to play, nothing breaks
}

} // namespace
} // namespace Fen
