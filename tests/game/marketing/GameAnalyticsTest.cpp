/*
 * Follows analytics from the game's signals, the server's messages and direct calls to the
 * providers that receive them. The fixture gives the dispatcher a provider that keeps events in
 * memory and the attribution provider, whose output is read back from a file. Tests compare the
 * recorded events as short lines of text, in the order sent, and the attribution names as a list
 * that grows over the whole test. Those that raise game signals must call ANXTracking::Start
 * first, and those about the boot also move time to see when the user info goes out.
 */
#include <fstream>

#include <gmock/gmock.h>
#include "device/IAnalyticsService.h"
#include "device/IAttributionService.h"
#include "engine/base/Format.h"
#include "game/app/GameContext.h"
#include "game/app/RemoteConfigManager.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/SagaTables.h"
#include "game/balancing/content/UserLevelTable.h"
#include "game/balancing/economy/CostTables.h"
#include "game/balancing/economy/FurnitureTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/breeding/BreedingManager.h"
#include "game/breeding/BreedingSuccessScreen.h"
#include "game/breeding/RateGameScreen.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/marketing/advertising/AdvertisingManager.h"
#include "game/marketing/analytics/ANXTracking.h"
#include "game/marketing/analytics/AnalyticsManager.h"
#include "game/marketing/analytics/VoskUAAppEventHandler.h"
#include "game/model/items/InventoryItemData.h"
#include "game/photo/scoring/PhotoSubmitScreen.h"
#include "game/progression/PopulationPopup.h"
#include "game/progression/missions/MissionManager.h"
#include "game/sanctuary/furniture/FurnitureLevelUpPopup.h"
#include "lib/analytics/Analytics.h"
#include "lib/analytics/AttributionAnalyticsProvider.h"
#include "lib/attribution/AttributionManager.h"
#include "lib/storage/PlayerPrefKeys.h"
#include "lib/storage/PlayerProfile.h"
#include "support/PlayerTest.h"

using namespace Ombrel::Analytics;
using testing::ElementsAre;

namespace {

// Keeps a copy of each event handed over by the dispatcher, so tests can inspect it after the
// sender's event is gone. Clearing the list starts a new stretch within a test.
class Recording final : public AnalyticsProvider {
public:
    void Initialise() override {}
    void ResumeSession() override {}
    void PauseSession() override {}
    void Send(const AnalyticEvent& analyticEvent) override { events.push_back(analyticEvent); }

    std::vector<AnalyticEvent> events;
};

// Takes the name from the balancing table, so expectations follow its content. The lookup is not
// checked: the id must exist in the table.
std::string ItemName(int id) {
    return BalancingManager::Get<ItemBalancingData>().GetItemFromID(id)->ANXName;
}

// A missing attribute reads as "(none)", which keeps it apart from one that is present with an
// empty text.
std::string Text(const AnalyticEvent& event, std::string_view name) {
    const AttributeValue* value = event.Find(name);
    return value ? AttributeText(*value) : "(none)";
}

/// The player's managers with the dispatcher, a provider that records and the attribution provider.
class GameAnalytics : public PlayerTest {
protected:
    GameAnalytics() {
        // The components come first because the dispatcher is reached through its instance two
        // lines further down. The two providers exist by then, as members are initialised before
        // the constructor's body runs.
        Build("{name: Analytics, components: [Ombrel::Analytics::KVSAnalyticsStorage, Ombrel::Analytics::Analytics]}");
        m_attribution->SetAppEventHandler(std::make_shared<VoskUAAppEventHandler>());
        Analytics::Instance()->SetProviders({m_recording, m_attribution});
    }

    /// "name key=value ..." of each event, for the keys asked about.
    std::vector<std::string> Sent(std::initializer_list<std::string_view> keys) const {
        std::vector<std::string> lines;
        for (const AnalyticEvent& event : m_recording->events) {
            std::string line = event.Name;
            // The keys appear in the order asked, not in the event's own, and absent ones are left
            // out. An exact match therefore also proves that the event lacks the other keys asked
            // about.
            for (const auto key : keys) {
                if (event.Find(key)) line += " " + std::string(key) + "=" + Text(event, key);
            }
            lines.push_back(line);
        }
        return lines;
    }

