#pragma once

#include <string>
#include <vector>

#include "engine/base/Enum.h"
#include "engine/base/Json.h"
#include "engine/scene/Component.h"
#include "lib/analytics/AnalyticEvent.h"

// The game's funnels: numbered steps of the new-user flow and of the later guided introductions, each recorded once
// per player.

enum class FunnelType { nuf = 0, introtrends = 2, optionaltags = 3, multitrends = 4 };
VELMORA_ENUM(FunnelType, nuf, introtrends, optionaltags, multitrends)

/// The steps of the new-user flow, in the order a player meets them.
enum class NufFunnelEvent {
    Invalid = -1,
    Boot = 0,
    LaunchKittenPicker,
    ChoseFirstKitten,
    LaunchedComingHomeMessage,
    ClosedComingHomeMessage,
    LaunchedKittenStats,
    TappedContinue,
    LaunchedQuickPhotoMessage,
    ClosedQuickPhotoMessage,
    TappedTakePhoto,
    TappedSubmit,
    LaunchedFollowersMessage,
    ClosedFollowersMessage,
    LaunchedCampaignMapMessage,
    ClosedCampaignMapMessage,
    TappedPlay1_1,
    LaunchedStarterCatMessage1_1,
    ClosedStarterCatMessage1_1,
    LaunchedCatSelectMessage1_1,
    ClosedCatSelectMessage1_1,
    AddedFirstCat1_1,
    AddedSecondCat1_1,
    LaunchedRequiredTagsMessage1_1,
    ClosedRequiredTagsMessage1_1,
    TappedNext11_1,
    LaunchedScootCloserMessage1_1,
    ClosedScootCloserMessage1_1,
    TappedNext21_1,
    LaunchedFramingMessage1_1,
    ClosedFramingMessage1_1,
    TappedTakePhoto1_1,
    TappedSubmit1_1,
    LaunchedPhotoPerformanceMessage1_1,
    ClosedPhotoPerformanceMessage1_1,
    TappedNextTag11_1,
    TappedNextTag21_1,
    LaunchedNailedItMessage1_1,
    ClosedNailedItMessage1_1,
    TappedContinue1_1,
    LaunchedResultsScreen1_1,
    TappedOkay1_1,
    TappedPlay1_2,
    LaunchedFurnitureMessage1_2,
    ClosedFurnitureMessage1_2,
    AddedFirstFurniture1_2,
    AddedSecondFurniture1_2,
    AddedThirdFurniture1_2,
    TappedNext11_2,
    AddedFirstCat1_2,
    AddedSecondCat1_2,
    TappedNext21_2,
    TappedTakePhoto1_2,
    LaunchedStickersMessage1_2,
    ClosedStickersMessage1_2,
    TappedSubmit1_2,
    LaunchedTagsScoringMessage1_2,
    ClosedTagsScoringMessage1_2,
    LaunchedFurnitureTagsMessage1_2,
    ClosedFurnitureTagsMessage1_2,
    TappedNextTag11_2,
    TappedNextTag21_2,
    LaunchedTrendTagsMessage1_2,
    ClosedTrendTagsMessage1_2,
    LaunchedSkillsMessage1_2,
    ClosedSkillsMessage1_2,
    LaunchedSuccessMessage1_2,
    TappedContinue1_2,
    LaunchedResultsScreen1_2,
    TappedOkay1_2,
    LaunchedCommentsMessage,
    TappedNext,
    TappedPlay1_3,
    AddedFirstFurniture1_3,
    TappedNext11_3,
    LaunchedAnotherCatMessage1_3,
    ClosedAnotherCatMessage1_3,
    TappedBack11_3,
    TappedBack21_3,
    TappedHome1_3,
    TappedBreed1_3,
    LaunchedBreedMessage1_3,
    ClosedBreedMessage1_3,
    LaunchedVisitorsMessage1_3,
    ClosedVisitorsMessage1_3,
    TappedBreed21_3,
    LaunchedGenesMessage1_3,
    ClosedGenesMessage1_3,
    TappedBreedFree1_3,
    TappedBreedSkip1_3,
    TappedMeetKitten1_3,
    LaunchedKittenStats1_3,
    Launched24hMessage1_3,
    Closed24hMessage1_3,
    TappedContinue11_3,
    ChoseFirstCat1_3,
    ChoseSecondCat1_3,
    ChoseThirdCat1_3,
    TappedNext21_3,
    TappedTakePhoto1_3,
    TappedSubmit1_3,
    LaunchedScoringFlow1_3,
    TappedNextTag11_3,
    TappedNextTag21_3,
    TappedContinue21_3,
    LaunchedResultsScreen1_3,
    TappedOkay1_3,
};
VELMORA_ENUM(NufFunnelEvent, Invalid, Boot, LaunchKittenPicker, ChoseFirstKitten, LaunchedComingHomeMessage,
             ClosedComingHomeMessage, LaunchedKittenStats, TappedContinue, LaunchedQuickPhotoMessage,
             ClosedQuickPhotoMessage, TappedTakePhoto, TappedSubmit, LaunchedFollowersMessage, ClosedFollowersMessage,
             LaunchedCampaignMapMessage, ClosedCampaignMapMessage, TappedPlay1_1, LaunchedStarterCatMessage1_1,
             ClosedStarterCatMessage1_1, LaunchedCatSelectMessage1_1, ClosedCatSelectMessage1_1, AddedFirstCat1_1,
             AddedSecondCat1_1, LaunchedRequiredTagsMessage1_1, ClosedRequiredTagsMessage1_1, TappedNext11_1,
             LaunchedScootCloserMessage1_1, ClosedScootCloserMessage1_1, TappedNext21_1, LaunchedFramingMessage1_1,
             ClosedFramingMessage1_1, TappedTakePhoto1_1, TappedSubmit1_1, LaunchedPhotoPerformanceMessage1_1,
             ClosedPhotoPerformanceMessage1_1, TappedNextTag11_1, TappedNextTag21_1, LaunchedNailedItMessage1_1,
             ClosedNailedItMessage1_1, TappedContinue1_1, LaunchedResultsScreen1_1, TappedOkay1_1, TappedPlay1_2,
             LaunchedFurnitureMessage1_2, ClosedFurnitureMessage1_2, AddedFirstFurniture1_2, AddedSecondFurniture1_2,
             AddedThirdFurniture1_2, TappedNext11_2, AddedFirstCat1_2, AddedSecondCat1_2, TappedNext21_2,
             TappedTakePhoto1_2, LaunchedStickersMessage1_2, ClosedStickersMessage1_2, TappedSubmit1_2,
             LaunchedTagsScoringMessage1_2, ClosedTagsScoringMessage1_2, LaunchedFurnitureTagsMessage1_2,
             ClosedFurnitureTagsMessage1_2, TappedNextTag11_2, TappedNextTag21_2, LaunchedTrendTagsMessage1_2,
             ClosedTrendTagsMessage1_2, LaunchedSkillsMessage1_2, ClosedSkillsMessage1_2, LaunchedSuccessMessage1_2,
             TappedContinue1_2, LaunchedResultsScreen1_2, TappedOkay1_2, LaunchedCommentsMessage, TappedNext,
             TappedPlay1_3, AddedFirstFurniture1_3, TappedNext11_3, LaunchedAnotherCatMessage1_3,
             ClosedAnotherCatMessage1_3, TappedBack11_3, TappedBack21_3, TappedHome1_3, TappedBreed1_3,
             LaunchedBreedMessage1_3, ClosedBreedMessage1_3, LaunchedVisitorsMessage1_3, ClosedVisitorsMessage1_3,
             TappedBreed21_3, LaunchedGenesMessage1_3, ClosedGenesMessage1_3, TappedBreedFree1_3, TappedBreedSkip1_3,
             TappedMeetKitten1_3, LaunchedKittenStats1_3, Launched24hMessage1_3, Closed24hMessage1_3,
             TappedContinue11_3, ChoseFirstCat1_3, ChoseSecondCat1_3, ChoseThirdCat1_3, TappedNext21_3,
             TappedTakePhoto1_3, TappedSubmit1_3, LaunchedScoringFlow1_3, TappedNextTag11_3, TappedNextTag21_3,
             TappedContinue21_3, LaunchedResultsScreen1_3, TappedOkay1_3)

