/*
 * Sets the wallet through admin calls, asks for something the player cannot pay for, and follows
 * the popup that opens to its end. Depending on what is lacking, that end is a purchase with gems,
 * the store, or a plain list of missing items. The recorded requests and the popup stack then show
 * whether anything was bought and what was left open.
 */
#include <gmock/gmock.h>

#include "game/balancing/settings/BalancingSettings.h"
#include "game/hud/helpers/CostUtils.h"
#include "game/model/PlayerScreensTest.h"
#include "game/rewards/MissingItemsPopup.h"
#include "game/rewards/PurchaseMissingCurrencyPopup.h"

namespace {

class Shortfall : public PlayerScreensTest {
protected:
    /// Only on the client.
    static void SetCoinsPerGem(int coins) {
        // The whole baked message is loaded with one value changed, so the other settings come
        // from the same data as before.
        Json settings = BakedBalancing::Messages()["balancing_settings"];
        settings["sc_per_pc"] = coins;
        BalancingSettings::Instance().CurrentVersion().Load(settings);
    }
};

TEST_F(Shortfall, MissingCoinsCostWholeGemsAndTopTheWalletUp) {
    SetCoinsPerGem(100);
    // The cost is rounded up to whole gems: at 100 coins per gem, 250 missing coins are 2.5 gems
    // and cost 3, while 200 cost exactly 2.
    for (const auto& [missing, gems] : std::vector<std::pair<int, int>>{{250, 3}, {200, 2}, {1, 1}}) {
        EXPECT_EQ(PurchaseMissingCurrencyPopup::CalculatePCCost(CurrencyType::Soft, missing), gems) << missing;
    }
    // The price setting is the result as it stands: it is not multiplied by the 3 that are
    // missing.
    EXPECT_EQ(PurchaseMissingCurrencyPopup::CalculatePCCost(CurrencyType::BreedingCurrency, 3),
              BalancingSettings::Current().CostSettings.BreedingCurrencyPrice);

    Play(R"(admin POST debug_wallet {"Soft":300,"Premium":50})");
    Play("wait 0.3");
    // The wallet holds 300 of the 550 coins, so 250 are missing, which cost 3 of the player's 50
    // gems.
    EXPECT_TRUE(Utils::LaunchPopupIfCantAffordCosts({}, 550, 0));
    Play(
        "wait-view PurchaseMissingCurrencyPopup\nwait 0.5\nexpect \"250\"\nexpect \"3\"\nshot shortfall.png\ntap "
        "Buy\nwait 1.5");
    const auto sent = m_gameServer.Requests("/buy_missing_costs");
    ASSERT_EQ(sent.size(), 1u);
    // The request carries the full cost of 550, not the 250 that are lacking.
    EXPECT_EQ(Json::Parse(sent[0].body)["sc"], 550);
    EXPECT_EQ(FlowManager::Instance()->CurrentViewName(), "SanctuaryScreen");
}

TEST_F(Shortfall, TooFewGemsCloseThePopupsAndOpenTheStore) {
    SetCoinsPerGem(100);
    // The same 250 missing coins cost 3 gems, but the wallet holds only 1, so Buy cannot go
    // through.
    Play(R"(admin POST debug_wallet {"Soft":300,"Premium":1})");
    Play("wait 0.3\ntrigger GoToSettings\nwait-view SettingsPopup");
    EXPECT_TRUE(Utils::LaunchPopupIfCantAffordCosts({}, 550, 0));
    Play("wait-view PurchaseMissingCurrencyPopup\nwait 0.5\ntap Buy\nwait-view StorePopup");
    // The settings were open before the shortfall. A stack of one means that they and the purchase
    // popup were both closed and only the store is left.
    EXPECT_THAT(FlowManager::Instance()->PopupStack().size(), 1u);
    EXPECT_TRUE(m_gameServer.Requests("/buy_missing_costs").empty());
}

TEST_F(Shortfall, TheGemShortfallLeadsToTheStoreOnce) {
    Play(R"(admin POST debug_wallet {"Premium":1})");
    // The store is already open before the shortfall, so going to it again must not stack a second
    // one.
    Play("wait 0.3\ntap Store\nwait-view StorePopup");
    EXPECT_TRUE(Utils::LaunchPopupIfCantAffordCosts({}, 0, 30));
    // The title names the currency, in the language shown, and the row shows the gems that are lacking.
    Play(
        "wait-view NotEnoughCurrencyPopup\nwait 0.5\nexpect \"Not enough Gems\"\nexpect \"30\"\nshot "
        "gem-shortfall.png");
    Play(
        "language french\nwait 0.3\nexpect \"Gemmes insuffisantes\"\nlanguage arabic\nwait 0.3\nshot "
        "gem-shortfall-arabic.png\nlanguage english\nwait 0.3");
    Play("tap GoToStore\nwait-view StorePopup\nwait 0.3");
    EXPECT_EQ(FlowManager::Instance()->PopupStack().size(), 1u);
}

TEST_F(Shortfall, TheCatTreatIsBoughtOnceForItsGemsAndShown) {
    Play(R"(admin POST debug_wallet {"Premium":50,"CatXP":0})");
    Play(
        "wait 0.3\ntrigger CatXPUpsell\nwait-view CatXPUpsellPopup\nwait 0.5\nexpect \"20\"\nshot cat-treat.png\ntap "
        "Buy\nwait-view RewardPopup");
    Play("wait 0.5\nexpect \"400\"\ntap Collect\nwait 3\nwait-view SanctuaryScreen");
    // The treat costs 20 gems, 50 - 20 = 30, and its 400 experience is added to a balance of 0.
    EXPECT_EQ(Balance(CurrencyType::Premium), 30);
    EXPECT_EQ(Balance(CurrencyType::CatXP), 400);
    EXPECT_EQ(m_gameServer.Requests("/upsells/cat_xp").size(), 1u);
}

TEST_F(Shortfall, MissingItemsShowAsManyViewsAsItemsWithTheirAmounts) {
    const auto shown = [](std::string_view view) {
        return FlowManager::Instance()->GetUIPopup("MissingItemsPopup")->Object().FindAll(view).at(0)->IsActiveSelf();
    };
    Play("wait 0.3");
    // Each pair is an item id and its missing amount. Two pairs fill the first two of the four
    // views and the others are hidden; 1200 is shown with a thousands separator.
    FlowManager::Instance()->Trigger("MissingItems", std::make_shared<MissingItemsPopup::MissingItemsParams>(
                                                         std::vector<std::pair<int, int>>{{10011, 3}, {10012, 1200}}));
    Play("wait-view MissingItemsPopup\nwait 0.5\nexpect \"×3\"\nexpect \"×1,200\"\nshot missing-items.png");
    EXPECT_TRUE(shown("Items/Item1"));
    EXPECT_TRUE(shown("Items/Item2"));
    EXPECT_FALSE(shown("Items/Item3"));
    EXPECT_FALSE(shown("Items/Item4"));

    // More items than views: the views that there are show the first ones.
    Play("tap Close\nwait-view SanctuaryScreen");
    FlowManager::Instance()->Trigger(
        "MissingItems", std::make_shared<MissingItemsPopup::MissingItemsParams>(std::vector<std::pair<int, int>>{
                            {10011, 1}, {10012, 2}, {10011, 3}, {10012, 4}, {10011, 5}}));
    // Pairs with the same id are not merged, so this list needs five views. The fourth pair, ×4,
    // still fits, while ×5 is left out and logged.
    Play("wait-view MissingItemsPopup\nwait 0.5\nexpect \"×4\"\nexpect-not \"×5\"");
    EXPECT_TRUE(shown("Items/Item4"));
    EXPECT_EQ(Logged("MissingItemsPopup doesn't have enough item UI slots to show required missing items. Required: 5"),
              1);
    Play("language arabic\nwait 0.5\nshot missing-items-arabic.png");
}

}  // namespace
