// The effect library: reading effect files, walking their folders, simulating emitters and
// handing out particles and texture records.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "platform/particles/Base64.h"
#include "platform/particles/Magic.h"

namespace fs = std::filesystem;

namespace Fen {
namespace {

// An "image" block whose frames are filled with one colour each.
std::string ImageBlock(const std::string& name, int w, int h, const std::vector<uint32_t>& frameColours) {
    // Frames sit side by side in one sheet, so each row is w × frames pixels and column x belongs
    // to frame x / w. With w = 2 and two colours, columns 0–1 take the first colour and columns
    // 2–3 the second. Each colour is copied as four bytes in the machine's own byte order.
    int frames = int(frameColours.size());
    std::vector<uint8_t> bytes(size_t(w * frames * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w * frames; ++x) {
            uint32_t c = frameColours[size_t(x / w)];
            std::memcpy(&bytes[size_t((y * w * frames + x) * 4)], &c, 4);
        }
    // The block is a header line giving name, width, height and frame count, then a data line of
    // base64 pixels, then end.
    return "image " + name + " " + std::to_string(w) + " " + std::to_string(h) + " " +
           std::to_string(frames) + "\n  data " + EncodeBase64(bytes.data(), bytes.size()) + "\nend\n";
}

// Opens effect text from memory for one test and closes the handle at the end of the scope,
// whether or not the open succeeded; mResult holds what the open returned.
struct OpenedFile {
    HM_FILE mHandle = 0;
    int mResult = MAGIC_ERROR;
    explicit OpenedFile(const std::string& text) {
        mResult = Magic_OpenFileInMemory(text.data(), text.size(), &mHandle);
    }
    ~OpenedFile() { Magic_CloseFile(mHandle); }
};

// Owns one emitter handle, either loaded by name from an open file or adopted from a handle such
// as one from Magic_DuplicateEmitter, and unloads it on destruction. The conversion lets it be
// passed straight to the Magic_ calls.
struct Emitter {
    HM_EMITTER mHandle = 0;
    Emitter(HM_FILE file, const char* name) { Magic_LoadEmitter(file, name, &mHandle); }
    explicit Emitter(HM_EMITTER h) : mHandle(h) {}
    ~Emitter() { Magic_UnloadEmitter(mHandle); }
    operator HM_EMITTER() const { return mHandle; }
};

// Copies out every particle of one particle type. It locks the type, walks it with
// Magic_GetNextParticle until that returns null, then unlocks, so callers inspect the copies with
// nothing locked.
std::vector<MagicParticle> Particles(HM_EMITTER e, int type = 0) {
    std::vector<MagicParticle> out;
    Magic_LockParticlesType(e, type);
    while (MagicParticle* p = Magic_GetNextParticle()) out.push_back(*p);
    Magic_UnlockParticlesType();
    return out;
}

// A one-frame 2 × 2 image that most effect texts below start with. It takes three lines of text,
// which the line numbers in error reports count.
const std::string kDot = ImageBlock("dot", 2, 2, {0xFFFFFFFFu});

TEST(ParticleLibraryTest, WalksFoldersWithNestedSearchesAndLoadsEmittersByPath) {
    OpenedFile f("ptc 1\n" + kDot +
                 "emitter top\n type a\n  image dot\n end\nend\n"
                 "folder water\n"
                 "  emitter murk\n  end\n"
                 "  folder deep\n    emitter silt\n    end\n  end\n"
                 "  emitter foam\n  end\n"
                 "end\n");
    ASSERT_EQ(f.mResult, MAGIC_SUCCESS);

    // Walk the whole tree the way the game does: one search per folder level.
    std::vector<std::string> seen;
    // Each call keeps its own MagicFindData. After a subfolder's search returns and the folder is
    // left with "..", Magic_FindNext resumes the outer search where it stopped, so each folder's
    // contents are listed right after the folder.
    std::function<void()> walk = [&] {
        MagicFindData data;
        for (const char* n = Magic_FindFirst(f.mHandle, &data, MAGIC_FOLDER | MAGIC_EMITTER); n;
             n = Magic_FindNext(f.mHandle, &data)) {
            std::string name = n;
            if (data.mType & MAGIC_EMITTER) {
                seen.push_back(name);
            } else {
                seen.push_back(name + "/");
                ASSERT_EQ(Magic_SetCurrentFolder(f.mHandle, name.c_str()), MAGIC_SUCCESS);
                walk();
                ASSERT_EQ(Magic_SetCurrentFolder(f.mHandle, ".."), MAGIC_SUCCESS);
            }
        }
    };
    walk();
    EXPECT_EQ(seen, (std::vector<std::string>{"top", "water/", "murk", "deep/", "silt", "foam"}));

    MagicFindData data;
    // Back at the root, water is the only folder there.
    EXPECT_STREQ(Magic_FindFirst(f.mHandle, &data, MAGIC_FOLDER), "water");
    EXPECT_EQ(Magic_FindNext(f.mHandle, &data), nullptr);
    EXPECT_EQ(Magic_SetCurrentFolder(f.mHandle, ".."), MAGIC_ERROR);  // already at the root
    EXPECT_EQ(Magic_SetCurrentFolder(f.mHandle, "nowhere"), MAGIC_ERROR);

    HM_EMITTER e = 0;
    // Names resolve from the current folder as full paths, and a bare name is also found in a
    // nested folder, as silt is; a partial path such as water/silt is not.
    for (const char* name : {"top", "water/deep/silt", "silt", "foam"}) {
        EXPECT_EQ(Magic_LoadEmitter(f.mHandle, name, &e), MAGIC_SUCCESS) << name;
        Magic_UnloadEmitter(e);
    }
    EXPECT_EQ(Magic_LoadEmitter(f.mHandle, "water/silt", &e), MAGIC_ERROR);
    EXPECT_EQ(Magic_LoadEmitter(f.mHandle, "nothing", &e), MAGIC_ERROR);
    // The failed load writes 0 to the handle, although it still held the handle of the last
    // unloaded emitter.
    EXPECT_EQ(e, 0);
    // SetCurrentFolder accepts a path of more than one level.
    ASSERT_EQ(Magic_SetCurrentFolder(f.mHandle, "water/deep"), MAGIC_SUCCESS);
    EXPECT_STREQ(Magic_FindFirst(f.mHandle, &data, MAGIC_EMITTER), "silt");
}

TEST(ParticleLibraryTest, RefusesWhatIsNotAnEffectFileAndSurvivesBrokenStatements) {
    HM_FILE h = 0;
    EXPECT_EQ(Magic_OpenFile((fs::path(::testing::TempDir()) / "missing.ptc").c_str(), &h), MAGIC_ERROR);
    // Empty text, a comment alone, a header naming another version and statements without a header
    // are each refused with a message, and the handle stays 0.
    for (std::string text : {"", "# only a comment\n", "ptc 2\n", "emitter a\nend\n"}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(Magic_OpenFileInMemory(text.data(), text.size(), &h), MAGIC_ERROR) << text;
        EXPECT_NE(testing::internal::GetCapturedStderr().find("not an effect file"), std::string::npos);
        EXPECT_EQ(h, 0);
    }

    // Each broken statement costs a stderr line and itself only; an unfinished file keeps
    // what it had.
    testing::internal::CaptureStderr();
    OpenedFile f("ptc 1\n" + kDot +
                 "sparkles 3\n"
                 "emitter a\n  duration many\n  wobble 3\n"
                 "  type t\n    image dot\n    life 50 10\n    burst x\n    burst 4\n"
                 "    colour 0:GREEN\n  end\nend\n"
                 "emitter 1 2\n  type q\n  end\nend\n"
                 "emitter b\n  type t\n    image nothing\n    burst 2\n");
    std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(f.mResult, MAGIC_SUCCESS);
    for (const char* what : {"line 5: unknown statement \"sparkles\"", "line 7: not a number: \"many\"",
                             "line 8: unknown statement in an emitter: \"wobble\"",
                             "line 11: life needs", "line 12: not a number: \"x\"",
                             "line 14: expected a colour", "line 17: expected a name",
                             "unknown image \"nothing\"", "missing \"end\""})
        EXPECT_NE(err.find(what), std::string::npos) << what << "\n" << err;

    // Both emitters load: a keeps its valid statements, and b survives its unknown image and the
    // missing end.
    Emitter a(f.mHandle, "a"), b(f.mHandle, "b");
    ASSERT_NE(a.mHandle, 0);
    ASSERT_NE(b.mHandle, 0);
    // "duration many" is rejected, so the emitter keeps its default duration.
    EXPECT_DOUBLE_EQ(Magic_GetDuration(a), 1000.0);  // the default stands
    Magic_Update(a, 10);
    // burst x is dropped but burst 4 still fires, giving four particles after 10 ms.
    EXPECT_EQ(Particles(a).size(), 4u);
    Magic_Update(b, 10);
    EXPECT_EQ(Particles(b).size(), 2u);  // simulated, but it has nothing to draw with
    // b's type has no image, so it has no texture records and index 0 gives null.
    Magic_LockParticlesType(b, 0);
    EXPECT_EQ(Magic_GetTextureCount(), 0);
    EXPECT_EQ(Magic_GetTexture(0), nullptr);
    Magic_UnlockParticlesType();
}

TEST(ParticleLibraryTest, OutsizedNumbersAreCappedWithALogLine) {
    // Each of these once cost minutes, memory without end or a float-to-int overflow in one
    // update: a burst of 1e30, a rate of 1e12 per second, a looping timeline of 1e-30 ms,
    // frames cycling at 1e38 per second.
    struct Case {
        const char* mWhat;
        std::string mType;      // statements of the particle type
        std::string mEmitter;   // statements of the emitter
        const char* mReport;    // "" when nothing is reported
        int mAfter40Ms;         // particles alive after two updates of 20 ms
    };
    // With life 5000 no particle dies within 40 ms, so each count is what was emitted after
    // capping. The huge burst gives 10000 and the negative burst none. Two bursts of 8000, the
    // second at 30 ms, are held to the 10000 live cap without a report. A rate of 100000 per
    // second for 40 ms gives 4000.
    const Case cases[] = {
        {"huge burst", "burst 1e30", "", "burst above 10000 particles", 10000},
        {"negative burst", "burst -1e30", "", "", 0},
        {"bursts beyond the live cap", "burst 8000\n burst 8000 30", "", "", 10000},
        {"huge rate", "rate 0:1e12", "", "rate above 100000 per second", 4000},
        {"tiny looping timeline", "burst 3", "duration 1e-30\n loop 1", "duration below 1 ms", 3},
        {"frames at 1e38 per second", "burst 2\n frames anim 1e38", "", "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        testing::internal::CaptureStderr();
        // The emitter statements go before the type, and the type statements go after its image
        // and life. The image has two 1 × 1 frames, so a particle's frame can only be 0 or 1.
        OpenedFile f("ptc 1\n" + ImageBlock("dot", 1, 1, {0xFFFFFFFFu, 0xFF000000u}) + "emitter e\n " +
                     c.mEmitter + "\n type t\n image dot\n life 5000 5000\n " + c.mType + "\n end\nend\n");
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_EQ(f.mResult, MAGIC_SUCCESS);
        // A case with a report text needs that text in stderr; a case without one needs stderr to
        // stay empty.
        if (*c.mReport) EXPECT_NE(err.find(c.mReport), std::string::npos) << err;
        else EXPECT_EQ(err, "");
        Emitter e(f.mHandle, "e");
        Magic_Update(e, 20);
        Magic_Update(e, 20);
        EXPECT_EQ(Magic_GetParticlesCount(e), c.mAfter40Ms);
        // However fast the frames cycle, the frame index must stay within the image's two frames.
        for (const MagicParticle& p : Particles(e)) ASSERT_LT(p.mFrame, 2u);
    }
}

TEST(ParticleLibraryTest, TextureRecordsDescribeEachFrameOfTheSheet) {
    testing::internal::CaptureStderr();
    // two is a 4 × 3 image of two frames, same holds one frame in two's first colour, and short
    // declares 4 × 4 but carries far too little data, which is reported.
    OpenedFile f("ptc 1\n" + ImageBlock("two", 4, 3, {0xFF102030u, 0x80FFFFFFu}) +
                 ImageBlock("same", 4, 3, {0xFF102030u}) +
                 "image short 4 4\n  pivot 1 -2\n  data AAAA\nend\n"
                 "emitter e\n"
                 "  type a\n    image two\n    intensive 1\n  end\n"
                 "  type b\n    image same\n  end\n"
                 "  type c\n    image short\n  end\n"
                 "end\n");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("wrong amount of pixel data: \"short\""),
              std::string::npos);
    Emitter e(f.mHandle, "e");
    ASSERT_EQ(Magic_GetParticlesTypeCount(e), 3);

    Magic_LockParticlesType(e, 0);
    EXPECT_TRUE(Magic_IsIntensive());
    // Type a uses two, so it gets one record per frame.
    ASSERT_EQ(Magic_GetTextureCount(), 2);
    MagicTexture a0 = *Magic_GetTexture(0), a1 = *Magic_GetTexture(1);
    // The sheet is 8 × 3 because the frames sit side by side, and frame 1 spans the right half,
    // from 0.5 to 1.0 across.
    EXPECT_EQ(a1.mTextureWidth, 8);
    EXPECT_EQ(a1.mTextureHeight, 3);
    EXPECT_EQ(a1.mFrameWidth, 4);
    EXPECT_FLOAT_EQ(a1.mLeft, 0.5f);
    EXPECT_FLOAT_EQ(a1.mRight, 1.0f);
    ASSERT_NE(a1.mData, nullptr);
    // Each record's data is a header followed by that frame's own pixels: 4 wide × 3 high × 4
    // bytes = 48.
    EXPECT_EQ(a1.mLength, MAGIC_TEXTURE_HEADER + 4 * 3 * 4);
    uint32_t px;
    // Row 2 starts 4 × 4 × 2 = 32 bytes in and column 3 adds 12, so bytes 44 to 47 hold the
    // frame's last pixel.
    std::memcpy(&px, a1.mData + MAGIC_TEXTURE_HEADER + 4 * 4 * 2 + 4 * 3, 4);  // last pixel
    EXPECT_EQ(px, 0x80FFFFFFu);
    EXPECT_NE(a0.mCrc, a1.mCrc);

    Magic_LockParticlesType(e, 1);
    EXPECT_FALSE(Magic_IsIntensive());
    ASSERT_EQ(Magic_GetTextureCount(), 1);
    // same matches frame 0 of two pixel for pixel.
    EXPECT_EQ(Magic_GetTexture(0)->mCrc, a0.mCrc);  // the same pixels give the same checksum
    EXPECT_EQ(Magic_GetTexture(1), nullptr);

    // Locking another type without unlocking first switches the locked type.
    Magic_LockParticlesType(e, 2);
    ASSERT_EQ(Magic_GetTextureCount(), 1);
    // short keeps a record with its pivot but no pixel data.
    EXPECT_EQ(Magic_GetTexture(0)->mData, nullptr);
    EXPECT_FLOAT_EQ(Magic_GetTexture(0)->mPivotX, 1.0f);
    EXPECT_FLOAT_EQ(Magic_GetTexture(0)->mPivotY, -2.0f);

    // Texture ids belong to the type and travel with a duplicate.
    EXPECT_EQ(Magic_GetTextureID(), 0);
    Magic_SetTextureID(7);
    Magic_UnlockParticlesType();
    // With nothing locked, the id and the texture count both read as 0.
    EXPECT_EQ(Magic_GetTextureID(), 0);
    EXPECT_EQ(Magic_GetTextureCount(), 0);
    HM_EMITTER dup = 0;
    ASSERT_EQ(Magic_DuplicateEmitter(e, &dup), MAGIC_SUCCESS);
    Emitter copy(dup);
    Magic_LockParticlesType(copy, 2);
    // The duplicate carries the 7 set on type 2, while type 0 keeps 0.
    EXPECT_EQ(Magic_GetTextureID(), 7);
    Magic_LockParticlesType(copy, 0);
    EXPECT_EQ(Magic_GetTextureID(), 0);
    Magic_UnlockParticlesType();
}

// once emits 100 particles per second over a 500 ms timeline, each living 200 ms. burst fires 5 at
// once and 3 more at 100 ms within a 300 ms timeline, each living 1000 ms.
const std::string kTimed = "ptc 1\n" + kDot +
    "emitter once\n  duration 500\n"
    "  type t\n    image dot\n    rate 0:100\n    life 200 200\n  end\nend\n"
    "emitter burst\n  duration 300\n"
    "  type t\n    image dot\n    burst 5\n    burst 3 100\n    life 1000 1000\n  end\nend\n";

TEST(ParticleLibraryTest, TheTimelineEmitsEndsLoopsAndRestarts) {
    OpenedFile f(kTimed);
    {
        Emitter e(f.mHandle, "once");
        for (int i = 0; i < 25; ++i) ASSERT_TRUE(Magic_Update(e, 10));
        EXPECT_NEAR(Magic_GetParticlesCount(e), 20, 1);  // 100 per second, each lives 0.2 s
        int updates = 25;
        while (Magic_Update(e, 10)) ASSERT_LT(++updates, 1000);
        // The timeline ends at 0.5 s; the last particles die 0.2 s later.
        EXPECT_NEAR(updates, 70, 2);
        EXPECT_EQ(Magic_GetParticlesCount(e), 0);
        // Once the emitter has ended, further updates keep returning false.
        EXPECT_FALSE(Magic_Update(e, 10));

        Magic_SetPosition(e, 0);  // a restart brings it back
        // 100 ms at 100 particles per second gives about 10.
        EXPECT_TRUE(Magic_Update(e, 100));
        EXPECT_NEAR(Magic_GetParticlesCount(e), 10, 1);
        // Setting the position back to 0 also clears the live particles.
        Magic_SetPosition(e, 0);
        EXPECT_EQ(Magic_GetParticlesCount(e), 0);
        EXPECT_DOUBLE_EQ(Magic_GetPosition(e), 0.0);
    }
    {
        Emitter e(f.mHandle, "burst");
        Magic_Update(e, 50);
        EXPECT_EQ(Magic_GetParticlesCount(e), 5);
        Magic_Update(e, 100);
        // At 150 ms the second burst has fired, giving 5 + 3.
        EXPECT_EQ(Magic_GetParticlesCount(e), 8);
        Magic_SetLoopMode(e, MAGIC_LOOP);  // each pass fires the bursts again
        Magic_Update(e, 200);
        // 350 ms passes the 300 ms end. The new pass fires its 5 again at its start, while its 100
        // ms burst is still 50 ms away: 8 + 5 = 13.
        EXPECT_EQ(Magic_GetParticlesCount(e), 13);
        Magic_SetLoopMode(e, MAGIC_FOREVER);  // ends this pass, then holds: no more bursts
        EXPECT_EQ(Magic_GetLoopMode(e), MAGIC_FOREVER);
        // Over 3 s every 1000 ms life runs out, yet Update keeps returning true while the emitter
        // holds.
        for (int i = 0; i < 300; ++i) ASSERT_TRUE(Magic_Update(e, 10));
        EXPECT_EQ(Magic_GetParticlesCount(e), 0);

        Magic_SetInterrupt(e, true);
        // Interrupted with nothing alive, it ends at once.
        EXPECT_FALSE(Magic_Update(e, 10));
    }
    {
        // An interrupted looping emitter stops emitting and ends with its last particle.
        Emitter e(f.mHandle, "once");
        Magic_SetLoopMode(e, MAGIC_FOREVER);
        for (int i = 0; i < 100; ++i) ASSERT_TRUE(Magic_Update(e, 10));
        int before = Magic_GetParticlesCount(e);
        EXPECT_GT(before, 10);
        Magic_SetInterrupt(e, true);
        // The first 100 ms after the interrupt still has particles from before; by the end of the
        // second, every 200 ms life is over.
        EXPECT_TRUE(Magic_Update(e, 100));
        EXPECT_LT(Magic_GetParticlesCount(e), before);
        EXPECT_FALSE(Magic_Update(e, 100));
    }
}

TEST(ParticleLibraryTest, ParticlesMoveGrowFadeAndCanBeMovedOneByOne) {
    // At 600 ms, 0.6 of the 1000 ms life, the expected values are: size 10 + 20 × 0.6 = 22, angle
    // 45 + 90 × 0.6 = 99, red 255 × 0.4 = 102, blue 255 × 0.6 = 153, alpha 255 − 200 × 0.6 = 135,
    // and frame 0.6 × 2 = 1.2, so frame 1.
    OpenedFile f("ptc 1\n" + ImageBlock("pair", 2, 2, {0xFFFFFFFFu, 0xFF000000u}) +
                 "emitter e\n  position 5 -3\n"
                 "  type t\n    image pair\n    burst 1\n    life 1000 1000\n    offset 2 4\n"
                 "    direction 90\n    speed 100 100\n    gravity 0 200\n"
                 "    size 0:10 1:30\n    colour 0:FF0000 1:0000FF\n    alpha 0:255 1:55\n"
                 "    angle 45 45\n    spin 90 90\n    frames life\n  end\nend\n");
    Emitter e(f.mHandle, "e");
    float ex, ey;
    // The emitter's position comes from its position statement; the particle coordinates checked
    // below add only the offset, not this position.
    Magic_GetEmitterPosition(e, &ex, &ey);
    EXPECT_FLOAT_EQ(ex, 5);
    EXPECT_FLOAT_EQ(ey, -3);

    Magic_Update(e, 600);
    std::vector<MagicParticle> p = Particles(e);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_NEAR(p[0].mX, 2 + 60, 0.5);  // born at the offset, to the right at 100 px/s
    EXPECT_NEAR(p[0].mY, 4 + 37, 2);    // falling under gravity: about 200 / 2 x 0.6 s squared
    EXPECT_NEAR(p[0].mSize, 22, 0.2);
    EXPECT_NEAR(p[0].mAngle, 99, 0.5);
    EXPECT_NEAR(double((p[0].mColour >> 16) & 255), 102, 1.5);
    EXPECT_NEAR(double(p[0].mColour & 255), 153, 1.5);
    EXPECT_NEAR(double(p[0].mColour >> 24), 135, 1.5);
    EXPECT_EQ(p[0].mFrame, 1u);  // the second half of its life shows the second frame

    Magic_LockParticlesType(e, 0);
    ASSERT_NE(Magic_GetNextParticle(), nullptr);
    // Moves the particle that Magic_GetNextParticle last returned, which is the only one.
    Magic_MoveParticle(-50, 10);
    EXPECT_EQ(Magic_GetNextParticle(), nullptr);
    Magic_MoveParticle(1000, 1000);  // nothing is current any more
    Magic_UnlockParticlesType();
    EXPECT_EQ(Magic_GetNextParticle(), nullptr);  // nothing locked
    std::vector<MagicParticle> moved = Particles(e);
    // Only the first move counts: x − 50 and y + 10.
    EXPECT_NEAR(moved[0].mX, p[0].mX - 50, 1e-3);
    EXPECT_NEAR(moved[0].mY, p[0].mY + 10, 1e-3);
}

TEST(ParticleLibraryTest, SameSeedSameParticlesAndDuplicatesGoTheirOwnWay) {
    const std::string text = "ptc 1\n" + kDot +
        "emitter e\n  loop 1\n  type t\n    image dot\n    rate 0:200\n    life 300 900\n"
        "    speed 10 80\n    spread 360\n    radius 20\n  end\nend\n";
    OpenedFile f(text);
    // Each run sets the seed before loading a fresh emitter, then runs the looping emitter for 500
    // ms.
    auto run = [&](uint32_t seed) {
        Magic_SetSeed(seed);
        Emitter e(f.mHandle, "e");
        for (int i = 0; i < 50; ++i) Magic_Update(e, 10);
        return Particles(e);
    };
    std::vector<MagicParticle> a = run(42), b = run(42), c = run(43);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].mX, b[i].mX);
        EXPECT_EQ(a[i].mY, b[i].mY);
    }
    // Another seed gives another first particle.
    EXPECT_NE(a[0].mX, c[0].mX);

