/*
 * Draws missions, their objectives and their rewards, and sends the player's claims to the server.
 * The views keep the mission, objective or reward last given to them and redraw when shown again;
 * they do not listen for the manager's events themselves. Both kinds of claim go through
 * ClaimAndPresent, which holds the HUD's counters still until the reward has been presented.
 * Reward markers and item views are pooled: they are cloned when short, hidden when spare and used
 * again. The toast collects updated objectives in a queue, but CanSendToast returns false, so
 * TrySendQueuedToast does not start to show them.
 */
#include "game/progression/missions/MissionViews.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/assets/Type.h"
#include "engine/async/Tween.h"
#include "engine/async/Waits.h"
#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/base/Strings.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/controls/Selectable.h"
#include "engine/canvas/layout/Layout.h"
#include "engine/canvas/layout/LayoutGroups.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/helpers/ProgressBar.h"
#include "game/app/input/EnableInputScope.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/balancing/economy/ReceivedReward.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/ProgressServices.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/hud/timers/SkipTimerUI.h"
#include "game/model/IPhotoScore.h"
#include "game/model/TimerUI.h"
#include "game/progression/FeatureManager.h"
#include "game/rewards/RewardManager.h"
#include "lib/text/components/LocaliseTextBase.h"

VELMORA_TYPE(UserMissionComposite)
VELMORA_TYPE(UserMissionTimer)
VELMORA_TYPE(UserMissionRewardsDisplay)
VELMORA_TYPE(MissionCardRewardsUI)
VELMORA_TYPE(MissionObjectiveUI)
VELMORA_TYPE(MissionToastUI)

namespace {

constexpr int BlueprintItemType = 103;
constexpr int ScentItemType = 2;

// Null while no manager is registered, so callers test the result. It is looked up again at each
// use instead of being stored.
MissionManager* Missions() {
    const auto& missions = GameContext::Instance()->MissionManager;
    return missions ? missions.Get() : nullptr;
}

/// A claim's pause of the HUD's counters, lifted whatever the claim's outcome.
void PauseCurrencyRefresh(bool pause) {
    const auto& frame = GameContext::Instance()->Frame;
    if (!frame) return;
    frame->SetPauseCurrencyRefresh(pause);
    // Lifting the pause alone would leave the old amounts on screen, so the counters are refreshed
    // at that moment.
    if (!pause) frame->RefreshCurrencies();
}

/// A claim's request under a scope that blocks input, then the flow of what it paid; the HUD's counters wait for both.
Routine ClaimAndPresent(std::string message,
                        Ombrel::Core::Async::AsyncOperationPtr<VOSK::Online::VOSKOnlineService::Reward> claim) {
    PauseCurrencyRefresh(true);
    // Declared outside the block so that the reward outlives the input scope: input is released
    // before the reward flow begins.
    std::shared_ptr<ReceivedReward> reward;
    {
        const EnableInputScope block(false, message, true);
        reward = co_await claim;
    }
    // A claim that yields no reward skips the flow but still goes on to lift the pause.
    if (reward) co_await RewardManager::WaitForRewardFlow(*reward, 0);
    PauseCurrencyRefresh(false);
}

}  // namespace

// Gives a localisation key, not the text itself.
std::string MissionLocaliser::GetMissionTitle(const Mission& mission, bool) {
    return mission.IsWeekly() ? "missions.weekly_mission_title" : "missions.default_mission_title";
}

// Builds the key from the subtype's name, so renaming an enumerator changes the keys that are
// looked up. A count of 1 takes "singular"; every other count, 0 included, takes "plural".
std::string MissionLocaliser::LocaliseObjective(const Objective& objective) {
    const std::string number = objective.Count == 1 ? "singular" : "plural";
    const std::string subtype = EnumName(objective.Subtype);
    switch (objective.Subtype) {
        case ObjectiveSubtype::photo_x_list:
        case ObjectiveSubtype::earn_x_currency:
        case ObjectiveSubtype::spend_x_currency: {
            // These wordings depend on how many values are listed: photo_x_list with "3-8" and a
            // count of 2 gives "missions.objectives.photo_x_list_value_2_plural".
            const size_t parts = Strings::Split(objective.ObjectiveValue1, '-').size();
            return Format("missions.objectives.{0}_value_{1}_{2}", subtype, parts, number);
        }
        default: return Format("missions.objectives.{0}_{1}", subtype, number);
    }
}

