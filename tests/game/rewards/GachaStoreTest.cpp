/*
 * Drives the store popup as a player would, with scripted taps, waits and text checks, and then
 * reads the live sections, cards and stages to confirm what the script cannot see. Tests set the
 * scene in three ways: admin requests change the player on the server, replaced balancing tables
 * change the client, and messages given to the dispatcher arrive as if the server had sent them.
 * Most scripts depend on the view that the step before left open, so the order of the Play calls
 * matters. Helpers open the store at a section and pick out the cards in use from the pools that
 * hold them.
 */
#include <gmock/gmock.h>

#include "engine/animation/ClipPlayer.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/controls/ScrollView.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/render/Texture.h"
#include "game/app/GameContext.h"
#include "game/balancing/content/UserLevelTable.h"
#include "game/balancing/economy/CostTables.h"
#include "game/balancing/economy/FurnitureTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/balancing/settings/BalancingSettings.h"
#include "game/breeding/cats/views/CatInfoViews.h"
#include "game/gameserver/MessageDispatcher.h"
#include "game/hud/badges/NewGeneBadge.h"
#include "game/hud/helpers/Utils.h"
#include "game/model/PlayerScreensTest.h"
#include "game/model/ServerTime.h"
#include "game/model/VOSKUser.h"
#include "game/model/cats/CatData.h"
#include "game/model/items/Obtainability.h"
#include "game/rewards/gacha/GachaChancesPopup.h"
#include "game/rewards/gacha/GachaManager.h"
#include "game/rewards/slots/CatSlotSection.h"
#include "game/rewards/slots/FOMOSlotSections.h"
#include "game/rewards/slots/FurnitureSlotSection.h"
#include "game/rewards/store/StorePopup.h"
#include "game/rewards/store/StorePopupGachaTabUI.h"
#include "game/sanctuary/views3d/UI3DImage.h"
#include "lib/text/localisation/LocalisationManager.h"

namespace {

// The same ids are written out as text in the inventory and table JSON below, so a change here has
// to be made there too.
constexpr int OnePullToken = 4011, TenPullToken = 4012;

// Shared steps for the store tests. The helpers that open the store start from the sanctuary
// screen, where the Store button is, so a test that opens it twice has to go back first.
class GachaStore : public PlayerScreensTest {
protected:
    /// Only on the client, and until it restarts.
    static void SetTables(const std::vector<std::pair<std::string, std::string>>& tables) {
        // Each call starts from the baked tables. A named table is replaced whole, not merged, so
        // rows that a test still needs must be in its own JSON.
        Json data = BakedBalancing::Messages()["balancing_data"];
        for (const auto& [name, rows] : tables) data[name] = Json::Parse(rows);
        ASSERT_TRUE(BalancingManager::Instance()->LoadBalancingData(data));
    }

    /// The party token pays for ten pulls of the furniture machine here, beside the token that pays for one.
    static void AddTenPullToken() {
        // The dashes join one machine id for each pull: ten times furniture makes one 4012 worth
        // ten pulls, while 4011 names it once.
        SetTable("gacha_token", R"([{"item_id": 4011, "gacha_defs": "furniture"},
            {"item_id": 4012, "gacha_defs": "furniture-furniture-furniture-furniture-furniture-furniture-furniture-furniture-furniture-furniture"}])");
    }

    // Opens the store at its gacha tab and gives the section found by its type, or null. It uses
    // EXPECT because the ASSERT macros return without a value and so cannot stand in a function
    // that returns one.
    Handle<StorePopupGachaTabUI> OpenGacha() {
        Play("tap Store\nwait-view StorePopup\nwait 0.3\ntap Tabs/Gacha\nwait 1.2");
        const auto store = GameContext::Instance()->StorePopup;
        EXPECT_EQ(store->CurrentTab(), StoreTabs::Gacha);
        for (const auto& section : store->Sections()) {
            if (const auto gacha = section.As<StorePopupGachaTabUI>()) return gacha;
        }
        return nullptr;
    }

    /// Raises the player to `level`, past its popup, and opens the store at `tab`, whose section it gives.
    template <class Section>
    Handle<Section> OpenAtLevel(int level, StoreTabs tab, std::string_view toggle) {
        // The level must be above the player's present one, since the script waits for the
        // level-up popup. Only this first piece goes through fmt, hence its doubled braces; the
        // rest is appended as it is.
        Play(fmt::format(R"(admin POST debug_user_xp {{"level":{0},"xp":0}})", level) +
             "\nwait-view ProgLevelUpPopup\ntap Continue\nwait-view SanctuaryScreen");
        // The toggle's object name is passed apart from the tab because the two can differ: the
        // IVI tab's toggle is called Videos.
        Play(fmt::format("tap Store\nwait-view StorePopup\nwait 0.6\ntap Tabs/{0}\nwait 1.5", toggle));
        for (const auto& section : GameContext::Instance()->StorePopup->Sections()) {
            if (section->Tab() == tab) return section.As<Section>();
        }
        return nullptr;
    }

    // Gives the active cards in the section's own order, so tests can address them by position:
    // for the furniture machine the single pull is 0 and the ten-pull is 1.
    static std::vector<Handle<StoreGachaUI>> ShownCards(const StorePopupGachaTabUI& section) {
        std::vector<Handle<StoreGachaUI>> shown;
        for (const auto& card : section.Cards()) {
            if (card->Object().IsActiveSelf()) shown.push_back(card);
        }
        return shown;
    }
};