    Emitter proto(f.mHandle, "e");
    HM_EMITTER h1 = 0, h2 = 0;
    // Two duplicates of the same prototype.
    ASSERT_EQ(Magic_DuplicateEmitter(proto, &h1), MAGIC_SUCCESS);
    ASSERT_EQ(Magic_DuplicateEmitter(proto, &h2), MAGIC_SUCCESS);
    Emitter d1(h1), d2(h2);
    for (int i = 0; i < 20; ++i) Magic_Update(d1, 10), Magic_Update(d2, 10);
    EXPECT_EQ(Magic_GetParticlesCount(proto), 0);  // the prototype is untouched
    std::vector<MagicParticle> p1 = Particles(d1), p2 = Particles(d2);
    ASSERT_FALSE(p1.empty());
    ASSERT_FALSE(p2.empty());
    // Updated alike, the two duplicates still place their first particles differently.
    EXPECT_NE(p1[0].mX, p2[0].mX);

    // Unknown handles answer as empty emitters.
    EXPECT_FALSE(Magic_Update(12345678, 10));
    EXPECT_EQ(Magic_LockParticlesType(12345678, 0), MAGIC_ERROR);
    // The emitter has one type, so index 1 is refused.
    EXPECT_EQ(Magic_LockParticlesType(proto, 1), MAGIC_ERROR);
    EXPECT_EQ(Magic_DuplicateEmitter(12345678, &h1), MAGIC_ERROR);
    EXPECT_EQ(Magic_UnloadEmitter(12345678), MAGIC_ERROR);
}