void UserMissionTimer::Describe(Type<UserMissionTimer>& type) {
    type.Optional("timerUI", &UserMissionTimer::m_timerUI)
        .Optional("skipTimerUI", &UserMissionTimer::m_skipTimerUI)
        .Optional("timerToShow", &UserMissionTimer::m_timerToShow)
        .Optional("timeBetweenChecks", &UserMissionTimer::m_timeBetweenChecks);
}

// Points the countdown and the skip control at one of the mission's two resets. The setting is
// checked first, so a wrong value throws before any state changes.
void UserMissionTimer::Show(const MissionPtr& mission) {
    if (m_timerToShow != 0 && m_timerToShow != 1) {
        throw std::invalid_argument(Format("A mission timer shows reset 0 or 1, not {0}", m_timerToShow));
    }
    // Compares pointers, not ids, so the new object that a full update makes for the same mission
    // also sets the count back to 0.
    if (mission != m_currentMission) m_watchCount = 0;
    m_currentMission = mission;
    // A null mission leaves the timers as they were, but it stops the periodic checks in OnUpdate.
    if (!mission) return;
    const DateTime end = m_timerToShow == 1 ? mission->NextWeeklyRefresh : mission->NextDailyRefresh;
    if (m_timerUI) m_timerUI->Show(end);
    if (m_skipTimerUI) m_skipTimerUI->SetTimer(end, mission->ID);
}

void UserMissionTimer::OnUpdate() {
    // A negative interval turns the checks off.
    if (!m_currentMission || m_timeBetweenChecks < 0) return;
    m_timeElapsedSinceLastCheck += Clock::DeltaTime();
    // With an interval of 1 and frames of 0.4, the sum reaches 0.4, 0.8 and then 1.2, so the third
    // frame checks. The excess of 0.2 is dropped by the reset to 0.
    if (m_timeElapsedSinceLastCheck <= m_timeBetweenChecks) return;
    m_timeElapsedSinceLastCheck = 0;
    // Cheap to repeat: the manager contacts the server only when a reset has passed.
    if (auto* missions = Missions()) missions->CheckMissions();
}

// The required members are used without a null test in this class, while the optional button is
// tested first. Making a required one optional means adding those tests.
void UserMissionRewardsDisplay::Describe(Type<UserMissionRewardsDisplay>& type) {
    type.Required("progressBar", &UserMissionRewardsDisplay::m_progressBar)
        .Optional("timeToFill", &UserMissionRewardsDisplay::m_timeToFill)
        .Required("bounds", &UserMissionRewardsDisplay::m_bounds)
        .Required("rewards", &UserMissionRewardsDisplay::m_rewards)
        .Optional("claimButton", &UserMissionRewardsDisplay::m_claimButton)
        .Method("_ClaimMissionRewards", &UserMissionRewardsDisplay::_ClaimMissionRewards);
}

void UserMissionRewardsDisplay::Show(const MissionPtr& mission) {
    if (!mission) return;
    // Markers are placed only when the mission's ID changes; the fill and the marker states are
    // worked out on every call.
    const bool newMission = !m_lastMission || m_lastMission->ID != mission->ID;
    if (newMission) PopulateRewards(mission);
    CalculateRewards(mission, newMission);
}