// Compares which sections draw before and after a jump from the first tab to the cats. Equal
// widths show that a section which stops drawing still takes up its room, so the page does not
// shift under the player.
TEST_F(GachaStore, OnlyTheSectionsInSightDrawAndTheOthersKeepTheirPlace) {
    Play("tap Store\nwait-view StorePopup\nwait 1");
    const auto store = GameContext::Instance()->StorePopup;
    const auto drawn = [&] {
        std::vector<StoreTabs> tabs;
        for (const auto& section : store->Sections()) {
            const auto* canvas = section->Object().Peek<Canvas>();
            EXPECT_NE(canvas, nullptr) << "each section has a canvas of its own";
            // A section may stop drawing through its canvas while its object stays active, so both
            // are looked at. The null check keeps a missing canvas a plain failure instead of a
            // crash.
            if (canvas && canvas->IsEnabled() && section->Object().IsActiveInHierarchy())
                tabs.push_back(section->Tab());
        }
        return tabs;
    };
    // Sizes are read in section order, so the two lists can be compared entry by entry.
    const auto widths = [&] {
        std::vector<float> sizes;
        for (const auto& section : store->Sections()) sizes.push_back(RectTransform::Of(*section).Size().x);
        return sizes;
    };
    EXPECT_THAT(drawn(), testing::Contains(StoreTabs::IVI));
    EXPECT_THAT(drawn(), testing::Not(testing::Contains(StoreTabs::Cats)));
    const auto before = widths();
    Play("tap Tabs/Cats\nwait 1.5");
    EXPECT_THAT(drawn(), testing::Contains(StoreTabs::Cats));
    EXPECT_THAT(drawn(), testing::Not(testing::Contains(StoreTabs::IVI)));
    // The comparison is exact: even a small change of width would move the sections that come
    // after it.
    EXPECT_EQ(widths(), before);
    Play("tap Tabs/Videos\nwait 1.5\nexpect \"Watch a video\"");
}

// Walks the store in Arabic, by toggles and then by dragging, and works out the expected highlight
// from screen rectangles rather than from the store's own state. Level 10 is reached first so that
// all four sections are there.
TEST_F(GachaStore, ReadFromTheRightThePageRunsLeftwardsAndTheHighlightFollowsTheRightEdge) {
    Play(R"(admin POST debug_user_xp {"level":10,"xp":0})"
         "\nwait-view ProgLevelUpPopup\ntap Continue\nwait-view SanctuaryScreen");
    Play("language arabic\ntap Store\nwait-view StorePopup\nwait 0.6");
    const auto store = GameContext::Instance()->StorePopup;
    const auto& sections = store->Sections();
    ASSERT_EQ(sections.size(), 4u);
    const auto screenRect = [](const Component& c) { return RectTransform::Of(c).ScreenRect(); };
    const Rect viewport = screenRect(*store->GetComponentInChildren<ScrollView>());
    // The section whose anchor, past its right end, has reached the viewport's right edge, the last that has.
    const auto atTheRightEdge = [&] {
        StoreTabs reached = StoreTabs::None;
        for (const auto& section : sections) {
            // Sections run leftwards, so the first whose anchor falls short of the edge ends the
            // search, as the later ones lie further left. The 4 leaves room for a section resting
            // a few pixels short.
            if (screenRect(*section->QuickJumpPosition()).Max().x < viewport.Max().x - 4) break;
            reached = section->Tab();
        }
        return reached;
    };

    // It starts at its right end, with the first section, whose toggle is on the right too.
    EXPECT_EQ(store->CurrentTab(), StoreTabs::IVI);
    // The page's padding, on the screen.
    const float margin = viewport.Max().x - screenRect(*sections[0]).Max().x;
    // Zero would mean that the page has no padding, and a large value that it did not start at its
    // right end. The margin is used again below for where a jump should stop.
    EXPECT_GT(margin, 0);
    EXPECT_LT(margin, 30);
    for (size_t i = 1; i < sections.size(); ++i) {
        // Each section must end to the left of where the one before it begins, so this checks the
        // order and also that no two overlap.
        EXPECT_LT(screenRect(*sections[i]).Max().x, screenRect(*sections[i - 1]).Min().x);
        EXPECT_LT(screenRect(*store->GetToggle(sections[i]->Tab())).Max().x,
                  screenRect(*store->GetToggle(sections[i - 1]->Tab())).Min().x);
    }
    // A toggle brings its section to the right edge, where reading starts; the last one may only reach into view.
    for (const auto& [toggle, tab] : std::vector<std::pair<std::string, StoreTabs>>{
             {"Furniture", StoreTabs::Furniture}, {"Gacha", StoreTabs::Gacha}, {"Cats", StoreTabs::Cats}}) {
        Play(fmt::format("tap Tabs/{0}\nwait 1.5", toggle));
        EXPECT_EQ(store->CurrentTab(), tab) << toggle;
        // The find gives an iterator to a handle, hence the two stars: the first reaches the
        // handle, the second the section itself.
        const Rect section = screenRect(**std::ranges::find(sections, tab, &StorePopupTabUI::Tab));
        if (tab == StoreTabs::Cats) {
            // The cats come last, and the page may run out before their right end reaches the
            // margin. It is enough that their left end is in view.
            EXPECT_GE(section.Min().x, viewport.Min().x);
        } else {
            EXPECT_NEAR(section.Max().x, viewport.Max().x - margin, 1) << toggle;
        }
    }
    // By hand, back towards the start: the highlight is the section at the right edge.
    for (int i = 0; i < 3; ++i) {
        // Dragging 250 to the left pulls the content along and uncovers what lies to its right,
        // which in this direction is the start of the page.
        Play("drag 400,300 150,300\nwait 1");
        EXPECT_EQ(store->CurrentTab(), atTheRightEdge()) << "drag " << i;
    }
    // Guards the loop above: had the drags not moved the page, the highlight would still be on the
    // cats, where the last toggle left it.
    EXPECT_NE(store->CurrentTab(), StoreTabs::Cats);

    // Turned back to English, the section in view stays, now at the left edge.
    const StoreTabs shown = store->CurrentTab();
    Play("language english\nwait 0.5");
    EXPECT_EQ(store->CurrentTab(), shown);
    const Rect section = screenRect(**std::ranges::find(sections, shown, &StorePopupTabUI::Tab));
    // The same margin now applies on the other side, since the page has been mirrored and reading
    // starts at the left.
    EXPECT_NEAR(section.Min().x, viewport.Min().x + margin, 1);
}

