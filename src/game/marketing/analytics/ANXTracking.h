#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Enum.h"
#include "engine/base/Handle.h"
#include "game/balancing/CurrencyType.h"

class CatData;
class GuestCatData;
namespace Balancing {
struct BlueprintData;
struct CostData;
struct PhotoNodeData;
struct SagaMapNodeData;
}  // namespace Balancing

/// The analytics kinds of currency; an event names the kind.
enum class ANXCurrencyType {
    Unknown = -1,
    Soft = 1,
    Premium = 2,
    Items = 4,
    Cat = 5,
    Experience = 6,
    VisitorCat = 7,
    VisitorCat_sub = 9,
    Followers = 10,
    Likes = 11,
    PhotoEnergy = 14,
    CatXP = 15,
    BreedingCurrency = 16,
    BreedingEnergy = 17,
    PhotoEventTokens = 18,
};
VELMORA_ENUM(ANXCurrencyType, Unknown, Soft, Premium, Items, Cat, Experience, VisitorCat, VisitorCat_sub, Followers,
             Likes, PhotoEnergy, CatXP, BreedingCurrency, BreedingEnergy, PhotoEventTokens)

/// The game's analytics events, built the same way wherever a feature reports what the player did. They go out through
/// the analytics dispatcher with the common segmentation values.
class ANXTracking {
public:
    enum class CTAType { Impression, Click, Conversion };
    enum class CTACategory {
        Breeding = 0,
        TopBar = 2,
        CatProfile = 3,
        SideBar = 4,
        NUF = 5,
        PopUp = 6,
        Notifications = 8,
        IVI = 9,
        Photo = 10,
        Catalog = 11,
    };

    /// How a play of a map node ended; sent as the number.
    enum class LevelEndResult {
        FailNeverPassed = 0,
        Passed = 1,
        PassedFirstTime = 2,
        PlayerQuit = 3,
        FailPreviouslyPassed = 4,
        Simulated = 5,
    };

    /// The parents of the latest breeding, each with its visitor record when it is a visitor, so that their kitten can
    /// still be described once a visiting parent has gone.
    struct BreedingDataCache {
        std::shared_ptr<const CatData> MotherData, FatherData;
        std::shared_ptr<const GuestCatData> MotherGuestData, FatherGuestData;
    };
    /// Written by the breeding when it starts and when its kitten is collected; for this run only.
    static BreedingDataCache& CachedBreedingData();

    /// Subscribes handlers to the features' events, for as long as the owner lives. The features stand above the
    /// analytics, so the place that wires the game registers these as the program starts (boot/GameAnalytics.cpp).
    using GameEventListener = void (*)(const Tracked& owner);
    static void AddGameEventListener(GameEventListener listen);

    /// Adds the game's common values to the dispatcher's and starts listening to the game events that are reported
    /// here. Once a run; the events are raised after the boot.
    static void Start();

    /// "Level Up"; a subject id or subject type id of -1 is left out.
    static void SendLevelUpEvent(std::string_view subject, int subjectID, std::string_view subjectType,
                                 int subjectTypeID, std::string_view type, int newLevel);
    /// The same with a subject named by a text, left out when empty.
    static void SendLevelUpEvent(std::string_view subject, std::string_view subjectID, std::string_view subjectType,
                                 std::string_view subjectTypeID, std::string_view type, int newLevel);
    /// An event that only the attribution service hears of, under the given name.
    static void SendAttributionEvent(std::string_view eventName);
    /// The attribution service's own name for a video's ad revenue, sent after every rewarded video watched.
    static constexpr std::string_view AdRevenueEvent = "af_ad_revenue";
    /// The reward popup's offer to double a reward with a video, by the play it came from.
    static void SendDoubleRewardsCTA(CTAType type);