void UserMissionRewardsDisplay::PopulateRewards(const MissionPtr& mission) {
    m_lastMission = mission;
    if (m_rewards.empty()) return;
    // The markers stand along the bounds, in the space of the markers' parent.
    const SceneObject* space = m_rewards.front()->Object().Parent();
    // The markers are moved by local position, so the bounds have to be measured in their parent's
    // space; without a parent, the bounds' own rectangle serves.
    const Rect bounds = space ? m_bounds->RectIn(*space) : m_bounds->GetRect();
    const float left = bounds.Min().x;
    const float right = bounds.Max().x;
    const auto& tiers = mission->Rewards;
    for (size_t i = 0; i < tiers.size(); ++i) {
        // The first marker is the pattern for clones, so the list needs at least one entry. Clones
        // stay in it for later missions.
        if (i >= m_rewards.size())
            m_rewards.push_back(Instantiate(m_rewards.front(), m_rewards.front()->Object().Parent()));
        SceneObject& marker = m_rewards[i]->Object();
        marker.SetActive(true);
        // With RewardMax 40 and bounds from -100 to 100, a threshold of 10 has the share 0.25 and
        // stands at -50, and 40 stands at 100. The test avoids a division by zero.
        const float share = mission->RewardMax > 0
                                ? static_cast<float>(tiers[i].Threshold) / static_cast<float>(mission->RewardMax)
                                : 0;
        Vec3 position = marker.LocalPosition();
        position.x = Maths::Lerp(left, right, share);
        marker.SetLocalPosition(position);
    }
    // Markers left from a mission with more tiers are hidden, not destroyed, and are switched on
    // again when needed.
    for (size_t i = tiers.size(); i < m_rewards.size(); ++i) m_rewards[i]->Object().SetActive(false);
    // Limits the later loops to markers that belong to a tier, so the hidden ones are left alone.
    m_tierCount = std::min(tiers.size(), m_rewards.size());
}

void UserMissionRewardsDisplay::CalculateRewards(const MissionPtr& mission, bool newMission) {
    // An objective value of 25 with RewardMax 40 fills 0.625 of the bar. The clamp holds it at
    // full once the value passes the last tier.
    const float target =
        mission->RewardMax > 0
            ? std::clamp(static_cast<float>(mission->ObjectiveValue) / static_cast<float>(mission->RewardMax), 0.0f,
                         1.0f)
            : 0.0f;
    // A new mission jumps straight to its fill, because sliding there from another mission's value
    // would suggest progress. Differences of up to 0.01 are also set directly.
    if (std::abs(target - Fill()) > 0.01f && !newMission) {
        StartRoutine(FillProgressBar(Fill(), target));
    } else {
        m_progressBar->SetProgress(target);
    }
    if (m_claimButton) m_claimButton->SetInteractable(mission->RewardsToCollect());
    for (size_t i = 0; i < m_tierCount; ++i) {
        const int threshold = mission->Rewards[i].Threshold;
        // The two flags exclude each other. With 10 claimed and a value of 25, the tier at 10 is
        // collected, 20 is ready and 40 is neither; the ready test is the one that
        // RewardsToCollect uses for the button.
        m_rewards[i]->SetBool(m_collectedAnimBool, mission->ClaimedObjValue >= threshold);
        m_rewards[i]->SetBool(m_readyToCollectAnimBool,
                              mission->ClaimedObjValue < threshold && threshold <= mission->ObjectiveValue);
    }
}

Routine UserMissionRewardsDisplay::FillProgressBar(float current, float target) {
    // The tween's callback holds its own handle and tests it at each step, as the bar may be gone
    // before the tween ends.
    const Handle<ProgressBar> bar = m_progressBar;
    co_await Tween::Value(this, current, target, m_timeToFill, [bar](float fill) {
        if (bar) bar->SetProgress(fill);
    });
}

float UserMissionRewardsDisplay::Fill() const {
    return m_progressBar->Progress();
}

// Returns only the markers in use, without the hidden spares behind them.
std::vector<Handle<Animator>> UserMissionRewardsDisplay::Markers() const {
    return {m_rewards.begin(), m_rewards.begin() + static_cast<std::ptrdiff_t>(m_tierCount)};
}