    /// The names that reached the attribution service, from its file.
    std::vector<std::string> Attributed() const {
        // Flushed first, so that events still held by the service are in the file before it is
        // read.
        Device::IAnalyticsService::Open("attribution")->Flush();
        std::vector<std::string> names;
        std::ifstream file(m_folder.GetPath() / "analytics" / "attribution.jsonl");
        for (std::string line; std::getline(file, line);) {
            const Json parsed = Json::Parse(line);
            // Lines of other kinds in the file have no event name and are passed over.
            if (parsed.Contains("event")) names.push_back(parsed["event"].AsString());
        }
        return names;
    }

    std::shared_ptr<Recording> m_recording = std::make_shared<Recording>();
    std::shared_ptr<AttributionAnalyticsProvider> m_attribution = std::make_shared<AttributionAnalyticsProvider>();
};

TEST_F(GameAnalytics, AListOfEventsIsSentInOrderAndMalformedOnesAreLoggedAndSkipped) {
    // The wallet arrives before the events because the balance is taken from the player: the soft
    // currency event below reports 250.
    ReceiveText(R"({"wallet": {"soft_currency": 250}})");
    ReceiveText(R"({"analytics": [
        {"0": {"ctaType": 1, "category": 6, "subCategory": "rateGame", "screenName": "Home"}},
        {"1": {"gained": true, "currencyType": 14, "amount": 3, "exchangedFor": "refill"}},
        {"1": {"gained": false, "currencyType": 1, "amount": 40, "exchangedFor": "shop", "catID": 12}},
        {"1": {"gained": false, "currencyType": 4, "amount": 1, "exchangedFor": "sell_item"}},
        {"1": {"gained": true, "currencyType": 99, "amount": 1, "exchangedFor": "nothing"}},
        {"0": {"category": 1, "subCategory": "x"}},
        {"first": {"ctaType": 1}},
        {"2": {"a": 1}},
        {"0": 5},
        {},
        {"3": {"subject": "sanctuary", "subjectType": "catpopulation", "type": "upgrade", "level": 4}},
        {"5": {"event_name": "server_moment"}}]})");
    // Twelve entries leave four recorded events. An entry that fails does not stop the ones after
    // it, since the level up near the end still arrives.
    EXPECT_THAT(
        Sent({"countType", "CTACategory", "currencyType", "balance", "catID", "subject", "subjectID", "level"}),
        ElementsAre("CTA Event countType=Click CTACategory=PopUp",
                    "Currency Gained currencyType=Energy~SagaMap balance=0",
                    "Currency Spent currencyType=Soft balance=250 catID=12", "Level Up subject=sanctuary level=4"));
    EXPECT_EQ(Logged("Missing item Id for event: 'sell_item'"), 1);
    EXPECT_EQ(Logged("ctaType missing from CTA Event"), 1);
    EXPECT_EQ(Logged("Unknown event type: 'first'"), 1);
    EXPECT_EQ(Logged("Unhandled event type: '2'"), 1);
    EXPECT_EQ(Logged("Null data received from event: '0'"), 1);
    // An empty entry has no key to read a type from and is reported as -1, while a key that is not
    // a number is reported as it stands.
    EXPECT_EQ(Logged("Unknown event type: '-1'"), 1);
    // Logged before the content is checked, so the count includes the two currency entries that
    // were then refused: the one without an item id and the one with type 99.
    EXPECT_EQ(Logged("[AnalyticsManager][ServerANX] Received event - Currency"), 4);
    // The last entry goes to the attribution service alone and is absent from the recorded lines
    // above.
    EXPECT_THAT(Attributed(), ElementsAre("server_moment"));

    // One event alone needs no list; texts that it leaves out are dropped as the dispatcher drops empty texts.
    ReceiveText(R"({"analytics": {"3": {"subject": "cat", "level": 2}}})");
    EXPECT_EQ(m_recording->events.back().Name, "Level Up");
    // Four from the list and this one: missing texts are logged but do not hold the event back.
    EXPECT_EQ(m_recording->events.size(), 5u);
    EXPECT_EQ(Logged("subjectType value was null"), 1);
    EXPECT_EQ(Logged(" type value was null"), 1);
}