// Runs several inventories through one session and checks both furniture cards for each. A card
// counts as a ticket pull when some token kind covers its number of pulls exactly: a 4012 cannot
// pay for a single pull, nor can five 4011 pay part of ten.
TEST_F(GachaStore, TokensPayOnlyForTheCardsThatTheyCoverExactly) {
    // What an inventory should give: the number of presses that tokens cover on each card, whether
    // the ten-pull takes tokens at all, and the cost of its next press. Zero single presses means
    // that the card asks for gems.
    struct Case {
        std::string inventory;
        int onePullPresses, tenPullPresses;
        bool tenPullWithTokens;
        CostList tenPullCost;
    };
    const int price = BalancingSettings::Current().CostSettings.FurnitureGachaPrice;
    AddTenPullToken();
    // Twelve 4011 make 12 single presses and 12 / 10 = 1 ten-pull, with 2 left over. Adding one
    // 4012 makes 1 + 1 = 2 ten-pulls, and the 4012 is the cost shown first.
    for (const auto& [inventory, onePull, tenPull, tenWithTokens, tenCost] : std::vector<Case>{
             {R"({"4011": 12})", 12, 1, true, {CostContainerData::OfItem(OnePullToken, 10)}},
             {R"({"4011": 5})", 5, 0, false, {}},
             {R"({"4011": 12, "4012": 1})", 12, 2, true, {CostContainerData::OfItem(TenPullToken, 1)}},
             {R"({"4011": 3, "4012": 1})", 3, 1, true, {CostContainerData::OfItem(TenPullToken, 1)}},
             // Holding only a ten-pull token, the one-pull card is paid with gems.
             {R"({"4012": 1})", 0, 1, true, {CostContainerData::OfItem(TenPullToken, 1)}},
         }) {
        // Both counts are zeroed first because the cases share one player: the fourth inventory's
        // 4012 would otherwise still be held if a later case left it out.
        Play(fmt::format(R"(admin POST debug_inventory {{"items":{{"4011":0,"4012":0}}}})"
                         "\nadmin POST debug_inventory {{\"items\":{}}}\nwait 0.3",
                         inventory));
        const auto section = OpenGacha();
        ASSERT_TRUE(section);
        const auto cards = ShownCards(*section);
        ASSERT_EQ(cards.size(), 2u) << inventory;
        EXPECT_EQ(cards[0]->IsTicketPull(), onePull > 0) << inventory;
        // The count is checked only where tokens pay; a card paid with gems has no token presses
        // to tell.
        if (onePull > 0) EXPECT_EQ(cards[0]->GetTokenPullCount(), onePull) << inventory;
        EXPECT_EQ(cards[1]->IsTicketPull(), tenWithTokens) << inventory;
        if (tenWithTokens) {
            EXPECT_EQ(cards[1]->GetTokenPullCount(), tenPull) << inventory;
            EXPECT_EQ(cards[1]->GetTokenCosts(), tenCost) << inventory;
        } else {
            // Without tokens the card shows the gem price of all ten pulls, ten times the single
            // price from the settings.
            Play(fmt::format("expect \"{}\"", 10 * price));
        }
        // The next case taps Store again, which needs the sanctuary screen in front.
        Play("back\nwait-view SanctuaryScreen");
    }
}

// Switches language with the store open and again with it closed, and looks for texts built here
// with the same calls in the language of the moment. Each old text is kept from before the switch,
// so that its absence can be checked as well.
TEST_F(GachaStore, FreeTurnBadgesAndTheSlotsCountdownFollowTheLanguage) {
    const auto freeTurns = [] {
        return LocalisationManager::Instance()->TranslateWithParameter("market.free_count", {12});
    };
    // Twelve single-pull tokens are what the 12 in the free-turn text counts.
    Play(R"(admin POST debug_inventory {"items":{"4011":12}})");
    Play("tap Store\nwait-view StorePopup\nwait 0.6\ntap Tabs/Furniture\nwait 1.5");
    const auto& expiry = GameContext::Instance()->FOMOManager->UserFOMOState()->VisualExpireTime();
    ASSERT_TRUE(expiry);
    const auto countdown = [&] {
        // Worked out at each call, since both the time left and the language change between the
        // checks.
        return Utils::GetTimeString(static_cast<double>(expiry->GetTimeRemaining()), true, false);
    };
    const std::string english = countdown();
    Play("language arabic");
    // If both languages wrote the time alike, the check that the English text is gone could not
    // tell anything.
    EXPECT_NE(countdown(), english);
    Play(fmt::format("expect-not \"{0}\"\nexpect \"{1}\"", english, countdown()));

    // The machines' cards say it in the language of the moment, and so does the HUD's Store button.
    Play(fmt::format("tap Tabs/Gacha\nwait 1.2\nexpect \"{0}\"", freeTurns()));
    const std::string arabic = freeTurns();
    Play("language french");
    Play(fmt::format("expect \"{0}\"\nexpect-not \"{1}\"", freeTurns(), arabic));
    Play("back\nwait-view SanctuaryScreen\nwait 0.5");
    // Taken before the script below switches to English, as afterwards the same call would give
    // the English text.
    const std::string french = freeTurns();
    Play(fmt::format("expect \"{0}\"\nlanguage english", french));
    Play(fmt::format("expect-not \"{0}\"\nexpect \"12 free\"", french));
}

// Gives the party machine a token row and checks the card that it adds as the third. The card is
// shown, but it neither counts as a token pull nor can be bought.
TEST_F(GachaStore, ATokenOnlyMachineWithTooFewTokensOffersADisabledCard) {
    // This replaces the whole token table, so in this test 4011 has no row and pays for nothing.
    SetTable("gacha_token", R"([{"item_id": 4012, "gacha_defs": "birthday_party-birthday_party"}])");
    Play(R"(admin PATCH debug_inventory {"items":{"4012":1}})");
    const auto section = OpenGacha();
    const auto cards = ShownCards(*section);
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_FALSE(cards[2]->IsTicketPull());
    EXPECT_FALSE(cards[2]->IsPurchasable());
}

