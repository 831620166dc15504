// Demo files: the bit-packed format, its errors, and an exact replay of a recorded run.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "framework/app/Demo.h"
#include "tests/app/TestApp.h"

namespace Fen {
namespace {

// Sets only the type, position and click count; every other field keeps the value a
// default-constructed InputEvent has.
InputEvent Ev(InputType t, int x = 0, int y = 0, int cc = 0) {
    InputEvent e;
    e.type = t;
    e.x = x;
    e.y = y;
    e.clickCount = cc;
    return e;
}

TEST(DemoFileTest, EveryKindOfEventSurvivesTheRoundTrip) {
    DemoHeader h;
    h.product = "Fenwater";
    h.seed = 0xDEADBEEF;
    h.windowed = true;
    h.lastUpdate = 123456;
    h.markers = {10, 5000};
    std::vector<DemoEvent> events;
    // Each event carries the update number it belongs to, and events that share an update keep
    // their order.
    auto add = [&](int update, InputEvent e) { events.push_back({update, e}); };
    add(0, Ev(InputType::MouseMove, 500, 400));
    add(0, Ev(InputType::MouseMove, 510, 390));         // small move: 6-bit deltas
    add(1, Ev(InputType::MouseDown, 480, 420, 2));      // double click
    add(3, Ev(InputType::MouseUp, 1023, 767, -1));      // right, far away: 12-bit
    add(4, Ev(InputType::MouseMove, 4, 3));
    add(4, Ev(InputType::MouseMove, -28, -29));         // dragged off the corner by the largest small step
    add(300, Ev(InputType::MouseWheel));
    events.back().event.wheel = -3;
    add(300, Ev(InputType::KeyDown));
    events.back().event.key = 'A';
    events.back().event.repeat = true;
    add(70000, Ev(InputType::KeyUp));                   // a 32-bit update distance
    events.back().event.key = 0x1B;
    add(70000, Ev(InputType::Char));
    events.back().event.ch = 0x00E9;                    // é
    add(70001, Ev(InputType::Char));
    events.back().event.ch = 0x1F41F;                   // beyond 16 bits
    add(70002, Ev(InputType::FocusLost));
    add(70002, Ev(InputType::Close));

    std::vector<uint8_t> bytes = EncodeDemo(h, events);
    DemoHeader h2;
    std::vector<DemoEvent> back;
    std::string error;
    ASSERT_TRUE(DecodeDemo(bytes, h2, back, error)) << error;
    EXPECT_EQ(h2.product, "Fenwater");
    EXPECT_EQ(h2.seed, 0xDEADBEEF);
    EXPECT_TRUE(h2.windowed);
    EXPECT_EQ(h2.lastUpdate, 123456);
    EXPECT_EQ(h2.markers, h.markers);
    // The sizes must match before the loop indexes back by position.
    ASSERT_EQ(back.size(), events.size());
    for (size_t i = 0; i < events.size(); ++i) {
        const InputEvent &a = events[i].event, &b = back[i].event;
        EXPECT_EQ(back[i].update, events[i].update) << i;
        EXPECT_EQ(a.type, b.type) << i;
        EXPECT_EQ(a.x, b.x) << i;
        EXPECT_EQ(a.y, b.y) << i;
        EXPECT_EQ(a.clickCount, b.clickCount) << i;
        EXPECT_EQ(a.wheel, b.wheel) << i;
        EXPECT_EQ(a.key, b.key) << i;
        EXPECT_EQ(a.repeat, b.repeat) << i;
        EXPECT_EQ(a.ch, b.ch) << i;
    }
    // Small moves really are small: 2 + 5 + 1 + 12 bits.
    std::vector<DemoEvent> one = {{0, Ev(InputType::MouseMove, 5, 5)}};
    // Adding one small move to an empty stream may grow the file by three bytes at most, which is
    // the 20 bits above rounded up.
    EXPECT_LE(EncodeDemo(h, one).size(), EncodeDemo(h, {}).size() + 3);
}

TEST(DemoFileTest, BrokenOrForeignFilesAreRefusedWithTheirTexts) {
    DemoHeader h;
    h.product = "Fenwater";
    std::vector<DemoEvent> events = {{5, Ev(InputType::MouseMove, 100, 100)}};
    std::vector<uint8_t> good = EncodeDemo(h, events);

    DemoHeader out;
    std::vector<DemoEvent> back;
    std::string error;
    // Every prefix, from empty up to two bytes short of the whole file, must be refused with the
    // same text.
    for (size_t cut = 0; cut + 1 < good.size(); ++cut) {
        std::vector<uint8_t> bad(good.begin(), good.begin() + long(cut));
        EXPECT_FALSE(DecodeDemo(bad, out, back, error)) << cut;
        EXPECT_EQ(error, "Invalid demo file.");
    }

    // Update distances that carry the run before its start or past the largest update.
    auto withDistances = [&](std::vector<uint32_t> distances) {
        std::vector<uint8_t> bytes = EncodeDemo(h, {});
        bytes.pop_back();  // the empty event stream: "same update", end type
        std::vector<bool> bits;
        auto put = [&](uint32_t v, int n) {
            for (int i = n - 1; i >= 0; --i) bits.push_back((v >> i) & 1);
        };
        // Each hand-made event is a 2-bit code 3, a 32-bit update distance and a 5-bit MouseLeave
        // type. The stream then ends with code 0 and type 31, in place of the byte that was
        // removed.
        for (uint32_t d : distances) put(3, 2), put(d, 32), put(uint32_t(InputType::MouseLeave), 5);
        put(0, 2), put(31, 5);
        // The new bytes are appended at the end, and the bits are packed into them most
        // significant first. One event takes 39 bits plus 7 for the end, 46 in all, so it needs
        // six bytes.
        bytes.resize(bytes.size() + (bits.size() + 7) / 8);
        for (size_t i = 0; i < bits.size(); ++i)
            if (bits[i]) bytes[bytes.size() - (bits.size() + 7) / 8 + i / 8] |= uint8_t(0x80 >> (i % 8));
        return bytes;
    };
    // 0x7FFFFFF0 plus 15 lands exactly on 0x7FFFFFFF, the largest update that is accepted; a
    // second distance of 16 goes past it and is refused.
    ASSERT_TRUE(DecodeDemo(withDistances({0x7FFFFFF0u, 15}), out, back, error)) << error;
    EXPECT_EQ(back.back().update, 0x7FFFFFFF);
    EXPECT_FALSE(DecodeDemo(withDistances({0x7FFFFFF0u, 16}), out, back, error));
    // Two distances of 0x7FFFFFFF add up to more than a signed 32-bit update can hold, and the
    // file is refused.
    EXPECT_FALSE(DecodeDemo(withDistances({0x7FFFFFFFu, 0x7FFFFFFFu}), out, back, error));
    EXPECT_FALSE(DecodeDemo(withDistances({0xFFFFFFFFu}), out, back, error));  // update -1
    EXPECT_EQ(error, "Invalid demo file.");

    std::string dir = ::testing::TempDir();
    DemoPlayer player;
    // A missing file is refused with its path in the error text.
    EXPECT_FALSE(player.Open(dir + "/no_such.dmo", "Fenwater", error));
    EXPECT_EQ(error, "Demo file not found: " + dir + "/no_such.dmo");

    h.product = "OtherGame";
    std::vector<uint8_t> foreign = EncodeDemo(h, events);
    // This file decodes as a demo, but its product name differs, and the error quotes that name.
    std::ofstream(dir + "/foreign.dmo", std::ios::binary)
        .write(reinterpret_cast<const char*>(foreign.data()), long(foreign.size()));
    EXPECT_FALSE(player.Open(dir + "/foreign.dmo", "Fenwater", error));
    EXPECT_EQ(error, "This demo file appears to be for 'OtherGame'.");
}

// Records what reached the application, update by update.
class LoggingApp : public TestApp {
public:
    LoggingApp() : TestApp(0, false) {}
    void HandleInput(const InputEvent& e) override {
        char buf[96];
        // Each log line packs the update count, event type, position, click count, key and
        // character, so any difference in what arrives, or at which update, shows in the
        // comparison.
        std::snprintf(buf, sizeof buf, "%d:%d:%d,%d:%d:%d:%u", UpdateCount(), int(e.type), e.x, e.y,
                      e.clickCount, e.key, e.ch);
        mLog.push_back(buf);
        TestApp::HandleInput(e);
    }
    std::vector<std::string> mLog;
};

TEST(DemoReplayTest, PlaybackHandsTheGameTheSameInputAtTheSameUpdates) {
    std::string file = ::testing::TempDir() + "/replay_test.dmo";
    // Removes any file left at this path so that recording starts fresh.
    std::remove(file.c_str());

    LoggingApp rec;
    AppTestAccess::Record(rec, file);
    rec.Initialise();
    // Input arrives at awkward moments: several between two updates, some mid-run.
    double at[] = {35, 35, 120, 121, 122, 480, 481, 777};
    int i = 0;
    for (double t : at) {
        rec.RunUntil(t);
        InputEvent e;
        // Types cycle through move, down and up by index, and the position grows with the index,
        // so each event is distinct.
        e.type = i % 3 == 0 ? InputType::MouseMove : i % 3 == 1 ? InputType::MouseDown : InputType::MouseUp;
        e.x = 100 + i * 37;
        e.y = 200 + i * 11;
        e.clickCount = e.type == InputType::MouseMove ? 0 : 1;
        rec.mFakeWindow->mPending.push_back(e);
        ++i;
    }
    InputEvent c;
    c.type = InputType::Char;
    c.ch = 'x';
    // A character is queued after the last mouse event, which makes the nine events checked below.
    rec.mFakeWindow->mPending.push_back(c);
    rec.RunUntil(1200);
    int lastUpdate = rec.UpdateCount();
    AppTestAccess::FinishDemo(rec);
    ASSERT_EQ(rec.mLog.size(), 9u);

    LoggingApp play;
    AppTestAccess::Play(play, file);
    play.Initialise();
    // Playback runs longer than the recording did, so its last recorded update is reached.
    play.RunUntil(1400);
    EXPECT_GE(play.UpdateCount(), lastUpdate);
    // The logs must match line for line: the same events, at the same update numbers, in the same
    // order.
    EXPECT_EQ(play.mLog, rec.mLog);
}

TEST(DemoReplayTest, JumpKeysFastForwardWithoutPacing) {
    std::string file = ::testing::TempDir() + "/jump_test.dmo";
    LoggingApp rec;
    AppTestAccess::Record(rec, file);
    rec.Initialise();
    rec.RunUntil(20000);  // 2,000 updates
    AppTestAccess::FinishDemo(rec);

    LoggingApp play;
    AppTestAccess::Play(play, file);
    play.Initialise();
    play.RunUntil(100);
    AppTestAccess::PlaybackKey(play, '9');  // to 5 s before the end
    // At 100 updates a second, five seconds is 500 updates, so the target is the recorded count
    // less 500.
    EXPECT_EQ(AppTestAccess::FastForwardTarget(play), rec.UpdateCount() - 500);
    double before = play.mFakeClock.NowMs();
    // Only 50 ms of clock time is allowed, while replaying about 1,500 updates at pace would take
    // around 15 s; reaching the target therefore shows that the jump runs without pacing.
    play.RunUntil(before + 50);
    EXPECT_GE(play.UpdateCount(), rec.UpdateCount() - 500);
}

} // namespace
} // namespace Fen