TEST_F(GameAnalytics, TheServersCurrencyEventsCarryThePlayersBalanceOfEachKind) {
    ReceiveText(R"({"wallet": {"soft_currency": 250, "premium_currency": 12, "cat_xp_currency": 30},
                    "user_xp": {"level": 3, "xp": 7}})");
    PlayerProfile::SetInt("User likes earned total", 42);
    // The balance of type 10 is a running total: what the table asks for level 3 plus the 7 points
    // gained since.
    const int followers = BalancingManager::Get<UserXPRequiredBalancingData>().ConvertLevelToTotalFollowers(3) + 7;
    for (const auto& [type, balance] :
         std::vector<std::pair<int, int>>{{1, 250}, {2, 12}, {15, 30}, {9, 1}, {10, followers}, {11, 42}}) {
        // The doubled braces are the formatter's way to write a single one; {0} takes the currency
        // type.
        ReceiveText(Format(R"({{"analytics": {{"1": {{"gained": true, "currencyType": {0}, "amount": 1,
                                                      "exchangedFor": "server"}}}}}})",
                           type));
        EXPECT_EQ(Text(m_recording->events.back(), "balance"), std::to_string(balance)) << type;
    }
    // One event for each of the six types. Without this count, a dropped event could go unnoticed
    // wherever its balance equals the one before.
    EXPECT_EQ(m_recording->events.size(), 6u);
}
TEST_F(GameAnalytics, TheAttributionServiceHearsOfTheOpeningTheLastNewUserStepAndItsOwnEventsOnly) {
    // Two cold starts lead to one "app_opening", so the opening is reported once.
    for (int i = 0; i < 2; ++i) Analytics::Event("Session Start", false).Add("Coldboot", true).Send();
    AnalyticsManager::SendFunnelEvent(NufFunnelEvent::TappedNext11_3 /* not the last */);
    AnalyticsManager::SendFunnelEvent(NufFunnelEvent::TappedOkay1_3);
    ANXTracking::SendAttributionEvent("photo_submitted");
    // Not on the list of tracked names yet, so it reaches the recording provider but not the
    // attribution service. Tracking the name later does not send it after the fact.
    Analytics::Event("Level End").Add("level", 3).Send();
    EXPECT_THAT(Attributed(), ElementsAre("app_opening", "nufcompleted", "photo_submitted"));
    // An event meant for attribution alone must not reach the ordinary providers under its
    // internal name.
    for (const AnalyticEvent& event : m_recording->events) EXPECT_NE(event.Name, "_ForceSendEvent");

    // A tracked name goes as it is, once, and one that the handler maps goes under the mapped name only.
    m_attribution->SetEventsToTrack({"Level End", "funnel.nuf"});
    Analytics::Event("Level End").Add("level", 3).Send();
    // The step was sent above and its once-key would block it. Deleting the key lets the same step
    // go out again, now with its funnel's name tracked.
    PlayerProfile::DeleteKey(AnalyticsManager::FunnelOnceKey(FunnelType::nuf, 105));
    AnalyticsManager::SendFunnelEvent(NufFunnelEvent::TappedOkay1_3);
    EXPECT_THAT(Attributed(),
                ElementsAre("app_opening", "nufcompleted", "photo_submitted", "Level End", "nufcompleted"));
}

TEST_F(GameAnalytics, EveryEventCarriesTheInstallsAttributionOrUnknownValues) {
    Build("{name: Attribution, components: [Ombrel::AttributionCore::AttributionManager]}");
    auto& attribution = *Ombrel::AttributionCore::AttributionManager::Instance();
    struct Case {
        std::string data, expected;
    };
    // "Unknown" stands for no usable data at all, "None" for data that lacks the key. The third
    // case has no media source and gives "None", not the "ads" of the case before, so new data
    // replaces the old as a whole. A number such as 12 is turned into text, and af_adset wins over
    // adset.
    for (const Case& c : {
             Case{"not json", "Unknown Unknown Unknown Unknown Unknown"},
             Case{R"({"media_source": "ads", "campaign": "spring"})", "ads None spring None None"},
             Case{R"({"adset_id": "7", "af_adset": "cats", "adset": "dogs", "af_siteid": 12})", "None 12 None 7 cats"},
         }) {
        attribution.NotifyReceivedConversionData(c.data);
        // Filled by the manager directly and not sent, so the values come from this one source.
        AnalyticEvent event("x", true);
        attribution.AttachCommonSegmentationParams(event);
        std::string values;
        for (const auto key : {"MediaSource", "AdNetworkPublisherID", "AdCampaign", "AdSetID", "AdSetName"})
            values += (values.empty() ? "" : " ") + Text(event, key);
        EXPECT_EQ(values, c.expected) << c.data;
    }
    EXPECT_EQ(Logged("HasConversionData is null"), 1);
    EXPECT_EQ(Logged("NotifyReceivedConversionData called"), 3);
}