void UserMissionRewardsDisplay::_ClaimMissionRewards() {
    // Tested again at the click, so a press with nothing to collect sends no request.
    if (m_lastMission && m_lastMission->RewardsToCollect()) {
        CoroutineManager::Instance()->StartRoutine(AsyncClaimMissions(m_lastMission->ID));
    }
}

// Takes the ID by value and reads no member, so the rest of the claim does not depend on what the
// view shows by then. It claims for the whole mission, not for a single tier.
Routine UserMissionRewardsDisplay::AsyncClaimMissions(int missionID) {
    co_await ClaimAndPresent(Format("[UserMissionRewardsDisplay] Claiming rewards for Mission[{0}]", missionID),
                             VOSK::Online::GetService<VOSK::Online::VOSKMissionService>()->CollectMission(missionID));
}

void MissionCardRewardsUI::Describe(Type<MissionCardRewardsUI>& type) {
    type.Optional("sc", &MissionCardRewardsUI::m_sc)
        .Optional("pc", &MissionCardRewardsUI::m_pc)
        .Optional("userExp", &MissionCardRewardsUI::m_userExp)
        .Optional("blueprintTemplate", &MissionCardRewardsUI::m_blueprintTemplate)
        .Optional("scentTemplate", &MissionCardRewardsUI::m_scentTemplate)
        .Required("itemTemplate", &MissionCardRewardsUI::m_itemTemplate)
        .Optional("itemsPerPage", &MissionCardRewardsUI::m_itemsPerPage)
        .Optional("itemsCycleTime", &MissionCardRewardsUI::m_itemsCycleTime)
        .Optional("rect", &MissionCardRewardsUI::m_rect)
        .Optional("layoutGroup", &MissionCardRewardsUI::m_layoutGroup);
}

// Fills the card with one reward: first its amounts, then its items, then the first page. A null
// reward leaves the card as it is.
void MissionCardRewardsUI::ShowReward(const RewardPtr& reward) {
    if (!reward) return;
    // Showing the same reward again must not rebuild the card, or the page cycle would start over
    // each time.
    if (m_reward && m_reward->RewardID == reward->RewardID) return;
    if (m_layoutGroup) {
        // The layout group is off while elements are switched and cloned, and
        // EnableLayoutAfterFrame brings it back once the frame has ended.
        m_layoutGroup->SetEnabled(false);
        CoroutineManager::Instance()->StartRoutine(EnableLayoutAfterFrame());
    }
    m_reward = reward;
    // Comes before DisableAll, which goes through the element lists and has to find the templates
    // in them.
    CopyStartingElements();
    m_validItems.clear();
    DisableAll();

    const auto amount = [this](const Handle<RewardSingleValueComponent>& view, int value) {
        // Amounts of 0 or less, and amounts without a view, take no place in the pages.
        if (!view || value <= 0) return;
        view->ShowDirect(value);
        m_validItems.push_back(Handle<SceneObject>(&view->Object()));
    };
    amount(m_sc, reward->RewardSC);
    amount(m_pc, reward->RewardPC);
    amount(m_userExp, reward->RewardXP);

    const auto& items = BalancingManager::Get<ItemBalancingData>();
    for (const ItemQuantity& entry : reward->GetItemsList()) {
        const auto item = items.GetItemFromID(entry.ItemID);
        // An unknown item is logged and left out, and the rest of the reward is still shown.
        if (!item) {
            Log::Error(LogID::UI, "Missing item id {0}", entry.ItemID);
            continue;
        }
        // An item that matches both types counts as a blueprint. Where the special template is
        // missing, the item falls back to the general one, which is required.
        Kind& kind = item->CheckItemIsOfType(BlueprintItemType) && m_blueprints.Template ? m_blueprints
                     : item->CheckItemIsOfType(ScentItemType) && m_scents.Template       ? m_scents
                                                                                         : m_items;
        AddItem(kind, entry.ItemID, entry.Quantity);
    }

    const int perPage = std::max(1, m_itemsPerPage);
    // Rounds up: 7 elements at 3 per page give (7 + 2) / 3 = 3 pages, and no elements give 0.
    m_pages = (static_cast<int>(m_validItems.size()) + perPage - 1) / perPage;
    m_pageIndex = 0;
    // Everything is hidden first, because DisplayPage only switches elements on.
    for (const auto& element : m_validItems) element->SetActive(false);
    DisplayPage();
}