// Uses a tiny machine whose chances can be worked out by hand, first directly, then through the
// popup, and last with a list from the server in place of the computed one.
TEST_F(GachaStore, ChancesAreWorkedOutFromTheBucketsAndGroupedByChance) {
    // The empty bucket has no contents and must not count: a gets 90 / 100, not 90 / 150. Each
    // bucket's share is split evenly among its contents, so those of a get 0.45 each and those of
    // b 0.05 each.
    SetTables({{"gacha_def", R"([{"id": "test", "step_index": 0, "gacha_step": "test"}])"},
               {"gacha_step", R"([{"id": "test", "num_pulls": 1}])"},
               {"gacha_bucket", R"([{"id": "a", "gacha_step_id": "test", "weight": 90},
                                    {"id": "b", "gacha_step_id": "test", "weight": 10},
                                    {"id": "empty", "gacha_step_id": "test", "weight": 50}])"},
               {"gacha_bucket_content", R"([
        {"bucket_id": "a", "bucket_num": 0, "min_quantity": 1, "max_quantity": 1, "item_id": 20011, "cat_custom_id": ""},
        {"bucket_id": "a", "bucket_num": 1, "min_quantity": 1, "max_quantity": 3, "item_id": 20012, "cat_custom_id": ""},
        {"bucket_id": "b", "bucket_num": 0, "min_quantity": 2, "max_quantity": 2, "item_id": 20012, "cat_custom_id": ""},
        {"bucket_id": "b", "bucket_num": 1, "min_quantity": 1, "max_quantity": 1, "item_id": 0, "cat_custom_id": "Luna"}])"}});

    const auto chances = GachaManager::GetFromBalancingData("test");
    // Luna's 0.05 has no item id and is not among the items, which leaves the two blueprints.
    ASSERT_EQ(chances.Items.size(), 2u);
    EXPECT_EQ(chances.Items[0].ItemID, 20011);
    EXPECT_FLOAT_EQ(chances.Items[0].Chance, 0.45f);
    // 20012 lies in both buckets, so its chances add up: 0.45 + 0.05 = 0.5.
    EXPECT_FLOAT_EQ(chances.Items[1].Chance, 0.5f);
    // The quantities of both rows are merged as well: 1 to 3 from a and exactly 2 from b give a
    // range of 1 to 3.
    EXPECT_EQ(chances.Items[1].MinItemsToGet, 1);
    EXPECT_EQ(chances.Items[1].MaxItemsToGet, 3);

    const auto params = std::make_shared<GachaChancesPopup::GachaChancesViewEnterParams>();
    params->GachaDefID = "test";
    FlowManager::Instance()->Trigger("DisplayGachaChances", params);
    // The popup writes the chances as percentages, and the merged range as a quantity.
    Play("wait-view GachaChancesPopup\nwait 0.5\nexpect \"50.00\"\nexpect \"45.00\"\nexpect \"×1–3\"");
    const auto popup = FlowManager::Instance()->CurrentView().As<GachaChancesPopup>();
    ASSERT_EQ(popup->Groups().size(), 2u);
    // The groups run from the highest chance down, although the item with 0.5 comes second in the
    // list above.
    EXPECT_FLOAT_EQ(popup->Groups()[0].Chance, 0.5f);

    // A list from the server replaces the worked-out one, and has no quantities.
    VOSK::Online::MessageDispatcher::Instance()->OnMessageReceived(Json::Parse(
        R"({"gacha_chances": {"gacha_def_id": "test", "item_chances": [{"item_id": 20011, "chance": 0.2}, {"chance": 0.8}]}})"));
    // Asked through the manager, which holds what the server sent; the static call above works
    // from the tables alone. An entry without an item id reads -1, and so does a quantity that was
    // not sent.
    const auto sent = GameContext::Instance()->GachaManager->GetGachaChances("test");
    ASSERT_EQ(sent->Items.size(), 2u);
    EXPECT_EQ(sent->Items[0].ItemID, -1);
    EXPECT_EQ(sent->Items[1].MinItemsToGet, -1);
}

// Gives the player two cats, then alters a real pull's reply so that it claims to have drawn both.
// The reveals must come in the order of the reply, each with its own name, before the store
// returns.
TEST_F(GachaStore, APullThatDrawsSeveralCatsRevealsAndNamesEachInTurn) {
    Play(R"(admin POST debug_cat_custom {"cat_custom_id":"Marmalade"})"
         "\nwait 0.5\n"
         R"(admin POST debug_cat_custom {"cat_custom_id":"Suki"})"
         "\nwait 0.5\n"
         R"(admin POST debug_wallet {"Premium":400})"
         "\nwait 0.5");
    const auto& owned = VOSKUser::Current()->OwnedCats();
    ASSERT_GE(owned.size(), 2u);
    // New cats are added at the end of the list, so the last two are the ones given above, in that
    // order. Their ids have to be real, since the reveal looks for cats that the player owns.
    const int first = owned[owned.size() - 2]->ID(), second = owned.back()->ID();
    // The real server draws and charges; its reply then says that two of the pulls were the cats above.
    m_gameServer.Reply("/gacha/purchase", [&](const Server::RawRequest& request) {
        // The request still goes to the real server, so the gems and the rest of the reward stay
        // true; only the cats in the reply are written over.
        Server::RawReply reply = Forward(request);
        Json body = Json::Parse(reply.body);
        Json& reward = body["received_reward"];
        reward["custom_cat_id"] = "Marmalade";
        reward["cat_id"] = first;
        // The first cat sits in the reward itself and any further ones in this list, each with its
        // name and id.
        reward["more_cats"] = Json::Array{Json::Object{{"custom_cat_id", "Suki"}, {"cat_id", second}}};
        reply.body = body.Dump();
        return reply;
    });
    OpenGacha();
    Play("tap Card_furniture_1/Pull\nwait-view RewardPopup\nwait 1\ntap Collect");
    // The first cat brings genes new to the player: the back key skips its walk on and opens their panel at once.
    Play("wait-view CatReveal 8\nwait 4\nexpect \"Marmalade\"\nback\nwait 0.5\ntap \"Great!\"\nwait 1.5\ntap Continue");
    // This reveal has no gene panel to close, so Continue leads straight on.
    Play("wait-view CatReveal 8\nwait 4\nexpect \"Suki\"\nshot store-pull-second-cat.png\ntap Continue");
    Play("wait-view StorePopup 8\nwait 1");
    // Each cat is to be named once: a second request for the same id would mean that a reveal ran
    // twice, and none that a cat was passed over.
    for (const int cat : {first, second}) {
        EXPECT_EQ(m_gameServer.Requests(fmt::format("/cats/{}", cat)).size(), 1u) << "one name for cat " << cat;
    }
}