TEST(ParticleLibraryTest, OpensFilesFromDiskByGamePath) {
    fs::path dir = fs::path(::testing::TempDir()) / "ptc_disk" / "Data";
    fs::create_directories(dir);
    std::ofstream(dir / "Effects.ptc") << "ptc 1\n" << kDot << "emitter e\nend\n";
    // The game path differs from the file on disk in letter case and uses a backslash, yet it
    // opens the file written as Data/Effects.ptc.
    std::string gamePath = (dir.parent_path() / "data").string() + "\\effects.ptc";
    HM_FILE h = 0;
    ASSERT_EQ(Magic_OpenFile(gamePath.c_str(), &h), MAGIC_SUCCESS);
    HM_EMITTER e = 0;
    EXPECT_EQ(Magic_LoadEmitter(h, "e", &e), MAGIC_SUCCESS);
    EXPECT_EQ(Magic_CloseFile(h), MAGIC_SUCCESS);
    // A handle closes once; a second close is refused.
    EXPECT_EQ(Magic_CloseFile(h), MAGIC_ERROR);
    // An emitter outlives its file.
    EXPECT_EQ(Magic_GetParticlesTypeCount(e), 0);
    EXPECT_TRUE(Magic_Update(e, 10));
    Magic_UnloadEmitter(e);
}

} // namespace
} // namespace Fen