    /// "CTA Event": an offer shown, pressed or taken up. The impression and screen names are left out when empty.
    static void SendCTAEvent(CTAType type, CTACategory category, std::string_view subCategory,
                             std::string_view impressionName = {}, std::string_view screenName = {});
    /// "Currency Gained" or "Currency Spent" of a wallet currency, with the wallet's balance now; sent even for 0.
    static void SendCurrencyEvent(bool gained, CurrencyType currency, int amount, std::string_view exchangedFor,
                                  int catID = -1);
    /// The same of an analytics currency with a given balance; nothing for an amount of 0.
    static void SendANXCurrencyEvent(bool gained, ANXCurrencyType currency, int amount, int balance,
                                     std::string_view exchangedFor, int catID = -1,
                                     std::string_view currencyTypeOverride = {}, std::string_view photoInfo = {},
                                     bool addPlayID = false);
    /// The same of an item, named "Item_" and its analytics name, with the player's quantity now; nothing for an
    /// amount of 0 or an unknown item.
    static void SendItemGainOrSpendEvent(bool gained, int itemID, int amount, std::string_view exchangedFor,
                                         int catID = -1, std::string_view photoInfo = {}, bool addPlayID = false);

    /// "Currency Spent" of each part of a price: its coins and its premium currency when above 0, then each of its
    /// items as written.
    static void SendCostDataEvents(const Balancing::CostData& cost, std::string_view exchangedFor, int catID = -1);
    /// A prop's build has begun: the blueprint's units that it took and the blueprint's price, each spent "for" the
    /// prop's build ("craft_" with the prop's analytics name and rarity). Nothing for a blueprint whose prop the item
    /// table lacks.
    static void OnPropBuildBegin(const Balancing::BlueprintData& blueprint, int amount);
    /// A built prop has been collected: one of it gained for its build.
    static void OnPropBuildCollect(int propItemID);
    /// "craft_" with the prop item's analytics name and rarity; empty for an unknown item.
    static std::string CraftExchangedFor(int propItemID);

    /// "Equip": something put into a slot, or taken out of it.
    static void SendEquipEvent(bool equip, std::string_view equipmentType, std::string_view equipmentID,
                               std::string_view slotType, std::string_view slotID);
    /// "Photo Mission End": what a mission's photo showed and the likes it got.
    static void SendPhotoMissionEndEvent(std::string_view subjectID, std::string_view catGenes,
                                         std::string_view catRarity, int likes, std::string_view tags,
                                         std::string_view furniture, std::string_view furnitureRarity,
                                         std::string_view trendID);

    /// "Level Start" of a saga or chapter-event node: a new play id becomes current, and the one it replaces the
    /// previous. The ids live in the player profile, so a play that a restart cut short keeps its id.
    static void SendSagaMapStartedEvent(const Balancing::SagaMapNodeData& node);
    /// "Level End" of the current play without photo data, as after a simulated photo; then no play is current.
    /// Followers and likes below 0 are left out.
    static void SendSagaMapEndedEvent(const Balancing::SagaMapNodeData& node, LevelEndResult result, int followers,
                                      int likes);
    /// A cat's id and a skill's id.
    using SkillUses = std::vector<std::pair<int, std::string>>;
    /// What a node's photo was made of and how the server scored it.
    struct NodePhoto {
        const Balancing::PhotoNodeData* PhotoNode = nullptr;
        /// The tags that the reply scored, and those that its theme multipliers name.
        std::vector<int> ScoredTags;
        /// The skill ids of the reply's passive boosts.
        std::vector<std::string> PassiveBoosts;
        std::vector<std::shared_ptr<const CatData>> Cats;
        std::vector<int> FurnitureIDs;
        SkillUses SkillsUsedCorrectly, SkillsUsedIncorrectly;
        int Grade = -1;
        int StickersUsed = 0;
        int CustomAnimations = 0;
    };
    /// "Level End" of the current play with its photo: the node's tags and the matched ones, the furniture, and each
    /// cat with its skills and how they were used.
    static void SendSagaMapEndedEvent(const Balancing::SagaMapNodeData& node, LevelEndResult result, int followers,
                                      int likes, const NodePhoto& photo);
    /// How a node's photo ended, from its grade and the node's best grade before (none when never tried).
    static LevelEndResult NodeResult(int grade, std::optional<int> previousGrade);
    /// "Level Start" of a photo event's entry, as the studio opens for its prompt: a new play id becomes current, as
    /// for a node.
    static void SendPvPLevelStart(std::string_view eventID, std::string_view promptID);
    /// "Level End" of a photo event's entry; the play stays current.
    static void SendPvPLevelEnd(std::string_view eventID, std::string_view promptID, int photoID);
    /// "Currency Spent" of a photo's energy cost, with the photo energy now; `catID` -1 for none.
    static void OnPhotoEnergySpent(std::string_view exchangedFor, int catID = -1, bool addPlayID = false);