void MissionCardRewardsUI::CopyStartingElements() {
    m_blueprints.Template = m_blueprintTemplate;
    m_scents.Template = m_scentTemplate;
    m_items.Template = m_itemTemplate;
    for (Kind* kind : {&m_blueprints, &m_scents, &m_items}) {
        // The template itself is the first element, so a single item needs no clone. The test for
        // an empty list keeps later calls from adding it twice.
        if (kind->Elements.empty() && kind->Template) kind->Elements.push_back(kind->Template);
    }
}

void MissionCardRewardsUI::DisableAll() {
    for (const auto& view : {m_sc, m_pc, m_userExp}) {
        if (view) view->Object().SetActive(false);
    }
    for (Kind* kind : {&m_blueprints, &m_scents, &m_items}) {
        for (const auto& element : kind->Elements) element->Object().SetActive(false);
        // Starting again at 0 lets AddItem reuse the views of the previous reward.
        kind->NextFree = 0;
    }
}

void MissionCardRewardsUI::AddItem(Kind& kind, int itemID, int amount) {
    // With two elements in the pool, a third item is the first to need a clone.
    if (kind.NextFree >= kind.Elements.size()) {
        kind.Elements.push_back(Instantiate(kind.Template, kind.Template->Object().Parent()));
    }
    // Bound only after the possible push_back, which could move the vector's storage and leave the
    // reference dangling.
    const auto& element = kind.Elements[kind.NextFree++];
    element->Show(itemID, amount);
    m_validItems.push_back(Handle<SceneObject>(&element->Object()));
}

// Shows the elements of the current page and sets the time for the next turn. If everything fits
// on one page, it passes to DisplayAll, which ends the cycling.
void MissionCardRewardsUI::DisplayPage() {
    const auto perPage = static_cast<size_t>(std::max(1, m_itemsPerPage));
    if (m_validItems.size() > perPage) {
        const size_t first = static_cast<size_t>(m_pageIndex) * perPage;
        // The last page can be short: with 7 elements at 3 per page, page 2 covers index 6 alone,
        // and the second test stops the loop there.
        for (size_t i = first; i < first + perPage && i < m_validItems.size(); ++i) m_validItems[i]->SetActive(true);
        m_nextResetTime = Clock::Time() + m_itemsCycleTime;
    } else {
        DisplayAll();
        return;
    }
    RelayOut();
}

void MissionCardRewardsUI::DisplayAll() {
    for (const auto& element : m_validItems) element->SetActive(true);
    // A negative time tells OnUpdate that there is no page to turn.
    m_nextResetTime = -1;
    RelayOut();
}

// Covers the same range as DisplayPage, so the two must keep the same arithmetic or elements would
// stay on after a turn.
void MissionCardRewardsUI::SetPageActive(bool active) {
    const auto perPage = static_cast<size_t>(std::max(1, m_itemsPerPage));
    const size_t first = static_cast<size_t>(m_pageIndex) * perPage;
    for (size_t i = first; i < first + perPage && i < m_validItems.size(); ++i) m_validItems[i]->SetActive(active);
}