// Watches one video to its end, leaves a second early, and then opens the store with none to
// offer. An environment variable, read by the game while it runs, chooses how the videos behave.
TEST_F(GachaStore, AVideoPaysItsOfferAndSpendsACharge) {
    Play("tap Store\nwait-view StorePopup\nwait 0.5\nexpect \"3 of 3 left\"");
    // Compared against later, so the test does not depend on how many coins a new player starts
    // with.
    const int coins = Balance(CurrencyType::Soft);
    Play(
        "tap Coins/Watch\nwait-view RewardPopup\nwait 0.5\nexpect \"120\"\ntap Collect\nwait-view StorePopup\nwait "
        "0.5");
    EXPECT_EQ(Balance(CurrencyType::Soft), coins + 120);
    Play("expect \"2 of 3 left\"");

    // A video that the player leaves pays nothing; with no videos at all, the cards say so.
    setenv("VELMORA_VIDEOS", "skipped", 1);
    Play("tap Coins/Watch\nwait 2.5");
    EXPECT_EQ(Balance(CurrencyType::Soft), coins + 120);
    // The balance alone would miss a reward popup that opened without paying.
    EXPECT_NE(FlowManager::Instance()->CurrentViewName(), "RewardPopup");
    Play("back\nwait-view StorePopup");
    // The store is closed and opened again after this, so that its cards are set up with the new
    // state.
    setenv("VELMORA_VIDEOS", "none", 1);
    Play("back\nwait-view SanctuaryScreen\ntap Store\nwait-view StorePopup\nwait 0.5\nexpect \"No videos right now\"");
    // The environment belongs to the whole process, so a value left behind would reach the tests
    // that run after this one.
    unsetenv("VELMORA_VIDEOS");
}

// Counts the requests for slots while the store is opened, covered by popups, made to expire and
// uncovered again. The count must stay still until the last of these and then rise by exactly one.
TEST_F(GachaStore, SlotsAreFetchedAgainOnlyOnceExpiredWithTheStoreOnTopAndAShortfallKeepsTheConfirmation) {
    const auto fetches = [this] { return m_gameServer.Requests("/fomo").size(); };
    Play("wait 0.5");
    // Booting may ask more than once, so later counts are compared with this one instead of a
    // fixed number.
    const size_t afterBoot = fetches();
    EXPECT_GE(afterBoot, 1u);
    Play("tap Store\nwait-view StorePopup\nwait 0.5");
    EXPECT_EQ(fetches(), afterBoot) << "the slots have not expired";

    // Too few coins: the shortfall opens over the confirmation, which stays.
    Play(R"(admin POST debug_wallet {"Soft":0})");
    Play(
        "wait 0.3\ntap Tabs/Furniture\nwait 1.2\ntap Buy/Button\nwait-view ConfirmPurchasePopup\nwait 0.5\ntap "
        "Confirm");
    Play("wait-view PurchaseMissingCurrencyPopup\nwait 0.3");
    const auto& stack = FlowManager::Instance()->PopupStack();
    // The store, the confirmation and the shortfall, from the bottom up. The size is asserted
    // first because the next line reads the entry below the top.
    ASSERT_GE(stack.size(), 3u);
    EXPECT_EQ(stack[stack.size() - 2]->ViewName(), "ConfirmPurchasePopup");

    // While a popup is over the store, an expired set waits; with the store on top it is fetched.
    Play("advance 14400\nwait 1");
    EXPECT_EQ(fetches(), afterBoot);
    // The first back closes the shortfall and the second the confirmation. Not until the store
    // itself is on top may the waiting fetch go out.
    Play("back\nwait-view ConfirmPurchasePopup\nback\nwait-view StorePopup\nwait 1");
    EXPECT_EQ(fetches(), afterBoot + 1);
}

// Calls the refresh by hand with the store closed, so that the delay between requests is the one
// thing that can hold it back. Moving the server's clock forward past the delay lets the third
// call through.
TEST_F(GachaStore, TheSlotsAreAskedForAgainOnlyOnceTheRetryDelayHasPassedOnTheServersClock) {
    const auto fetches = [this] { return m_gameServer.Requests("/fomo").size(); };
    Play("wait 0.5\nadvance 14400\nwait 0.5");
    const auto fomo = GameContext::Instance()->FOMOManager;
    // Counted after the clock has moved, so any request caused by that is already in the baseline.
    const size_t before = fetches();
    fomo->RefreshFOMO();
    Play("wait 1");
    ASSERT_EQ(fetches(), before + 1);
    fomo->RefreshFOMO();
    Play("wait 1");
    EXPECT_EQ(fetches(), before + 1) << "within the delay";
    Play("advance 10\nwait 0.5");
    fomo->RefreshFOMO();
    Play("wait 1");
    EXPECT_EQ(fetches(), before + 2);
}

}  // namespace

namespace {

/// A set of cat slots, of the shop's uncommon cats from `first` on, with these purchases left (-1 sends none).
void SendCatSlots(std::initializer_list<int> purchasesLeft, int first = 1) {
    // The entries are joined by hand, with a comma before each one but the first; an empty list of
    // counts therefore gives an empty array, which tests use for a rotation without cats.
    std::string slots;
    int index = 0;
    for (const int left : purchasesLeft) {
        // Each slot takes the next row of the bucket, first + index, so the cats differ: {1, 0,
        // -1} from 1 on uses rows 1, 2 and 3. The count is formatted apart so that the whole field
        // can be left out.
        slots += fmt::format(R"({0}{{"fomo_id": "cat_1", "slot_index": {1}, "cost_type": 1, {2}
            "reward": {{"id": "shop_cats_uncommon", "num": {3}, "qty": 1}}}})",
                             slots.empty() ? "" : ",", index,
                             left < 0 ? "" : fmt::format(R"("purchases_left": {0},)", left), first + index);
        ++index;
    }
    // Both stamps lie 86400 seconds past the server's time, which keeps the set from expiring
    // during the test. The furniture list is sent empty, so this also clears any furniture slots.
    VOSK::Online::MessageDispatcher::Instance()->OnMessageReceived(Json::Parse(fmt::format(
        R"({{"fomo": {{"cat_slots": [{0}], "furniture_slots": [], "visual_expire_time_stamp": {1},
            "expire_time_stamp": {1}}}}})",
        slots, static_cast<int64_t>(Utils::GetServerTimeSinceEpoch().TotalSeconds()) + 86400)));
}

// Looks at the whole hierarchy, unlike ShownCards, so a card that is active inside a hidden
// section does not count. The pool's order is kept.
template <class Card>
std::vector<Handle<Card>> Shown(const std::vector<Handle<Card>>& pool) {
    std::vector<Handle<Card>> shown;
    for (const auto& card : pool) {
        if (card->Object().IsActiveInHierarchy()) shown.push_back(card);
    }
    return shown;
}