    /// The current play's id, "-1" between plays; kept in the player profile, so that a play that a restart cut
    /// short keeps its id.
    static std::string ActivityID();
    /// Makes another play current; the one it replaces, when it differs, becomes the previous. "-1" ends the play.
    static void SetActivityID(std::string_view id);
    /// The play that was current before the last change; "-1" until one changes in this run.
    static std::string PreviousActivityID();
    /// A new play's id: the back-end user's number followed by the server's time in whole seconds since 1970.
    static std::string NewActivityID();

    static constexpr std::string_view ActivityIDKey = "PLAY_ID";
    static constexpr std::string_view NoActivityID = "-1";

    /// A notification's link was acted on: a conversion named after its title and body keys.
    static void OnDeeplink(bool isLocal, std::string_view title, std::string_view body);
    /// "breed-collect-title_breed-collect-desc" for "notif.breed_collect_title" and "notif.breed_collect_desc".
    static std::string DeepLinkImpressionName(std::string_view title, std::string_view body);
    /// The prompt to allow notifications was shown; and the player allowed them from it.
    static void OnNotificationRegisterImpression();
    static void OnNotificationRegisterAllow();

    /// The boot has finished: "Load", and once the A/B versions and the install's attribution are known (or after 30
    /// seconds without the latter), "User Info".
    static void OnBootLoadFinish(bool initialBoot, int64_t millisecondsSinceStart);
    /// How long "User Info" waits for the install's attribution.
    static constexpr double AttributionWaitSeconds = 30;

    /// The HUD's photo button opened the studio, from the screen named.
    static void SendPhotoModeEnteredEvent(std::string_view screenName);
    /// The player took a photo in the studio.
    static void SendPhotoTakenEvent(std::string_view impressionName, std::string_view screenName);
    /// The player sent a photo from the submit screen.
    static void SendPhotoSubmitInteractionEvent(std::string_view impressionName, std::string_view screenName);
    /// The rate prompt showed a step, and the player pressed one of its buttons.
    static void OnRateGameImpression(std::string_view impressionName, std::string_view screenName);
    static void OnRateGameClick(std::string_view impressionName, std::string_view screenName);

    /// "Profile Info": the club's new name and icon, and how many photos are archived.
    static void OnUpdateProfile(std::string_view profileName, std::string_view profileIcon, int archivedPhotos);

    /// The "exchangedFor" of cat XP bought in its popup.
    static constexpr std::string_view CAT_XP_UPSELL = "breed_treat_popup";

private:
    static std::vector<GameEventListener>& GameEventListeners();
    /// A new play id, made current; the one it replaces becomes the previous.
    static std::string StartActivity();
    static void SendLevelEnd(const Balancing::SagaMapNodeData& node, LevelEndResult result, int followers, int likes,
                             const NodePhoto* photo);
};
VELMORA_ENUM(ANXTracking::LevelEndResult, FailNeverPassed, Passed, PassedFirstTime, PlayerQuit, FailPreviouslyPassed,
             Simulated)
VELMORA_ENUM(ANXTracking::CTAType, Impression, Click, Conversion)
VELMORA_ENUM(ANXTracking::CTACategory, Breeding, TopBar, CatProfile, SideBar, NUF, PopUp, Notifications, IVI, Photo,
             Catalog)
