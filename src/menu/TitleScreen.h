#pragma once
// The first screen: the logos named by [Game] LogoList of game.ini, each fading in and
// out within 4 seconds over black, with "Skip" at the bottom. Any key or mouse button,
// or the end of the last logo, moves on.
#include <memory>
#include <vector>

#include "src/ui/BaseBoard.h"
#include "src/util/FloatTransformer.h"

namespace Fen {

class MemoryImage;

class TitleScreen : public BaseBoard {
public:
    TitleScreen();
    ~TitleScreen() override;

    void ResLoaded() override;
    void UpdateSelf() override;
    void DrawSelf(Graphics& g) override;
    void OnKeyPress(int key) override;
    void OnMousePress(int x, int y, int button, int clickCount) override;

    size_t LogoCount() const { return mLogos.size(); }
    static constexpr float kSecondsPerLogo = 4.0f;

private:
    void Continue();
    std::vector<std::unique_ptr<MemoryImage>> mLogos;
    std::unique_ptr<FloatTrLine> mFade;
    bool mDone = false;
};

} // namespace Fen