// Follows the cat cards through a popup opening and closing, and then through rotations with and
// without cats. A card's picture is either live, with its stage active, or a still with the stage
// switched off, and both halves are checked together.
TEST_F(GachaStore, CatSlotsStandLiveAndDistinctRestUnderAPopupAndNoSlotsHideTheirSection) {
    const auto cats = OpenAtLevel<StorePopupCatTabUI>(10, StoreTabs::Cats, "Cats");
    const auto store = GameContext::Instance()->StorePopup;
    ASSERT_TRUE(cats);
    const auto cards = Shown(cats->UnlockedCards());
    ASSERT_GE(cards.size(), 2u);
    std::set<std::string> shown;
    // An ASSERT in here leaves the lambda only, so the test goes on after a failure.
    const auto images = [&](bool frozen) {
        for (const auto& card : cards) {
            const auto stills = card->GetComponentsInChildren<UI3DImage>();
            ASSERT_EQ(stills.size(), 1u);
            EXPECT_EQ(stills[0]->IsFrozen(), frozen);
            EXPECT_EQ(card->Stage()->Object().IsActiveInHierarchy(), !frozen);
        }
    };
    for (const auto& card : cards) {
        ASSERT_TRUE(card->Stage() && card->Stage()->Cat());
        shown.insert(card->Stage()->Cat()->Name());
    }
    // The set drops repeated names, so two cards with the same cat would make it smaller than the
    // list of cards.
    EXPECT_EQ(shown.size(), cards.size()) << "each slot stands its own cat";
    images(false);
    // Each stage draws at the size its card shows it, no larger.
    for (const auto& card : cards) {
        const auto image = card->GetComponentInChildren<UI3DImage>();
        const auto texture = image->Object().GetComponent<RawImage>()->GetTexture();
        ASSERT_TRUE(texture);
        const Vec2 pixels = RectTransform::Of(*image).ScreenRect().Size();
        EXPECT_LT(texture->Width(), 480);
        // The texture's size is in whole pixels while the card's may have a fraction, so one pixel
        // of difference is allowed.
        EXPECT_GE(texture->Width() + 1, pixels.x);
        EXPECT_GE(texture->Height() + 1, pixels.y);
    }

    // Under the confirmation the cats rest as stills, and stand again when it closes.
    Play("tap \"Adopt\"\nwait-view ConfirmCatPurchasePopup\nwait 1");
    images(true);
    Play("tap NotNow\nwait-view StorePopup\nwait 1");
    images(false);
    EXPECT_EQ(Logged("Couldn't find cat"), 0) << "a cat on sale is not the player's, and is not looked for";

    // A rotation without cats takes the section and its toggle away, and the next with cats brings them back.
    ASSERT_TRUE(cats->Object().IsActiveSelf() && store->GetToggle(StoreTabs::Cats)->Object().IsActiveSelf());
    SendCatSlots({});
    Play("wait 0.5");
    EXPECT_FALSE(cats->Object().IsActiveSelf());
    EXPECT_FALSE(store->GetToggle(StoreTabs::Cats)->Object().IsActiveSelf());
    // One slot is enough to bring the section back, and the toggle must return with it.
    SendCatSlots({1});
    Play("wait 0.5");
    EXPECT_TRUE(cats->Object().IsActiveSelf());
    EXPECT_TRUE(store->GetToggle(StoreTabs::Cats)->Object().IsActiveSelf());
}

// Sends an open, an adopted and an uncounted slot, and checks that cards from two separate pools
// still stand in slot order. The stages follow the slots, whereas the cards are numbered within
// their pool, so the two indices part after the adopted one.
TEST_F(GachaStore, CatCardsKeepTheirSlotsOrderOnStagesSetApartAndAnAdoptedOneThanksByName) {
    const auto cats = OpenAtLevel<StorePopupCatTabUI>(10, StoreTabs::Cats, "Cats");
    ASSERT_TRUE(cats);
    // The middle one adopted, the last one with no word of how many are left.
    SendCatSlots({1, 0, -1});
    Play("wait 0.5");
    const auto open = Shown(cats->UnlockedCards());
    const auto sold = Shown(cats->ClaimedCards());
    ASSERT_EQ(open.size(), 2u);
    ASSERT_EQ(sold.size(), 1u);
    // The cards come from different pools but share one parent, so their sibling indices show the
    // real order on screen: open, sold, open.
    EXPECT_EQ(open[0]->Object().SiblingIndex(), 0);
    EXPECT_EQ(sold[0]->Object().SiblingIndex(), 1);
    EXPECT_EQ(open[1]->Object().SiblingIndex(), 2);
    EXPECT_EQ(open[0]->Object().Name(), "Card (Slot 1)");
    // The number counts the open cards from one, not the slots: the card of the third slot is the
    // second open one.
    EXPECT_EQ(open[1]->Object().Name(), "Card (Slot 2)");
    EXPECT_EQ(open[1]->Slot()->PurchasesLeft(), -1);

    const auto& stages = cats->Stages();
    ASSERT_GE(stages.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        // Stage k stands 10 × k along x from the first, so the third lies 20 away.
        EXPECT_FLOAT_EQ(stages[k]->Object().LocalPosition().x - stages[0]->Object().LocalPosition().x, 10.0f * k);
    }
    EXPECT_EQ(open[0]->Stage(), stages[0]);
    // The second open card belongs to the third slot and so uses stage 2; stage 1 is that of the
    // adopted cat.
    EXPECT_EQ(open[1]->Stage(), stages[2]);
    // Only the first stage's idle plays beside the toy.
    EXPECT_EQ(stages[0]->AnimationChoice(), 0);
    EXPECT_TRUE(stages[0]->Object().Find("Toy")->IsActiveSelf());
    EXPECT_FALSE(stages[2]->Object().Find("Toy")->IsActiveSelf());
    // The adopted cat has left its stage, and its card keeps a still of it.
    EXPECT_FALSE(stages[1]->Cat());
    // With the stage empty there is nothing live to draw, so the picture has to be frozen to keep
    // showing the cat.
    EXPECT_TRUE(sold[0]->GetComponentInChildren<UI3DImage>()->IsFrozen());
    ASSERT_TRUE(sold[0]->Cat());
    Play(fmt::format("expect \"Thank you for giving {0} a home!\"", sold[0]->Cat()->Name()));

    // The one without a count is bought like any other.
    Play("tap Tabs/Cats\nwait 1.2");
    const auto clip = open[1]->Object().GetComponent<ClipPlayer>();
    // Called directly, so that no script step runs between the press and the check that its clip
    // is playing.
    open[1]->_OnBuyPressed();
    EXPECT_TRUE(clip->IsPlaying("PropDisplayCustomise_Tap"));
    Play("wait-view ConfirmCatPurchasePopup");
    Play(fmt::format("expect \"Give {0} a home?\"\nback\nwait-view StorePopup", open[1]->Cat()->Name()));
}

