#pragma once
// The screen shown while a board loads on the loading thread: the loading layout with a
// line of segments that grows with the progress. It stays at least 2 s, and 0.5 s after
// loading finished (fading out), then hands over to the loaded board.
#include <cstdint>

#include "framework/widgets/Widget.h"

namespace Fen {

class LayerLayout;
class LayoutLayer;

class LoadingScreen : public Widget {
public:
    explicit LoadingScreen(LayerLayout* layout);

    void UpdateSelf() override;
    void DrawSelf(Graphics& g) override;
    // Loading finished: the fade-out starts now.
    void LoadingCompleted();
    // Segments shown for the progress p (0..1): floor(p x 40).
    static int SegmentCount(double progress);

    static constexpr int kSegments = 40;
    static constexpr double kMinShowSeconds = 2.0;
    static constexpr double kFadeSeconds = 0.5;

private:
    double SecondsSince(int64_t stamp) const;
    LayerLayout* mLayout;  // shared, not owned
    LayoutLayer* mSegment = nullptr;
    LayoutLayer* mLine = nullptr;
    int64_t mCreated = 0;
    int64_t mCompleted = 0;
    bool mIsCompleted = false;
    // What the next draw shows, taken at each update: the loading thread's progress and the
    // fade. A draw in parts then shows the same as a draw of the whole screen.
    double mShownProgress = 0;
    double mShownFade = 0;
    bool mHandedOver = false;
};

} // namespace Fen