TEST_F(GameAnalytics, TheBootsLoadIsSentAtOnceAndTheUserInfoOnceTheInstallsAttributionIsKnownOrAfterThirtySeconds) {
    // The flag drives two things at once: whether an attribution answer comes, and whether the
    // load counts as the initial one.
    for (const bool answers : {true, false}) {
        if (!answers) setenv("VELMORA_CONVERSION_DATA", "silent", 1);
        const auto object = Build(
            "{name: Attribution, components: [Ombrel::AttributionCore::AttributionManager, "
            "Ombrel::AttributionCore::AttributionCallbacks]}");
        // Drops what the round before and the building have recorded, so the counts below belong
        // to this boot.
        m_recording->events.clear();
        ANXTracking::OnBootLoadFinish(answers, 1234);
        EXPECT_THAT(Sent({"LoadDetail", "LoadTime"}),
                    ElementsAre(answers ? "Load LoadDetail=Initial LoadTime=1234"
                                        : "Load LoadDetail=Subsequent LoadTime=1234"));
        // With an answer a tenth of a second is enough. Without one, the time stops a second short
        // of the limit, and the further 1.1 seconds pass it by 0.1.
        RunSeconds(answers ? 0.1 : ANXTracking::AttributionWaitSeconds - 1);
        if (!answers) {
            EXPECT_EQ(m_recording->events.size(), 1u) << "still waiting for the attribution";
            RunSeconds(1.1);
        }
        ASSERT_EQ(m_recording->events.size(), 2u) << answers;
        const AnalyticEvent& info = m_recording->events.back();
        EXPECT_EQ(info.Name, "User Info");
        // The event leaves out the common parameters, so the media source read next is a field of
        // its own.
        EXPECT_FALSE(info.IncludeCommonSegmentation);
        EXPECT_EQ(Text(info, "MediaSource"), answers ? "organic" : "Unknown");
        // The attribution id is there in both rounds, even when no conversion data came.
        EXPECT_EQ(Text(info, "AttributionID"), "desktop-attribution-id");
        EXPECT_NE(Text(info, "publisherID"), "(none)");
        // The next round builds another manager, so this one is destroyed and given frames to go
        // first.
        object->Destroy();
        RunFrames();
    }
    // The variable belongs to the process and would silence the attribution in later tests too.
    unsetenv("VELMORA_CONVERSION_DATA");
    Logged("HasConversionData is null");
}

TEST_F(GameAnalytics, TheUserInfoWaitsForTheVersionsWithoutLimitButForTheAttributionOnlyThirtySecondsFromTheBoot) {
    setenv("VELMORA_CONVERSION_DATA", "silent", 1);
    Build("{name: Attribution, components: [Ombrel::AttributionCore::AttributionManager]}");
    const auto versions = Build("{name: Versions, components: [RemoteConfigManager]}");
    m_recording->events.clear();
    ANXTracking::OnBootLoadFinish(false, 10);
    // The attribution's limit has passed by five seconds here, yet nothing goes out while the
    // versions are pending.
    RunSeconds(ANXTracking::AttributionWaitSeconds + 5);
    EXPECT_EQ(m_recording->events.size(), 1u) << "the versions are not known yet";
    versions->GetComponent<RemoteConfigManager>()->Abort();
    // Two frames suffice after the abort. If the attribution's wait began when the versions were
    // settled, the user info would still be held back here.
    RunFrames(2);
    ASSERT_EQ(m_recording->events.size(), 2u) << "the attribution's time ran out while the versions were awaited";
    EXPECT_EQ(m_recording->events.back().Name, "User Info");
    unsetenv("VELMORA_CONVERSION_DATA");
    Logged("HasConversionData is null");
    Logged("RemoteConfig request timed out");
}

