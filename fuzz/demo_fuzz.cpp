// Demo files: decoded; what decodes encodes again to a file that decodes to the same run,
// and the player hands the events out as the loop asks for them.
#include <cstdlib>
#include <vector>

#include "framework/app/Demo.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Compares every field listed here, so that a re-encoded demo can be checked event by event.
bool Same(const Fen::InputEvent& a, const Fen::InputEvent& b) {
    return a.type == b.type && a.x == b.x && a.y == b.y && a.clickCount == b.clickCount &&
           a.wheel == b.wheel && a.key == b.key && a.repeat == b.repeat && a.ch == b.ch;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FenFuzz::Init();
    const std::vector<uint8_t> bytes(data, data + size);
    Fen::DemoHeader header;
    std::vector<Fen::DemoEvent> events;
    std::string error;
    if (!Fen::DecodeDemo(bytes, header, events, error)) {
        // A refused decode must say why; an empty error aborts so the fuzzer reports it.
        if (error.empty()) std::abort();
        return 0;
    }
    Fen::DemoHeader header2;
    std::vector<Fen::DemoEvent> events2;
    // Whatever decoded is encoded and decoded again, and that second decode must succeed.
    if (!Fen::DecodeDemo(Fen::EncodeDemo(header, events), header2, events2, error)) std::abort();
    if (header2.product != header.product || header2.seed != header.seed || header2.markers != header.markers ||
        header2.lastUpdate != header.lastUpdate || header2.windowed != header.windowed ||
        events2.size() != events.size())
        std::abort();
    // Events must match in order, in update number and in content.
    for (size_t i = 0; i < events.size(); ++i)
        if (events2[i].update != events[i].update || !Same(events2[i].event, events[i].event)) std::abort();

    // The player reads from a file, so the original input bytes are written out, not the
    // re-encoded ones.
    FenFuzz::WriteFile("fuzz.dmo", data, size);
    Fen::DemoPlayer player;
    if (player.Open("fuzz.dmo", header.product, error)) {
        // At most 64 calls, with times 0, 97, 194 and so on; the loop stops early once the player
        // is finished.
        for (int update = 0; update < 64 && !player.Finished(); ++update) player.TakeDue(update * 97);
        player.NextMarker(5);
    }
    return 0;
}
