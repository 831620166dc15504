#pragma once
// Start-up automation read from the environment, for tests and level design:
// FEN_START_LEVEL=LevelNN opens that level's shop straight after start-up (a player
// "Tester" is made first when there is none); FEN_BOT=1 lets the game play itself;
// FEN_BOT=campaign plays the whole campaign from the title on.
#include <memory>

namespace Fen {

class GameApp;
class Widget;

// Returns the bot's widget (already on the screen) for the game to keep, or null.
std::unique_ptr<Widget> StartAutomation(GameApp& app);

} // namespace Fen