TEST_F(GameAnalytics, TheCatalogueReportsTheGameEventsOfBreedingMissionsPopulationAndTheHud) {
    // Connects the tracking to the game's signals; those raised below would otherwise record
    // nothing.
    ANXTracking::Start();
    ReceiveText(R"({"wallet": {"soft_currency": 500, "breeding_currency": 4}})");
    // Item 2021 is listed twice and reported once with amount 2, so equal items are merged before
    // they are sent. The ticket and the button press go out ahead of the items.
    GameContext::Instance()->BreedingManager->OnBreedStarted.Raise(1, 2, 30, {2021, 2021, 2023});
    EXPECT_THAT(
        Sent({"currencyType", "amount", "exchangedFor", "CTASubCategory", "screenName", "catID"}),
        ElementsAre("Currency Spent currencyType=BreedingTicket amount=1 exchangedFor=breeding",
                    "CTA Event CTASubCategory=breedConfirm screenName=BreedingSelect",
                    "Currency Spent currencyType=Item_" + ItemName(2021) + " amount=2 exchangedFor=breeding catID=30",
                    "Currency Spent currencyType=Item_" + ItemName(2023) + " amount=1 exchangedFor=breeding catID=30"));
    m_recording->events.clear();

    // Each level of a mission goes once, until the mission expires and may come again.
    auto mission = std::make_shared<Mission>();
    mission->ID = 9, mission->BalancingID = "daily_a";
    auto& missions = *GameContext::Instance()->MissionManager;
    // Four signals make three events: the second Completed repeats the first and is dropped, and
    // Expired clears the memory, so the last Completed counts as new.
    for (const auto level : {MissionManager::MissionANXLevel::Completed, MissionManager::MissionANXLevel::Completed,
                             MissionManager::MissionANXLevel::Expired, MissionManager::MissionANXLevel::Completed})
        missions.OnMissionLevelUpdate.Raise(mission, level);
    EXPECT_THAT(Sent({"subject", "subjectID", "subjectType", "level"}),
                ElementsAre("Level Up subject=mission subjectID=daily_a:9 subjectType=mission level=2",
                            "Level Up subject=mission subjectID=daily_a:9 subjectType=mission level=5",
                            "Level Up subject=mission subjectID=daily_a:9 subjectType=mission level=2"));
    m_recording->events.clear();

    // The population's category follows where the popup was opened from.
    for (const char* context : {"BreedCollectFull", "Frame", ""})
        PopulationPopup::OnPopulationUpgraded().Raise(context, std::nullopt);
    FrameScreen::OnNavButtonClicked().Raise(FrameSection::Breeding);
    BreedingSuccessScreen::OnScreenShown().Raise();
    std::vector<std::string> offers;
    // Keeps the offers and passes over events of other kinds, so the list shows just the
    // categories. An empty context ends up under the same category as "Frame".
    for (const AnalyticEvent& event : m_recording->events) {
        if (event.Name == "CTA Event")
            offers.push_back(Text(event, "CTACategory") + " " + Text(event, "CTASubCategory"));
    }
    EXPECT_THAT(offers, ElementsAre("Breeding increasePopulation", "TopBar increasePopulation",
                                    "TopBar increasePopulation", "SideBar nursery", "PopUp enableNotifs"));

    // A prop's level up, its coins and its parts, named after the prop.
    m_recording->events.clear();
    // The item's 5 is the level reported, 300 the coins and 2 the parts, which are counted under
    // the prop's own item name.
    FurnitureLevelUpPopup::OnLevelUpSuccess().Raise(std::make_shared<InventoryItemData>(10011, 5), 300, 2);
    EXPECT_THAT(
        Sent({"subject", "subjectID", "level", "currencyType", "amount"}),
        ElementsAre("Level Up subject=furniture subjectID=10011 level=5", "Currency Spent currencyType=Soft amount=300",
                    "Currency Spent currencyType=Item_" + ItemName(10011) + " amount=2"));

    // A video watched tells the attribution service of its revenue.
    AdvertisingManager::OnIVICompleted().Raise();
    // The list covers the whole test, so nothing raised earlier reached the attribution service.
    EXPECT_THAT(Attributed(), ElementsAre("af_ad_revenue"));
}