void MissionCardRewardsUI::OnUpdate() {
    const auto perPage = static_cast<size_t>(std::max(1, m_itemsPerPage));
    if (m_validItems.size() <= perPage || m_nextResetTime < 0 || Clock::Time() < m_nextResetTime) return;
    // The old page is hidden before the index moves, since SetPageActive works from m_pageIndex.
    SetPageActive(false);
    // Three pages run 0, 1, 2 and then 0 again; the lower limit of 1 guards the remainder against
    // a zero divisor.
    m_pageIndex = (m_pageIndex + 1) % std::max(1, m_pages);
    DisplayPage();
}

void MissionCardRewardsUI::OnEnable() {
    // The card may have been filled while it was disabled, so its layout is rebuilt when it comes
    // on.
    RelayOut();
}

void MissionCardRewardsUI::RelayOut() {
    if (m_rect) Layout::RebuildNow(m_rect->Object());
}

Routine MissionCardRewardsUI::EnableLayoutAfterFrame() {
    // CoroutineManager runs this, so the card can be destroyed during the wait. The handle is
    // tested before any member is touched.
    const Handle<MissionCardRewardsUI> self(this);
    co_await WaitEndOfFrame();
    if (!self) co_return;
    if (self->m_layoutGroup) self->m_layoutGroup->SetEnabled(true);
    self->RelayOut();
}

void MissionObjectiveUI::Describe(Type<MissionObjectiveUI>& type) {
    type.Optional("checkMark", &MissionObjectiveUI::m_checkMark)
        .Optional("doneBacking", &MissionObjectiveUI::m_doneBacking)
        .Optional("rewardShine", &MissionObjectiveUI::m_rewardShine)
        .Optional("collectedCover", &MissionObjectiveUI::m_collectedCover)
        .Required("objectiveText", &MissionObjectiveUI::m_objectiveText)
        .Optional("toGoParent", &MissionObjectiveUI::m_toGoParent)
        .Optional("toGoText", &MissionObjectiveUI::m_toGoText)
        .Optional("objectiveReward", &MissionObjectiveUI::m_objectiveReward)
        .Method("_OnClick", &MissionObjectiveUI::_OnClick);
}

// Draws an objective in one of three states: open, complete but unclaimed, or claimed. A null one
// leaves the old picture but makes clicks do nothing.
void MissionObjectiveUI::Init(const ObjectivePtr& objective) {
    m_currentObjective = objective;
    if (!objective) return;
    const bool complete = objective->IsComplete();
    if (m_checkMark) m_checkMark->SetActive(complete);
    // The backing and the shine invite a claim, so they go once it is made, while the check mark
    // stays as long as the objective is complete.
    if (m_doneBacking) m_doneBacking->SetActive(complete && !objective->Claimed);
    if (m_rewardShine) m_rewardShine->SetActive(complete && !objective->Claimed);
    if (m_collectedCover) m_collectedCover->SetActive(objective->Claimed);
    if (m_objectiveReward) {
        const auto reward = BalancingManager::Get<RewardsBalancingData>().GetRewardData(objective->RewardID);
        // A reward id that the balancing data does not know hides the reward view instead of
        // leaving the previous objective's reward there.
        m_objectiveReward->Object().SetActive(reward != nullptr);
        if (reward) m_objectiveReward->Show(reward);
    }

    const std::string key = MissionLocaliser::LocaliseObjective(*objective);
    const auto photos = AsInterface<IPhotoScore>(GameContext::Instance()->PhotoManager);
    const auto grade = Strings::ParseInt(objective->ObjectiveValue1);
    // The grade is added only for its own subtype, with a photo manager present and a value that
    // parses as a number; otherwise the text gets the count alone.
    const auto gradeText = objective->Subtype == ObjectiveSubtype::grade_x_min && photos && grade
                               ? photos->GradeInlineString(*grade)
                               : std::nullopt;
    if (gradeText) {
        m_objectiveText->SetText(key, objective->Count, *gradeText);
    } else {
        m_objectiveText->SetText(key, objective->Count);
    }

    // At 2 of 5 the progress is shown; a count of 1 has no steps worth showing, and a complete
    // objective has none left.
    const bool toGo = objective->CurrentCount < objective->Count && objective->Count > 1;
    if (m_toGoParent) m_toGoParent->SetActive(toGo);
    // The count can still be -1 when the server sent none, and it is then shown as 0.
    if (m_toGoText && toGo) m_toGoText->UpdateParameters(std::max(0, objective->CurrentCount), objective->Count);
}