enum class IntroTrendsFunnelEvents {
    Invalid = -1,
    TrendsIntro_GuideInitialTalking_Step1 = 0,
    TrendsIntro_SelectVelmora,
    TrendsIntro_GuideTrendsTalking_Step2,
    TrendsIntro_GuideTrendsTalking_Step3,
};
VELMORA_ENUM(IntroTrendsFunnelEvents, Invalid, TrendsIntro_GuideInitialTalking_Step1, TrendsIntro_SelectVelmora,
             TrendsIntro_GuideTrendsTalking_Step2, TrendsIntro_GuideTrendsTalking_Step3)

enum class OptionalTagsFunnelEvents {
    Invalid = -1,
    OptionalTags_GuideInitialTalking_Step1 = 0,
    OptionalTags_GuideInitialTalking_Step2,
    OptionalTags_PartialTagsCapture,
    OptionalTags_AllTagsCapture,
    OptionalTags_NoTagsCapture,
};
VELMORA_ENUM(OptionalTagsFunnelEvents, Invalid, OptionalTags_GuideInitialTalking_Step1,
             OptionalTags_GuideInitialTalking_Step2, OptionalTags_PartialTagsCapture, OptionalTags_AllTagsCapture,
             OptionalTags_NoTagsCapture)

enum class MultiTrendsFunnelEvents {
    Invalid = -1,
    MultiTrends_GuideInitialTalking_Step1 = 0,
    MultiTrends_GuidePhotoLowerLikes,
};
VELMORA_ENUM(MultiTrendsFunnelEvents, Invalid, MultiTrends_GuideInitialTalking_Step1, MultiTrends_GuidePhotoLowerLikes)

