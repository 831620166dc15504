#pragma once
// Demo files: every input event the application handles, with the update number at
// which it was handled, so that playing the file back replays the run exactly.
//
// Layout: the text "FENDEMO" and a version byte; the product name (one length byte and
// its bytes); the random seed of the run, whether it ran windowed, the number of the last
// update and the number of markers (32-bit little-endian each) and the marker update
// numbers; then a bit stream of events. Each event: the distance to the previous event's
// update (2 bits: 0 same update, 1 the next one, 2 an 8-bit distance follows, 3 a 32-bit
// one), the event type (5 bits), then its data: mouse positions as a 1-bit flag and
// either 6-bit signed distances from the previous position (moves of less than 32
// pixels) or 12-bit absolute coordinates; click counts in 3 bits (signed); keys in 8
// bits (+1 bit for a repeat); characters in 16 bits (a 21-bit code point follows 0xFFFF);
// wheel notches in 8 bits (signed). The stream ends with the type 31.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/InputEvent.h"

namespace Fen {

struct DemoEvent {
    int update = 0;
    InputEvent event;
};

struct DemoHeader {
    std::string product;
    uint32_t seed = 0;
    bool windowed = false;
    int lastUpdate = 0;
    std::vector<int> markers;
};

// Encodes and decodes whole demo files in memory (one entry point each, for tests).
std::vector<uint8_t> EncodeDemo(const DemoHeader& header, const std::vector<DemoEvent>& events);
// False with `error` set to the player's text ("Invalid demo file.") on a broken file.
bool DecodeDemo(const std::vector<uint8_t>& bytes, DemoHeader& header,
                std::vector<DemoEvent>& events, std::string& error);

class DemoRecorder {
public:
    void Start(const std::string& path, const std::string& product, uint32_t seed, bool windowed);
    bool IsRecording() const { return mRecording; }
    void Record(int update, const InputEvent& e);
    void AddMarker(int update) { mHeader.markers.push_back(update); }
    // Writes the file; false when it could not be written.
    bool Finish(int lastUpdate);

private:
    bool mRecording = false;
    std::string mPath;
    DemoHeader mHeader;
    std::vector<DemoEvent> mEvents;
};

class DemoPlayer {
public:
    // Reads the file; on failure `error` holds the text to show.
    bool Open(const std::string& path, const std::string& product, std::string& error);
    const DemoHeader& Header() const { return mHeader; }
    // The events recorded at update numbers up to `update`, each handed out once.
    std::vector<InputEvent> TakeDue(int update);
    bool Finished() const { return mNext >= mEvents.size(); }
    // The update a jump key counts back from: the last update of the recording.
    int ReferenceUpdate() const { return mHeader.lastUpdate; }
    // The first marker after `update`, or -1.
    int NextMarker(int update) const;

private:
    DemoHeader mHeader;
    std::vector<DemoEvent> mEvents;
    size_t mNext = 0;
};

} // namespace Fen