void MissionObjectiveUI::_OnClick() {
    // The same condition as for the shine, so only an objective that is drawn as claimable can
    // start a claim.
    if (m_currentObjective && m_currentObjective->IsComplete() && !m_currentObjective->Claimed) {
        CoroutineManager::Instance()->StartRoutine(ClaimObjective());
    }
}

Routine MissionObjectiveUI::ClaimObjective() {
    // The id is copied before the wait, since Init may give this view another objective in the
    // meantime.
    const int id = m_currentObjective ? m_currentObjective->ID : -1;
    co_await ClaimAndPresent(Format("[MissionObjectiveUI] Claiming Objective[{0}]", id),
                             VOSK::Online::GetService<VOSK::Online::VOSKMissionService>()->ClaimObjective(id));
}

void MissionToastUI::Describe(Type<MissionToastUI>& type) {
    type.Optional("animator", &MissionToastUI::m_animatior)
        .Optional("canvasGroup", &MissionToastUI::m_canvasGroup)
        .Optional("objectiveUI", &MissionToastUI::m_objectiveUI)
        .Optional("objectiveText", &MissionToastUI::m_objectiveText)
        .Optional("photoObjectiveText", &MissionToastUI::m_photoObjectiveText)
        .Optional("prevMessageText", &MissionToastUI::m_prevMessageText)
        .Optional("currentMessageText", &MissionToastUI::m_currentMessageText)
        .Optional("delay", &MissionToastUI::m_delay)
        .Optional("predelay", &MissionToastUI::m_predelay)
        .Optional("animLayer", &MissionToastUI::m_animLayer)
        .Optional("collectableOpenTrigger", &MissionToastUI::m_collectableOpenTrigger)
        .Optional("collectableCloseTrigger", &MissionToastUI::m_collectableCloseTrigger)
        .Optional("completeOpenTrigger", &MissionToastUI::m_completeOpenTrigger)
        .Optional("completeCloseTrigger", &MissionToastUI::m_completeCloseTrigger)
        .Optional("incompleteOpenTrigger", &MissionToastUI::m_incompleteOpenTrigger)
        .Optional("incompleteCloseTrigger", &MissionToastUI::m_incompleteCloseTrigger)
        .Optional("defaultState", &MissionToastUI::m_defaultState);
}

void MissionToastUI::OnCreate() {
    GameContext::Instance()->MissionToast = Handle<MissionToastUI>(this);
    // Starts out invisible, although the object itself may be active.
    if (m_canvasGroup) m_canvasGroup->SetAlpha(0);
}

void MissionToastUI::OnDestroy() {
    auto& slot = GameContext::Instance()->MissionToast;
    // Clears the slot only if it still holds this toast, so a successor stays registered.
    if (slot.Get() == this) slot = nullptr;
}

void MissionToastUI::OnEnable() {
    // Gives objectives that were queued while the toast was inactive another try.
    TrySendQueuedToast(true);
}

void MissionToastUI::OnObjectiveUpdated(const ObjectivePtr& objective) {
    if (!objective) return;
    // Compared by ID because a full update replaces the objects. One already queued needs no
    // second entry, as partial updates change the shared object in place.
    const bool queued = std::ranges::any_of(m_objectiveQueue, [&](const auto& o) { return o->ID == objective->ID; });
    if (!queued) m_objectiveQueue.push_back(objective);
}

bool MissionToastUI::CanSendToast() const {
    // What a toast would wait for; missions are dormant, so none is ever sent.
    [[maybe_unused]] const bool shown = Object().IsActiveInHierarchy() && !m_showing;
    const auto& features = GameContext::Instance()->FeatureManager;
    [[maybe_unused]] const bool unlocked = features && features->IsUnlocked(Game::Features::Features::Missions);
    return false;
}