/// Adds the player's progress to every event that asks for the common values: "ov:LevelEnds", "ov:TotalBreeds",
/// "ov:Likes" and "ov:PlayerProgress" (1 before the player is known).
class VOSKCommonSegmentationProvider : public Ombrel::Analytics::ICommonSegmentationProvider {
public:
    /// Once, however often it is called.
    static void Register();

    void AttachCommonSegmentationParams(Ombrel::Analytics::AnalyticEvent& analyticEvent) override;
};

/// Runs the game's funnels: each step is sent once per player, with the frame rate of the stretch since the step
/// before it. It also records the events that the game server asks for in its replies' "analytics" key.
class AnalyticsManager : public Component {
public:
    /// The kinds of event that the server may ask for.
    enum class EventType { CTA = 0, Currency = 1, LevelUp = 3, Attribution = 5 };

    using FunnelType = ::FunnelType;
    using NufFunnelEvent = ::NufFunnelEvent;

    /// The version of the funnels, part of each step's once-key.
    static constexpr int NUF_FUNNEL_VERSION = 14;

    /// One funnel step by name and number.
    struct EventData {
        int Value = -1;
        std::string Name;
        FunnelType Funnel = FunnelType::nuf;

        template <class E>
        static EventData FromEnum(E step, FunnelType funnel) {
            return {static_cast<int>(step), EnumName(step), funnel};
        }
    };

    /// The profile key that says the step was sent.
    static std::string FunnelOnceKey(FunnelType funnel, int eventValue);
    /// Sends a step once per player: a negative number sends nothing, and neither does a second time.
    static void SendFunnelEvent(const std::string& eventName, int eventValue, FunnelType funnel);
    static void SendFunnelEvent(const EventData& data);
    static void SendFunnelEvent(NufFunnelEvent step);

    /// Keeps a new-user step to be sent only if the player reaches the control that asks for it.
    static void StageFunnelEvent(NufFunnelEvent step);
    /// Sends a staged step, once for each time it was staged; an unstaged one sends nothing.
    static void ConditionallySendFunnelEvent(NufFunnelEvent step);
    static void FlushFunnelEvents();
    static const std::vector<NufFunnelEvent>& PendingFunnelEvents();

    /// The frame-rate measurement ids of a step's stretch, whatever its funnel.
    static std::string FpsAverageId(int eventValue);
    static std::string FpsBandId(int eventValue, int max);

    /// One event object, or a list of them, each keyed by its type's number. Malformed ones are logged and skipped.
    static void OnServerEvents(const Json& events);

private:
    void OnCreate() override;
};
VELMORA_ENUM(AnalyticsManager::EventType, CTA, Currency, LevelUp, Attribution)
