// What the campaign driver buys in the shop: the level's required pieces first, then the
// wish list within half the money left over what later levels require, never a locked
// piece, nothing the money cannot pay and never more than six pieces; when a required
// piece cannot be had, nothing is bought at all.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "src/app/CampaignDriver.h"
#include "src/progress/Equipment.h"
#include "src/shop/ShopOffer.h"

namespace {

using namespace Fen;

// Every piece at `price` unless the case says otherwise.
ShopOffer Offer(int price, std::vector<std::pair<int, int>> prices, std::set<int> locked, std::set<int> needed) {
    ShopOffer offer;
    offer.mPrices.fill(price);
    for (auto [n, p] : prices) offer.mPrices[size_t(n - 1)] = p;
    for (int n : locked) offer.mLocked[size_t(n - 1)] = true;
    offer.mNeeded = std::move(needed);
    return offer;
}

TEST(CampaignShoppingTest, BuysWhatTheLevelNeedsThenWhatTheMoneyAllows) {
    struct Case {
        const char* what;
        ShopOffer offer;
        int money, reserve;
        std::vector<int> plan;
    };
    const Case cases[] = {
        {"no money: nothing", Offer(1000, {}, {}, {}), 0, 0, {}},
        {"the wish list in its order, each within half the spare money",
         Offer(2000, {{EcoClock, 2500}, {TitanClaw, 3000}}, {}, {}), 20000, 10000,
         {EcoClock, IntelliClaw}},  // 5000 for the clock, then 3750 for the claw, then 2750
        {"a required piece first, even when it leaves nothing spare",
         Offer(2000, {{EcoFilter, 5000}}, {}, {EcoFilter}), 6000, 0, {EcoFilter}},
        {"a required piece the money cannot pay: nothing else either",
         Offer(2000, {{EcoFilter, 5000}}, {}, {EcoFilter}), 4000, 0, {}},
        {"a required piece that is locked: nothing else either", Offer(1000, {}, {SonarArm}, {SonarArm}),
         100000, 0, {}},
        {"what later levels require is kept", Offer(1000, {}, {}, {}), 5000, 5000, {}},
        {"no locked piece is wished", Offer(1000, {}, {EcoClock}, {}), 100000, 0, {IntelliClaw, TitanClaw}},
        {"a wished piece that is required is bought once", Offer(1000, {}, {}, {EcoClock}), 100000, 0,
         {EcoClock, IntelliClaw, TitanClaw}},
        {"at most six pieces", Offer(10, {}, {}, {1, 2, 3, 4, 8, 9}), 100000, 0, {1, 2, 3, 4, 8, 9}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CampaignDriver::PlanPurchases(c.offer, c.money, c.reserve), c.plan) << c.what;
}

} // namespace