TEST_F(GameAnalytics, APlaysIdIsTheUsersNumberAndTheServersTimeAndTheOneItReplacesIsKeptForTheRun) {
    // Set before the first start, because the user's number is the front part of the id.
    PlayerProfile::SetInt(PlayerPrefKeys::USER_SOLVANE_ID, 4321);
    EXPECT_EQ(ANXTracking::ActivityID(), "-1");
    EXPECT_EQ(ANXTracking::PreviousActivityID(), "-1");
    Balancing::SagaMapNodeData node;
    node.Id = "1_2", node.ArcID = 0, node.OrderID = 1;

    // Started twice without an end: the second replaces the first, which becomes the previous.
    ANXTracking::SendSagaMapStartedEvent(node);
    // The id ends with the time in seconds. Two starts within one second would get the same id,
    // and the replaced play could not be told from the new one.
    RunSeconds(5);
    ANXTracking::SendSagaMapStartedEvent(node);
    const std::string first = "4321" + std::to_string(StartTime), second = "4321" + std::to_string(StartTime + 5);
    // Read from the stored profile and not from the tracking itself, to show that the id has been
    // written there.
    EXPECT_EQ(PlayerProfile::GetString(ANXTracking::ActivityIDKey), second) << "kept for a restart";
    EXPECT_EQ(ANXTracking::PreviousActivityID(), first);

    // The end sends the current one and ends it; a reward's video offer then names the play that ended.
    ANXTracking::SendSagaMapEndedEvent(node, ANXTracking::LevelEndResult::Passed, 10, 20);
    EXPECT_EQ(ANXTracking::ActivityID(), "-1");
    // No play is current any more, so the offer takes its name from the previous id, which the end
    // has set to the second play. The events after it ask for the current play and carry -1.
    ANXTracking::SendDoubleRewardsCTA(ANXTracking::CTAType::Impression);
    ANXTracking::SendPvPLevelEnd("ev", "p1", 7);
    ANXTracking::SendANXCurrencyEvent(false, ANXCurrencyType::PhotoEnergy, 1, 4, "level", -1, {}, {}, true);
    EXPECT_THAT(Sent({"playID", "impressionName"}),
                ElementsAre("Level Start playID=" + first, "Level Start playID=" + second, "Level End playID=" + second,
                            "CTA Event impressionName=" + second, "Level End playID=-1", "Currency Spent playID=-1"));
}

TEST_F(GameAnalytics, ThePhotoStudioAndTheRatePromptReportTheirOffers) {
    ANXTracking::Start();
    // The three calls follow one offer from being shown over being tapped to being taken:
    // Impression, Click, Conversion. The first has no impression name, so its line lacks that key.
    FrameScreen::OnPhotoButtonPressed().Raise("Frame");
    ANXTracking::SendPhotoTakenEvent("PhotoNode", "PhotoEditScreen");
    PhotoSubmitScreen::OnPhotoButtonPressed().Raise("PhotoNode", "PhotoSubmitScreen");
    RateGameScreen::OnImpression().Raise("likeGame", "likeGame");
    RateGameScreen::OnClick().Raise("thumbsUp", "likeGame");
    EXPECT_THAT(
        Sent({"countType", "CTACategory", "CTASubCategory", "impressionName", "screenName"}),
        ElementsAre("CTA Event countType=Impression CTACategory=Photo CTASubCategory=photoMode screenName=Frame",
                    "CTA Event countType=Click CTACategory=Photo CTASubCategory=photoMode "
                    "impressionName=PhotoNode screenName=PhotoEditScreen",
                    "CTA Event countType=Conversion CTACategory=Photo CTASubCategory=photoMode "
                    "impressionName=PhotoNode screenName=PhotoSubmitScreen",
                    "CTA Event countType=Impression CTACategory=PopUp CTASubCategory=rateGame "
                    "impressionName=likeGame screenName=likeGame",
                    "CTA Event countType=Click CTACategory=PopUp CTASubCategory=rateGame "
                    "impressionName=thumbsUp screenName=likeGame"));
}

