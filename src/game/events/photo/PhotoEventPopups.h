#pragma once

#include "game/app/views/VOSKUIPopup.h"
#include "game/app/views/VOSKUIScreen.h"
#include "game/events/photo/PhotoEventViews.h"
#include "game/gameserver/VOSKOnlineService.h"
#include "game/rewards/RewardViews.h"
#include "lib/ui/flow/ViewEnterParams.h"

namespace Ombrel::UI {
class LocaliseTextBase;
}

class Animator;
class Camera;
class RewardReusableElement;
class RewardSingleValueComponent;
class ScrollView;
class TimerUI;
class TextGraphic;
class ImageGraphic;
struct LeaderboardRewardTier;
struct LeaderboardEntry;

/// Pays an entry whose time is up: its photo, stars and votes, and its reward through the reward flow. The hub opens
/// it with "GoToSubmissionRewards" and waits until it has closed.
class PhotoEventSubmissionRewardsPopup : public VOSKUIPopup {
public:
    struct EnterParams : ViewEnterParams {
        VOSK::Online::VOSKOnlineService::Reward ReceivedReward;
        UserEventPhotoPtr Photo;
    };

    static void Describe(Type<PhotoEventSubmissionRewardsPopup>& type);
    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void PerformCustomBackBehaviour() override { Collect(); }
    /// Once: the reward flow, then the popup closes. What the flow showed no popup of its own for flies from this
    /// popup's icons to the HUD first.
    void Collect();
    /// The reward's currencies fly from their icons here to the HUD's counters; then the popup closes.
    void Flyup();
    /// Closes this popup, with whatever was opened above it.
    void OnComplete();

private:
    Routine LaunchRewardsPopup();
    /// Props each in a display of their own; the rest of the reward in the reward composite.
    void InitialiseReward(const Balancing::RewardData& reward);
    /// The rewards pop in one after the other.
    void AnimateEntrance();
    /// Where a currency's icon stands on the screen, or the popup's middle.
    Vec2 IconPosition(CurrencyType currency) const;

    Handle<Camera> m_uiCamera;
    Handle<UserEventPhotoComposite> m_photoComposite;
    Handle<RewardComposite> m_rewardComposite;
    Handle<SceneObject> m_rewardParent;
    /// A slot holding one reward element, copied for each prop.
    Handle<SceneObject> m_propTemplate;
    std::vector<Handle<SceneObject>> m_propDisplays;
    std::shared_ptr<EnterParams> m_params;
    Balancing::RewardData m_shownReward;
    bool m_collected = false;
};

/// Which side the player chose.
enum class VoteResult { None, PhotoA, PhotoB };
VELMORA_ENUM(VoteResult, None, PhotoA, PhotoB)

/// Shows or hides objects by the vote on the current pair.
class HideWhenVoteComponent : public Component, public Ombrel::UI::IInformationView<VoteResult> {
public:
    static void Describe(Type<HideWhenVoteComponent>& type);
    void Show(const VoteResult& vote) override;

private:
    VoteResult m_thisVote = VoteResult::None;
    bool m_inverted = false;
    std::vector<Handle<SceneObject>> m_objectsToHide;
};
class VoteComposite : public Ombrel::UI::AInformationComposite<VoteResult> {};

/// Pairs of photos of the current event, one at a time: the player picks one and the screen moves on by itself. After
/// the last pair it sends every choice and shows the tickets earned. Fire "GoToVoting".
class EventVotingScreen : public VOSKUIScreen {
public:
    static void Describe(Type<EventVotingScreen>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void OnFocusRegained() override;
    void PerformCustomBackBehaviour() override { Trigger("GoToPvPHub"); }

    void VoteA() { Vote(VoteResult::PhotoA); }
    void VoteB() { Vote(VoteResult::PhotoB); }
    /// A second vote on a pair is ignored.
    void Vote(VoteResult vote);
    void Next();

    int CurrentPairIndex() const { return m_currentPairIndex; }
    /// The prompt of a pair: a player's side's, else one of the event's by the photos' ids.
    static PhotoEventPromptPtr PromptOf(const EventVotingPair& pair);

private:
    void RefreshUI();
    Routine AutomaticNext();
    Routine PreLoadPhotos();
    Routine SubmitVotes();

    Handle<EventVotingDataComposite> m_photoAComposite, m_photoBComposite;
    Handle<PhotoEventPromptComposite> m_promptComposite;
    Handle<Ombrel::UI::LocaliseTextBase> m_photoPairCount;
    Handle<VoteComposite> m_voteComposite;
    float m_secondsBeforeAutomaticNext = 4;
    /// Brings the next pair in.
    Handle<Animator> m_animator;
    std::string m_nextTrigger = "Next";

    VoteResult m_previousVote = VoteResult::None;
    int m_currentPairIndex = 0;
    RoutineHandle m_pendingNext;
    bool m_submitting = false;
};

/// The tickets that a round of votes earned, and a video that adds a bonus.
class EventEnergyRewardPopup : public VOSKUIPopup {
public:
    struct EnterParams : ViewEnterParams {
        int RewardedTickets = 5;
    };

