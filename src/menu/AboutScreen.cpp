#include "src/menu/AboutScreen.h"

namespace Fen {

AboutScreen::AboutScreen(bool credits, std::function<void()> onBack)
    : mCredits(credits), mOnBack(std::move(onBack)) {}
AboutScreen::~AboutScreen() = default;

} // namespace Fen
