/*
 * Reads the automation variables at start-up. FEN_BOT picks a driver widget and puts it on the
 * screen. FEN_START_LEVEL makes sure a player is loaded and opens that level's shop, after
 * FEN_START_MONEY may have set the player's money. Each failure is logged, and the driver is still
 * returned.
 */
#include "src/app/AutoStart.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/files/ProcessLog.h"
#include "framework/widgets/WidgetManager.h"
#include "src/app/BotDriver.h"
#include "src/app/CampaignDriver.h"
#include "src/app/GameApp.h"
#include "src/progress/Profiles.h"
#include "src/progress/Progress.h"

namespace Fen {

std::unique_ptr<Widget> StartAutomation(GameApp& app) {
    std::unique_ptr<Widget> driver;
    // Only the first character is checked, so any value starting with '1' picks the play bot,
    // while "campaign" must match whole.
    if (const char* bot = std::getenv("FEN_BOT"); bot && *bot == '1')
        driver = std::make_unique<BotDriver>(app);
    else if (bot && std::string(bot) == "campaign")
        driver = std::make_unique<CampaignDriver>(app);
    if (driver) app.GetWidgetManager()->AddChild(driver.get());
    const char* level = std::getenv("FEN_START_LEVEL");
    if (!level || !*level) return driver;
    Profiles& profiles = Profiles::Instance();
    Progress& progress = Progress::Instance();
    // With no current profile, a player is made; with one, the progress is reloaded unless it is
    // already bound to it.
    if (profiles.GetCurrentProfileName().empty()) {
        if (!progress.CreateProfile(L"Tester")) {
            FEN_LOG_ERROR("FEN_START_LEVEL: the player \"Tester\" could not be made");
            return driver;
        }
    } else if (!progress.IsBoundToCurrent()) {
        progress.Reload();
    }
    if (!profiles.IsCurrentProfileLoaded()) {
        FEN_LOG_ERROR("FEN_START_LEVEL: no player to play \"%s\"", level);
        return driver;
    }
    // FEN_START_MONEY: what the player holds in the shop, to try a level with the money the
    // campaign would have paid by then.
    if (const char* money = std::getenv("FEN_START_MONEY"); money && *money) {
        char* end = nullptr;
        const long amount = std::strtol(money, &end, 10);
        // The whole string must parse, so "50k" is refused, and the upper limit keeps the int cast
        // in range.
        if (*end != '\0' || amount < 0 || amount > 100000000)
            FEN_LOG_ERROR("FEN_START_MONEY: \"%s\" is no amount of money; the player keeps what they have", money);
        else
            progress.Player().mMoney = int(amount);
    }
    FEN_LOG_MESSAGE("FEN_START_LEVEL: the shop of \"%s\"", level);
    app.ShowShop(level);
    return driver;
}

} // namespace Fen