void MissionToastUI::TrySendQueuedToast(bool predelay) {
    // A refusal leaves the queue untouched, so its objectives remain for a later call.
    if (!CanSendToast()) return;
    SortList();
    StartRoutine(ShowObjective(predelay));
}

void MissionToastUI::SortList() {
    auto* missions = Missions();
    const auto rank = [missions](const ObjectivePtr& objective) {
        const bool missionComplete = missions && missions->IsMissionComplete(objective->MissionID);
        return std::pair(missionComplete, objective->IsComplete());
    };
    // False sorts before true, and ShowObjective takes from the back. Objectives of complete
    // missions therefore come first, then other complete ones, then open ones; among equals, the
    // latest added leads.
    std::ranges::stable_sort(m_objectiveQueue, std::less<>(), rank);
}

MissionPtr MissionToastUI::GetMission(int) const {
    return nullptr;
}

Routine MissionToastUI::ShowObjective(bool predelay) {
    if (predelay) co_await WaitSeconds(m_predelay);
    m_showing = true;
    while (!m_objectiveQueue.empty()) {
        // The pointer is copied before pop_back, which destroys the queue's own.
        const ObjectivePtr objective = m_objectiveQueue.back();
        m_objectiveQueue.pop_back();
        const MissionPtr mission = GetMission(objective->MissionID);
        if (!mission) {
            Log::Error(LogID::MISSIONS, "no mission found for objective {0}:{1}", objective->ID,
                       objective->BalancingObjectiveID);
            continue;
        }
        const bool photo = objective->Subtype == ObjectiveSubtype::photo_x_list;
        if (m_photoObjectiveText) m_photoObjectiveText->SetActive(photo);
        if (m_objectiveText) m_objectiveText->SetActive(!photo);
        if (!photo && m_objectiveUI) m_objectiveUI->Init(objective);

        auto* missions = Missions();
        const bool missionComplete = missions && missions->IsMissionComplete(mission->ID);
        if (m_prevMessageText) m_prevMessageText->SetText("core.out_of", objective->PrevCurrentCount, objective->Count);
        std::string open = m_incompleteOpenTrigger, close = m_incompleteCloseTrigger;
        // A complete mission outranks a complete objective: both use the same message, but the
        // mission has its own pair of triggers. Opening and closing triggers are chosen together
        // so that they match.
        if (missionComplete || objective->IsComplete()) {
            if (m_currentMessageText) m_currentMessageText->SetKey("explore.complete");
            open = missionComplete ? m_collectableOpenTrigger : m_completeOpenTrigger;
            close = missionComplete ? m_collectableCloseTrigger : m_completeCloseTrigger;
        } else if (m_currentMessageText) {
            m_currentMessageText->SetText("core.out_of", objective->CurrentCount, objective->Count);
        }
        if (m_animatior) m_animatior->SetTrigger(open);
        co_await WaitSeconds(m_delay);
        if (m_animatior) m_animatior->SetTrigger(close);
        // Waits for the closing animation to return to the default state, so that the next
        // objective does not cut into it.
        co_await WaitForAnimToReachState(m_defaultState);
        if (!m_objectiveQueue.empty()) {
            Log::Info(LogID::MISSIONS, "[MISSIONS] Queue contains {0} item(s) triggering the next",
                      m_objectiveQueue.size());
        }
    }
    Log::Info(LogID::MISSIONS, "No items in queue, setting showing to false");
    m_showing = false;
}

Routine MissionToastUI::WaitForAnimToReachState(std::string stateName) {
    // Without an animator there is no state to reach, so the wait ends at once.
    if (!m_animatior) co_return;
    while (!m_animatior->CurrentState(m_animLayer).IsName(stateName)) co_await NextFrame();
}