// Turns one card over twice, closing it first with a tap on the section's title and then with the
// button on its back. The cat and its stage are noted beforehand, to show that turning back does
// not bring in another.
TEST_F(GachaStore, ACatCardTurnsOverToItsGenesAndBackAtATapAnywhere) {
    const auto cats = OpenAtLevel<StorePopupCatTabUI>(10, StoreTabs::Cats, "Cats");
    ASSERT_TRUE(cats);
    const auto card = Shown(cats->UnlockedCards()).at(0);
    const auto picture = card->GetComponentInChildren<UI3DImage>();
    const auto& front = *card->Object().Find("Front");
    const auto& info = *card->Object().Find("Info");
    const auto stage = card->Stage();
    const auto cat = stage->Cat();

    Play("tap InfoButton\nwait 0.6");
    EXPECT_TRUE(card->InfoPanelOpen());
    // The picture rests while the back is shown, and must be live again once the front returns.
    EXPECT_TRUE(picture->IsFrozen());
    EXPECT_FALSE(front.IsActiveSelf());
    EXPECT_TRUE(info.IsActiveSelf());
    Play(fmt::format("expect \"{0}\"", LocalisationManager::Instance()->Translate(
                                           CatGeneComponent::GeneKey(*cat, GeneType::Pattern, false))));
    // Each badge of a gene the player never had says so once the side shows.
    int news = 0;
    // The card holds badges for genes that are not new as well; those are inactive and passed
    // over.
    for (const auto& badge : card->GetComponentsInChildren<NewGeneBadge>()) {
        if (!badge->Object().IsActiveSelf()) continue;
        EXPECT_TRUE(badge->AlreadyPlayed());
        ++news;
    }
    // Without this the loop above would pass even if no badge had been shown.
    EXPECT_GT(news, 0) << "the shop's cats bring genes that a new player has never had";

    // A tap anywhere turns it back, to the same cat, standing live again.
    Play("tap \"Cats looking for a home\"\nwait 0.6");
    EXPECT_FALSE(card->InfoPanelOpen());
    EXPECT_TRUE(front.IsActiveSelf());
    EXPECT_FALSE(info.IsActiveSelf());
    EXPECT_FALSE(picture->IsFrozen());
    EXPECT_EQ(stage->Cat(), cat);

    // And so does its own button.
    Play("tap InfoButton\nwait 0.6\ntap Info/Close\nwait 0.6");
    EXPECT_FALSE(card->InfoPanelOpen());
    EXPECT_TRUE(front.IsActiveSelf());
}

}  // namespace

namespace {

// Sends one slot of each kind to a level 2 player and reads the buttons of each card, then follows
// the price into the confirmation. The last part switches the section off and on again through the
// settings.
TEST_F(GachaStore, FurnitureSlotsShowTheirPriceSoldOutOrTheFollowersThatOpenThem) {
    const auto furniture = OpenAtLevel<StorePopupFurnitureTabUI>(2, StoreTabs::Furniture, "Furniture");
    const auto store = GameContext::Instance()->StorePopup;
    ASSERT_TRUE(furniture);
    // Three of an item at its row's price, a video slot, one sold out, and one for a player at level 7.
    const auto sendSlots = [] {
        VOSK::Online::MessageDispatcher::Instance()->OnMessageReceived(Json::Parse(fmt::format(
            R"({{"fomo": {{"visual_expire_time_stamp": {0}, "expire_time_stamp": {0}, "furniture_slots": [
            {{"fomo_id": "furniture_1", "slot_index": 0, "cost_type": 1, "purchases_left": 1,
              "reward": {{"id": "shop_basics_common", "num": 0, "qty": 3}}}},
            {{"fomo_id": "furniture_2", "slot_index": 1, "cost_type": 0, "purchases_left": 1,
              "reward": {{"id": "shop_basics_common", "num": 1, "qty": 1}}}},
            {{"fomo_id": "furniture_1", "slot_index": 2, "cost_type": 1, "purchases_left": 0,
              "reward": {{"id": "shop_basics_common", "num": 2, "qty": 2}}}},
            {{"fomo_id": "furniture_4", "slot_index": 3, "cost_type": 2, "purchases_left": 1,
              "reward": {{"id": "shop_basics_common", "num": 3, "qty": 2}}}}]}}}})",
            static_cast<int64_t>(Utils::GetServerTimeSinceEpoch().TotalSeconds()) + 86400)));
    };
    // Sent after the section is open, so the cards must rebuild from the message, without the
    // store being opened again.
    sendSlots();
    Play("wait 0.5");
    // Refers into the set now held. The next set replaces the lists, so nothing may read this
    // after the second sendSlots below.
    const auto& slots = *GameContext::Instance()->FOMOManager->UserFOMOState()->FurnitureSpots();
    ASSERT_EQ(slots.size(), 4u);
    const auto active = [](const SceneObject& card, std::string_view path) {
        return card.FindAll(path).at(0)->IsActiveSelf();
    };
    // The sold-out slot stays among the unlocked cards, unlike an adopted cat, whose card comes
    // from a pool of its own. The fourth slot, closed at level 2, is with the locked ones.
    const auto& open = furniture->UnlockedCards();
    ASSERT_GE(open.size(), 3u);
    EXPECT_TRUE(active(open[0]->Object(), "Buttons/Buy"));
    EXPECT_FALSE(active(open[0]->Object(), "Buttons/Video"));
    EXPECT_TRUE(active(open[1]->Object(), "Buttons/Video"));
    EXPECT_FALSE(active(open[1]->Object(), "Buttons/Buy"));
    EXPECT_TRUE(active(open[2]->Object(), "SoldOut"));
    EXPECT_FALSE(active(open[2]->Object(), "Buttons"));
    // The row's price is for one item, and the slot sells three.
    EXPECT_EQ(slots[0]->Price(), slots[0]->GetCost()->CostSC * 3);
    Play(fmt::format("expect \"{0}\"", FormatValue(slots[0]->Price(), "N0")));
    // The confirmation tells the quantity and the whole price; a video slot's asks for the video.
    open[0]->_OnBuyPressed();
    EXPECT_TRUE(open[0]->Object().GetComponent<ClipPlayer>()->IsPlaying("PropDisplayCustomise_Tap"));
    Play("wait-view ConfirmPurchasePopup\nwait 0.5\nexpect \"×3\"\nshot store-confirm-furniture.png");
    Play(fmt::format("expect \"{0}\"\nback\nwait-view StorePopup\nwait 0.5", FormatValue(slots[0]->Price(), "N0")));
    Play("tap Buttons/Video\nwait-view ConfirmPurchasePopup\nwait 0.5\nexpect \"Watch\"");
    // Both buttons exist in the popup whatever the slot, so the check is on which of them is
    // active.
    const auto& confirm = FlowManager::Instance()->GetUIPopup("ConfirmPurchasePopup")->Object();
    EXPECT_FALSE(active(confirm, "Buttons/Confirm"));
    EXPECT_TRUE(active(confirm, "Buttons/Watch"));
    Play("back\nwait-view StorePopup");

    // The waiting slot sits in its place in the row and names the followers of its level.
    ASSERT_FALSE(furniture->LockedCards().empty());
    const auto& locked = furniture->LockedCards()[0]->Object();
    EXPECT_TRUE(locked.IsActiveSelf());
    EXPECT_EQ(locked.SiblingIndex(), 3);
    // The slot opens at level 7, but the card speaks of followers, so the level is turned into the
    // total that it takes to reach it.
    const int followers = BalancingManager::Get<UserXPRequiredBalancingData>().ConvertLevelToTotalFollowers(7);
    Play(fmt::format("expect \"{0}\"\nshot store-furniture-slots.png", Utils::FormatFollowersToString(followers)));
    Play("language arabic\nwait 0.5\nshot store-furniture-slots-arabic.png\nlanguage english\nwait 0.3");

    // Without furniture parts on sale the section goes, and its toggle stays.
    Json settings = BakedBalancing::Messages()["balancing_settings"];
    settings["disable_furniture_shards"] = 1;
    BalancingSettings::Instance().CurrentVersion().Load(settings);
    // Loading the settings straight into the client sends no message, so the section has to be
    // told to look again.
    furniture->Refresh();
    EXPECT_FALSE(furniture->Object().IsActiveSelf());
    EXPECT_TRUE(store->GetToggle(StoreTabs::Furniture)->Object().IsActiveSelf());
    // Away, it still listens: once they are on sale again, the next set brings it back.
    settings["disable_furniture_shards"] = 0;
    // No Refresh follows this time: the section must come back by itself when the next set
    // arrives, which shows that it still listens while hidden.
    BalancingSettings::Instance().CurrentVersion().Load(settings);
    sendSlots();
    Play("wait 0.5");
    EXPECT_TRUE(furniture->Object().IsActiveSelf());
}