    static void Describe(Type<EventEnergyRewardPopup>& type);
    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void GoBack();
    void VoteAgain() { ClosePopup(); }
    void OnIVIPressed();

private:
    void OnEndIVI(bool watched);
    Routine ClaimDoubleRewards();

    Handle<RewardSingleValueComponent> m_rewardComponent;
    Handle<SceneObject> m_iviButtonGroup;
    int m_tickets = 0;
};

/// Too few tickets for an entry: the votes earn more.
class NotEnoughEventEnergyPopup : public VOSKUIPopup {
public:
    static void Describe(Type<NotEnoughEventEnergyPopup>& type);
    void GoToVoting();
};

/// One row of a leaderboard: a rank with its player, or a placeholder.
class LeaderboardEntryDisplay : public Component {
public:
    static void Describe(Type<LeaderboardEntryDisplay>& type);
    /// Whether the row is the player's.
    bool Show(int rank, const LeaderboardEntry* entry);
    void Show(const std::string& rank, const std::string& name, const std::string& score, bool isUser,
              bool isPlaceholder);

private:
    Handle<ImageGraphic> m_icon;
    Handle<TextGraphic> m_rank, m_name, m_score;
    Handle<SceneObject> m_youCallout;
};

/// An older leaderboard row, with the rank and the likes spelt out and the player's own in magenta.
class OLDLeaderboardEntry : public Component {
public:
    static void Describe(Type<OLDLeaderboardEntry>& type);
    void Show(const std::string& rank, const std::string& name, const std::string& score, bool isUser);

private:
    Handle<Ombrel::UI::LocaliseTextBase> m_rank, m_name, m_score;
};

/// A reward tier: its ranks' label, its reward and a row for each rank.
class LeaderboardRewardTierDisplay : public RewardComposite {
public:
    /// However wide a tier the server sends, no more rows than this are made.
    static constexpr int MaxRows = 1000;

    static void Describe(Type<LeaderboardRewardTierDisplay>& type);
    void DisplayReward(const LeaderboardRewardTier& tier);
    Handle<LeaderboardEntryDisplay> GetOrCreateDisplay(int index);
    /// The player's row, if they hold a rank of the tier shown last.
    const Handle<LeaderboardEntryDisplay>& PlayerRow() const { return m_playerRow; }

private:
    Handle<LeaderboardEntryDisplay> m_entryTemplate, m_playerRow;
    Handle<TextGraphic> m_tierLabels;
    std::vector<Handle<LeaderboardEntryDisplay>> m_rows;
};

/// The current leaderboard's tiers with their players, or why there is none to show.
class LeaderboardDisplay : public Component {
public:
    static void Describe(Type<LeaderboardDisplay>& type);
    void ShowLeaderboardInformation();

private:
    void OnEnable() override { ShowLeaderboardInformation(); }
    /// Once the rows are laid out, the list brings the player's row to its middle, as far as it can.
    Routine ScrollToPlayer(Handle<LeaderboardEntryDisplay> row);

    Handle<SceneObject> m_normalDisplay, m_noLeaderboardDisplay, m_noLeaderboardDisplayText, m_notSubmittedText;
    std::vector<Handle<LeaderboardRewardTierDisplay>> m_tierDisplays;
    Handle<TimerUI> m_leaderboardTimer;
    Handle<ScrollView> m_scrollView;
};

/// The leaderboard of the current photo event. Fire "GoToLeaderboard".
class LeaderboardPopup : public VOSKUIPopup {
public:
    static void Describe(Type<LeaderboardPopup>& type);
    void OnViewEnter(const ViewParams& viewEnterParams) override;

private:
    Routine Refresh();
    Handle<LeaderboardDisplay> m_display;
};