TEST_F(GameAnalytics, APropsBuildSpendsTheBlueprintAndItsPriceAndItsCollectionGainsTheProp) {
    // A dash separates the cost's items and a colon the id from the amount. Item 2021 is listed
    // twice and reported as two events of 1 and 2; unlike in breeding, they are not merged.
    SetTable("costs", R"([{"cost_id": "build_rarity_1", "cost_sc": 30, "cost_pc": 2, "cost_items": "2021:1-2021:2"}])");
    ReceiveText(R"({"wallet": {"soft_currency": 500, "premium_currency": 9},
                    "inventory": {"items": [{"item_id": 20011, "quantity": 4}, {"item_id": 10011, "quantity": 1}]}})");
    const auto blueprint = BalancingManager::Get<BlueprintBalancingData>().GetDataFromBlueprintID(20011);
    ASSERT_NE(blueprint, nullptr);
    // Spending and gain share this text, which is built from the prop's name and not the
    // blueprint's, so both sides of a build can be matched.
    const std::string craft = "craft_" + ItemName(10011) + "_1";
    // The 3 is the number of blueprints spent, while the price is reported as its table row gives
    // it. The call takes nothing from the player, so the balances below are those received above:
    // 4 blueprints and 500 coins.
    ANXTracking::OnPropBuildBegin(*blueprint, 3);
    ANXTracking::OnPropBuildCollect(10011);
    EXPECT_THAT(
        Sent({"currencyType", "amount", "balance", "exchangedFor"}),
        ElementsAre(
            "Currency Spent currencyType=Item_" + ItemName(20011) + " amount=3 balance=4 exchangedFor=" + craft,
            "Currency Spent currencyType=Soft amount=30 balance=500 exchangedFor=" + craft,
            "Currency Spent currencyType=Premium amount=2 balance=9 exchangedFor=" + craft,
            "Currency Spent currencyType=Item_" + ItemName(2021) + " amount=1 balance=0 exchangedFor=" + craft,
            "Currency Spent currencyType=Item_" + ItemName(2021) + " amount=2 balance=0 exchangedFor=" + craft,
            "Currency Gained currencyType=Item_" + ItemName(10011) + " amount=1 balance=1 exchangedFor=" + craft));

    // A blueprint of a prop that the item table lacks reports nothing.
    m_recording->events.clear();
    Balancing::BlueprintData unknown;
    // The blueprint's id and cost are valid, so the unknown prop is the sole reason for the
    // silence. Even the price goes unreported.
    unknown.BlueprintID = 20011, unknown.PropID = 99999, unknown.CostID = "build_rarity_1";
    ANXTracking::OnPropBuildBegin(unknown, 1);
    ANXTracking::OnPropBuildCollect(99999);
    EXPECT_TRUE(m_recording->events.empty());
    // One for the start and one for the collection.
    EXPECT_EQ(Logged("Unknown Item Id: '99999' from: craft"), 2);
}

TEST_F(GameAnalytics, EquipAndPhotoMissionEndCarryTheirFieldsUnderTheirOwnKeys) {
    // The first argument chooses between "equip" and "unequip"; the other fields stay the same.
    ANXTracking::SendEquipEvent(true, "hat", "301", "head", "1");
    ANXTracking::SendEquipEvent(false, "hat", "301", "head", "1");
    ANXTracking::SendPhotoMissionEndEvent("mission_3", "tabby~green", "2~3", 480, "7~9", "10011", "1", "trend_2");
    EXPECT_THAT(Sent({"action", "equipmentType", "equipmentID", "slotType", "slotID"}),
                ElementsAre("Equip action=equip equipmentType=hat equipmentID=301 slotType=head slotID=1",
                            "Equip action=unequip equipmentType=hat equipmentID=301 slotType=head slotID=1",
                            "Photo Mission End"));
    // The same events are read again with the mission's own keys. In the lines above the mission's
    // end stands bare, as it shares no key with the equip events.
    EXPECT_THAT(
        Sent({"subject_id", "catGenes", "catRarity", "likes", "tags", "furniture", "furnitureRarity", "TrendID"})
            .back(),
        testing::Eq("Photo Mission End subject_id=mission_3 catGenes=tabby~green catRarity=2~3 likes=480 "
                    "tags=7~9 furniture=10011 furnitureRarity=1 TrendID=trend_2"));
    // The text form would look the same for a number and for the string "480", so the stored type
    // is checked as well.
    const AttributeValue* likes = m_recording->events.back().Find("likes");
    ASSERT_NE(likes, nullptr);
    EXPECT_TRUE(std::holds_alternative<int32_t>(*likes)) << "likes is the one number";
}

}  // namespace