// Asks whether the slots on offer let the player obtain a given prop, whether a slot sells the
// prop itself or its blueprint. Slots that are locked or have no reward must not count, and the
// one without a reward is to be reported.
TEST_F(GachaStore, AFurnitureSlotOffersItsPropOrItsBlueprintOnlyOnceOpenAndAnEmptyOneIsReported) {
    constexpr int TealSofa = 10011, RoundRug = 10021, ScratchingPost = 10031;
    // Adds one row to the baked contents instead of replacing the table, since the other slots
    // here still need its shop_basics_common rows.
    Json data = BakedBalancing::Messages()["balancing_data"];
    data["gacha_bucket_content"].AsArray().push_back(Json::Parse(
        R"({"bucket_id": "built_props", "bucket_num": 0, "min_quantity": 1, "max_quantity": 1, "item_id": 10031})"));
    ASSERT_TRUE(BalancingManager::Instance()->LoadBalancingData(data));
    // Its blueprint, a built prop, a slot that opens at level 7 and one whose reward the tables lack.
    VOSK::Online::MessageDispatcher::Instance()->OnMessageReceived(Json::Parse(fmt::format(
        R"({{"fomo": {{"visual_expire_time_stamp": {0}, "expire_time_stamp": {0}, "furniture_slots": [
        {{"fomo_id": "furniture_1", "slot_index": 0, "reward": {{"id": "shop_basics_common", "num": 0, "qty": 3}}}},
        {{"fomo_id": "furniture_1", "slot_index": 1, "reward": {{"id": "built_props", "num": 0, "qty": 1}}}},
        {{"fomo_id": "furniture_4", "slot_index": 3, "reward": {{"id": "shop_basics_common", "num": 1, "qty": 2}}}},
        {{"fomo_id": "furniture_1", "slot_index": 2, "reward": {{"id": "shop_basics_common", "num": 999}}}}]}}}})",
        static_cast<int64_t>(Utils::GetServerTimeSinceEpoch().TotalSeconds()) + 86400)));
    const auto item = [](int prop) { return BalancingManager::Get<ItemBalancingData>().GetItemFromID(prop); };
    const auto offered = [&](int prop) {
        // The blueprint's id is passed beside the prop, so a slot can match by either: the first
        // slot gives 20011, the blueprint of 10011, and the second gives 10031 itself.
        return Obtainability::IsObtainableByFOMO(*item(prop), item(prop)->GetBlueprintData()->BlueprintID);
    };
    EXPECT_TRUE(offered(TealSofa));
    EXPECT_TRUE(offered(ScratchingPost));
    // The general list of ways to obtain an item must agree with the direct question above.
    EXPECT_TRUE(HasFlag(Obtainability::GetObtainMethods(*item(ScratchingPost)), ObtainMethod::FOMO));
    EXPECT_FALSE(offered(RoundRug)) << "its slot opens at level 7";
    // One report of each kind is expected, although the slots have been looked through for several
    // questions by now.
    EXPECT_EQ(Logged("GachaBucketContentsData is missing something!"), 1);
    EXPECT_EQ(Logged("Reward Items empty for fomo slot. FomoID furniture_1, FomoBucketContentID shop_basics_common"),
              1);
}

}  // namespace
