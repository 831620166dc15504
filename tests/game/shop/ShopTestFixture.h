#pragma once
// The shop on a scratch program folder: a generated shop layout (ten slots of buy button,
// price place, lock and bought pictures), the needed-equipment note and the tip page, the
// shop's data files written per test, and an application that notes where play and back
// lead instead of building those screens.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "src/progress/Equipment.h"
#include "src/progress/Progress.h"
#include "src/shop/ShopScreen.h"
#include "src/ui/LayerLayout.h"
#include "tests/support/MainMenuTestFixture.h"

namespace FenTest {

// The game application, with the level and the map only noted.
class ShopTestApp : public Fen::GameApp {
public:
    void ShowLevel(const std::string& level, const Fen::Equipment& equipment) override {
        mLevels.emplace_back(level, equipment);
    }
    void ShowMap() override { ++mMaps; }

    std::vector<std::pair<std::string, Fen::Equipment>> mLevels;
    int mMaps = 0;
};

class ShopTest : public MenuScreenTest {
protected:
    // Slot n: buy button at (60 n, 100), price place at (60 n, 130), lock at (60 n, 160),
    // bought picture at (60 n, 190).
    static int SlotX(int n) { return 60 * n; }

    void SetUp() override {
        MenuScreenTest::SetUp();
        std::vector<TestLayer> shop = {{"background", 0, 0, 64, 48}, {"money_point", 10, 300, 80, 20}};
        for (const char* button : {"buttons/play/play", "buttons/back/back"}) {
            auto pair = ButtonLayers(button, button[8] == 'p' ? 10 : 100, 400);
            shop.insert(shop.end(), pair.begin(), pair.end());
        }
        for (int n = 1; n <= Fen::kEquipmentCount; ++n) {
            const std::string nn = (n < 10 ? "0" : "") + std::to_string(n);
            shop.push_back({"buttons/buy_" + std::to_string(n) + "/buy_in", SlotX(n), 100, 40, 20});
            shop.push_back({"buttons/buy_" + std::to_string(n) + "/buy_ac", SlotX(n), 100, 40, 20});
            shop.push_back({"Price_point_" + std::to_string(n), SlotX(n), 130, 40, 20});
            shop.push_back({"lock/lock_" + nn, SlotX(n), 160, 40, 20});
            shop.push_back({"lock/eq_" + nn, SlotX(n), 190, 40, 20});
        }
        WriteTestLayout(Gui("Shop"), shop);

        std::vector<TestLayer> note = {{"back", 312, 284, 400, 200},
                                       {"buttons/ok/ok_in", 492, 444, 40, 20},
                                       {"buttons/ok/ok_ac", 492, 444, 40, 20}};
        for (int n = 1; n <= Fen::kEquipmentCount; ++n) note.push_back({std::to_string(n), 320, 330, 50, 40});
        WriteTestLayout(Gui("needed_bonuses"), note);

        WriteTestLayout(Gui("tutorial"), {{"back", 171, 208, 300, 200},
                                          {"text_shop", 249, 323, 100, 20},
                                          {"buttons/ok/ok_in", 430, 374, 40, 20},
                                          {"buttons/ok/ok_ac", 430, 374, 40, 20}});
        fs::create_directories(mBin / "data" / "properties");
    }

    void WriteData(const std::string& file, const std::string& text) {
        WriteBytes((mBin / "data" / "properties" / file).string(), text);
    }

    // The player Anna with `money`; `tipSeen`: the shop's tip was read on an earlier visit.
    void Start(int money, bool tipSeen = true) {
        WriteBytes((mUser / "profiles" / "profile0.prf").string(), ProfileText(L"Anna"));
        WriteBytes((mUser / "settings.ini").string(),
                   "\xFF\xFE" + Fen::EncodeUtf16LE(L"[Main]\r\nProfile=\"Anna\"\r\n"));
        Fen::Profiles::SetFolders(mUser.string(), (mUser / "profiles").string() + "/");
        auto app = std::make_unique<ShopTestApp>();
        mShopApp = app.get();
        mApp = std::move(app);
        Fen::Profiles& profiles = Fen::Profiles::Instance();
        ASSERT_TRUE(profiles.LoadCurrentProfile());
        if (tipSeen) profiles.SetProfileValue("Tutorials", "Shop", "1");
        Fen::Progress::Instance().Reload();
        Player().mMoney = money;
    }

    // The shop as the map's mail opens it.
    Fen::ShopScreen* Open(const std::string& level) {
        mApp->ShowShop(level);
        return Shop();
    }
    // A shop with everything free and always for sale.
    Fen::ShopScreen* OpenAllEnabled(const std::string& level) {
        auto* shop = new Fen::ShopScreen(level);
        shop->mAllEnabled = true;
        mApp->ShowBoard(shop);
        return Shop();
    }
    Fen::ShopScreen* Shop() const { return dynamic_cast<Fen::ShopScreen*>(mApp->CurrentBoard()); }
    static Fen::PlayerInfo& Player() { return Fen::Progress::Instance().Player(); }

    // The numbers of the pieces whose buy button can be pressed now.
    static std::vector<int> ForSale(const Fen::ShopScreen& shop) {
        std::vector<int> open;
        for (int n = 1; n <= Fen::kEquipmentCount; ++n) {
            Fen::TGameButton* b = shop.GetButton(Fen::ShopScreen::BuyId(n));
            if (b && !b->IsDisabled()) open.push_back(n);
        }
        return open;
    }
    static bool Shows(const Fen::ShopScreen& shop, const std::string& layer) {
        const Fen::LayoutLayer* l = const_cast<Fen::ShopScreen&>(shop).GetLayout()->FindLayer(layer);
        return l && l->mVisible;
    }

    ShopTestApp* mShopApp = nullptr;
};

} // namespace FenTest
