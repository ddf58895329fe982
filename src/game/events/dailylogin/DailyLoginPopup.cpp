/*
 * Draws the daily login calendar and carries out its claims. Opening the popup reads the reward
 * table, makes a card for each whole week and gives each day its row, reward and running number.
 * Later changes go through UpdateState, which picks the claim button, the bonus button or the
 * timer and redraws the cards. Claims run on the app's runner with a handle to the popup, which
 * may be gone when they resume. While m_claiming is set, UpdateState and further claims return at
 * once, so it must be cleared before the UpdateState that ends a claim.
 */
#include "game/events/dailylogin/DailyLoginPopup.h"

#include "engine/assets/Type.h"
#include "engine/async/Tween.h"
#include "engine/async/Waits.h"
#include "engine/base/Format.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/controls/ScrollView.h"
#include "engine/canvas/graphics/Graphic.h"
#include "engine/canvas/graphics/MeshEffects.h"
#include "engine/canvas/layout/Layout.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/input/EnableInputScope.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/CustomCatTables.h"
#include "game/balancing/economy/ReceivedReward.h"
#include "game/events/dailylogin/DailyLoginCalendar.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/ProgressServices.h"
#include "game/hud/badges/NewGeneBadge.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/hud/helpers/EngineUtils.h"
#include "game/hud/helpers/Utils.h"
#include "game/marketing/advertising/AdvertisingManager.h"
#include "game/marketing/analytics/ANXTracking.h"
#include "game/model/TimeModel.h"
#include "game/model/TimerUI.h"
#include "game/model/VOSKUser.h"
#include "game/model/VOSKUserManager.h"
#include "game/model/cats/CatComposite.h"
#include "game/model/cats/CatData.h"
#include "game/rewards/RewardManager.h"
#include "game/rewards/RewardViews.h"
#include "game/rewards/UpsellQueueManager.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(DailyLoginCard)
VELMORA_TYPE(DailyLoginCatCard)
VELMORA_TYPE(DailyLoginWeekCard)
VELMORA_TYPE(DailyLoginPopup)

namespace {

using namespace DailyLoginCalendar;

constexpr std::string_view BonusPlacement = "ivi_daily_login_bonus";
// Sent with both the click and the conversion, so that the two events can be matched.
constexpr std::string_view BonusCTA = "daily_bonus";

const VOSKUser* User() {
    return VOSKUser::Current();
}

// False without a user too. The popup then offers the claim button, but Claim itself checks for
// the user and does nothing.
bool Waiting() {
    const VOSKUser* user = User();
    return user && !user->CanCollectDailyReward();
}

// Null for an empty id, which is how a row says that it has no bonus; the lookup is not asked
// about it.
DailyLoginCard::RewardPtr RewardOf(const std::string& id) {
    return id.empty() ? nullptr : BalancingManager::Get<RewardsBalancingData>().GetRewardData(id);
}

// The table's rows in table order, as a list of its own. A row's index is the day's position in
// the cycle, so the order must be kept.
std::vector<DailyLoginCard::RowPtr> Rows() {
    const auto& data = BalancingManager::Get<DailyLoginRewardsBalancingData>().Data();
    return {data.begin(), data.end()};
}

}  // namespace

// The two required parts are used without a check in UpdateState; the optional ones are tested
// first.
void DailyLoginCard::Describe(Type<DailyLoginCard>& type) {
    type.Required("dayLabel", &DailyLoginCard::m_dayLabel)
        .Required("rewardComposite", &DailyLoginCard::m_rewardComposite)
        .Optional("shine", &DailyLoginCard::m_shine)
        .Optional("collected", &DailyLoginCard::m_collected)
        .Optional("shadow", &DailyLoginCard::m_shadow)
        .Optional("bonus", &DailyLoginCard::m_bonus)
        .Optional("bonusComposite", &DailyLoginCard::m_bonusComposite)
        .Optional("bonusClaimed", &DailyLoginCard::m_bonusClaimed)
        .Optional("bonusShine", &DailyLoginCard::m_bonusShine)
        .Optional("hideWhenClaimed", &DailyLoginCard::m_hideWhenClaimed);
}

// Everything that UpdateState reads is stored before it is called. The day is the running number
// across cycles, not the row's index, because it is compared with the user's last claimed day.
void DailyLoginCard::ShowDailyLoginReward(RowPtr row, RewardPtr reward, int day) {
    m_row = std::move(row);
    m_reward = std::move(reward);
    m_bonusReward = m_row ? RewardOf(m_row->BonusRewardID) : nullptr;
    m_day = day;
    Object().SetActive(true);
    UpdateState();
}

void DailyLoginCard::UpdateState() {
    const VOSKUser* user = User();
    // Days count from 0, so -1 means that none is claimed; with no user, day 0 then gets the
    // shine. With 9 claimed, the next claim waiting and the bonus not taken, card 9 reads as
    // claimed with its bonus shining, and card 10 is labelled 11 and does not shine yet.
    const int claimed = user ? user->ClaimedDailyRewardDay() : -1;
    const DayState state = StateOf(m_day, claimed, Waiting(), user ? user->ClaimedBonusDailyReward() : true);

    if (state.Claimed) {
        m_dayLabel->SetKey("daily_login.claimed");
    } else {
        m_dayLabel->SetText("daily_login.day_number", m_day + 1);
    }
    m_rewardComposite->Show(m_reward);
    EngineUtils::SetActiveSafe(m_collected, state.Claimed);
    if (m_shadow) m_shadow->SetEnabled(!state.Claimed);
    EngineUtils::SetActiveSafe(m_shine, state.Shine);
    for (const auto& object : m_hideWhenClaimed) EngineUtils::SetActiveSafe(object, !state.Claimed);

    EngineUtils::SetActiveSafe(m_bonus, m_bonusReward != nullptr);
    // A day without a bonus stops here, so the remaining bonus parts keep whatever state they had.
    if (!m_bonusReward) return;
    if (m_bonusComposite) m_bonusComposite->Show(m_bonusReward);
    EngineUtils::SetActiveSafe(m_bonusClaimed, state.BonusClaimedOverlay);
    EngineUtils::SetActiveSafe(m_bonusShine, state.BonusShine);
}

void DailyLoginCatCard::DailyLoginCrossFadeGroup::Describe(Type<DailyLoginCrossFadeGroup>& type) {
    type.Optional("graphics", &DailyLoginCrossFadeGroup::m_graphics)
        .Optional("canvasGroups", &DailyLoginCrossFadeGroup::m_canvasGroups);
}

// Takes the designed alphas once, before the first fade. Taken again later they would be 0 or
// half-way values, and a graphic designed at 0.6 could not return to it.
void DailyLoginCatCard::DailyLoginCrossFadeGroup::RememberAlphas() {
    if (std::exchange(m_remembered, true)) return;
    // An empty slot still gets a value, so that the indexes of the two lists stay in step for
    // FadeTo.
    for (const auto& graphic : m_graphics) m_graphicAlphas.push_back(graphic ? graphic->Alpha() : 1.0f);
    for (const auto& group : m_canvasGroups) m_canvasGroupAlphas.push_back(group ? group->Alpha() : 1.0f);
}

void DailyLoginCatCard::DailyLoginCrossFadeGroup::FadeTo(bool shown, float seconds) {
    RememberAlphas();
    for (std::size_t i = 0; i < m_graphics.size(); ++i) {
        if (!m_graphics[i]) continue;
        const float alpha = shown ? m_graphicAlphas[i] : 0.0f;
        // Zero seconds sets the alpha at once, which is what SetShown relies on. A fade time of 0
        // on the card does the same.
        if (seconds > 0) {
            Tween::Alpha(m_graphics[i], alpha, seconds).SetEase(Ease::Linear);
        } else {
            m_graphics[i]->SetAlpha(alpha);
        }
    }
    for (std::size_t i = 0; i < m_canvasGroups.size(); ++i) {
        if (!m_canvasGroups[i]) continue;
        const float alpha = shown ? m_canvasGroupAlphas[i] : 0.0f;
        if (seconds > 0) {
            Tween::Alpha(m_canvasGroups[i], alpha, seconds);
        } else {
            m_canvasGroups[i]->SetAlpha(alpha);
        }
    }
}

void DailyLoginCatCard::DailyLoginCrossFadeGroup::FadeIn(float seconds) {
    FadeTo(true, seconds);
}

void DailyLoginCatCard::DailyLoginCrossFadeGroup::FadeOut(float seconds) {
    FadeTo(false, seconds);
}

void DailyLoginCatCard::DailyLoginCrossFadeGroup::SetShown(bool shown) {
    FadeTo(shown, 0);
}

void DailyLoginCatCard::Describe(Type<DailyLoginCatCard>& type) {
    type.Base<DailyLoginCard>()
        .Optional("catComposite", &DailyLoginCatCard::m_catComposite)
        .Required("groupOne", &DailyLoginCatCard::m_groupOne)
        .Required("groupTwo", &DailyLoginCatCard::m_groupTwo)
        .Optional("fadeInTime", &DailyLoginCatCard::m_fadeInTime)
        .Optional("fadeOutTime", &DailyLoginCatCard::m_fadeOutTime)
        .Optional("pause", &DailyLoginCatCard::m_pause)
        .Optional("newGeneBadges", &DailyLoginCatCard::m_newGeneBadges)
        .Method("ToggleCatDetails", &DailyLoginCatCard::ToggleCatDetails);
}

void DailyLoginCatCard::ShowDailyLoginReward(RowPtr row, RewardPtr reward, int day) {
    DailyLoginCard::ShowDailyLoginReward(std::move(row), std::move(reward), day);
    // A card shown again starts on its reward's face, so that a fade left half-way never leaves it blank.
    if (m_crossFade) StopRoutine(m_crossFade);
    m_showingGroupOne = true;
    m_groupOne.SetShown(true);
    m_groupTwo.SetShown(false);
}

void DailyLoginCatCard::UpdateState() {
    DailyLoginCard::UpdateState();
    if (!m_reward) return;
    // A reward without a cat is only logged; the lookup below still runs, and if it finds nothing
    // the cat view keeps what it had.
    if (m_reward->RewardCustomCatID.empty()) {
        Log::Error(LogID::BALANCING, "Cat milestone card was chosen, but no cat custom id in reward {0}",
                   m_reward->RewardID);
    }
    if (!m_catComposite) return;
    if (const auto cat = BalancingManager::Get<CatCustomBalancingData>().GetData(m_reward->RewardCustomCatID)) {
        m_catComposite->Show(CatData::FromCustom(*cat));
    }
}

// Flips the face first, then fades towards it. From the reward's face m_showingGroupOne becomes
// false, so CrossFade(true) brings in the details and the gene badges play; on the way back they
// do not.
void DailyLoginCatCard::ToggleCatDetails() {
    m_showingGroupOne = !m_showingGroupOne;
    // Two cross-fades at once would pull the groups in opposite directions, so a quick second
    // press ends the first one.
    if (m_crossFade) StopRoutine(m_crossFade);
    m_crossFade = StartRoutine(CrossFade(!m_showingGroupOne));
    if (!m_showingGroupOne) {
        for (const auto& badge : m_newGeneBadges) {
            if (badge) badge->PlayNewAnimation();
        }
    }
}

// The pause counts from the start of the fade-in, not from its end. With a fade-in of 0.3, a pause
// of 0.1 and a fade-out of 0.2 seconds, the old face starts to go after 0.1 while the new one is
// still coming, and the routine ends after 0.3.
Routine DailyLoginCatCard::CrossFade(bool toDetails) {
    DailyLoginCrossFadeGroup& in = toDetails ? m_groupTwo : m_groupOne;
    DailyLoginCrossFadeGroup& out = toDetails ? m_groupOne : m_groupTwo;
    in.FadeIn(m_fadeInTime);
    co_await WaitSeconds(m_pause);
    out.FadeOut(m_fadeOutTime);
    co_await WaitSeconds(m_fadeOutTime);
    // Cleared so that the next toggle does not try to stop a routine that has already ended.
    m_crossFade = nullptr;
}

void DailyLoginWeekCard::Describe(Type<DailyLoginWeekCard>& type) {
    type.Required("standardCards", &DailyLoginWeekCard::m_standardCards)
        .Required("catCard", &DailyLoginWeekCard::m_catCard)
        .Required("milestoneCard", &DailyLoginWeekCard::m_milestoneCard);
}

// The week picks the rows and the month only shifts the day numbers. With 28 rows, month 1 and
// week 2, rows 14 to 20 are shown as days 42 to 48, and the labels of the unclaimed ones read 43
// to 49.
void DailyLoginWeekCard::ShowDailyLoginWeek(int week, int month, const std::vector<DailyLoginCard::RowPtr>& rows,
                                            const RewardsBalancingData& rewards) {
    const int monthOffset = month * static_cast<int>(rows.size());
    const int weekOffset = week * DAYS_IN_WEEK;
    ShowStandard(monthOffset, weekOffset, rows, rewards);
    ShowMilestone(monthOffset, weekOffset, rows, rewards);
}

void DailyLoginWeekCard::ShowStandard(int monthOffset, int weekOffset, const std::vector<DailyLoginCard::RowPtr>& rows,
                                      const RewardsBalancingData& rewards) {
    for (int i = 0; i < DAYS_IN_WEEK - 1 && i < static_cast<int>(m_standardCards.size()); ++i) {
        // Throws when the week is not complete in the table. The popup passes only weeks below
        // Weeks(rowCount): 14 rows give weeks 0 and 1, whose last index is 13.
        const auto& row = rows.at(static_cast<size_t>(weekOffset + i));
        m_standardCards[static_cast<size_t>(i)]->ShowDailyLoginReward(row, rewards.GetRewardData(row->RewardID),
                                                                      monthOffset + weekOffset + i);
    }
}

// The seventh day has two possible cards, of which one is active: the cat card when the reward
// holds a custom cat, otherwise the milestone card. A missing reward also goes to the milestone
// card.
void DailyLoginWeekCard::ShowMilestone(int monthOffset, int weekOffset, const std::vector<DailyLoginCard::RowPtr>& rows,
                                       const RewardsBalancingData& rewards) {
    const auto& milestone = rows.at(static_cast<size_t>(weekOffset + DAYS_IN_WEEK - 1));
    const auto reward = rewards.GetRewardData(milestone->RewardID);
    const bool withCat = reward && !reward->RewardCustomCatID.empty();
    m_catCard->Object().SetActive(withCat);
    m_milestoneCard->Object().SetActive(!withCat);
    const Handle<DailyLoginCard> chosen = withCat ? Handle<DailyLoginCard>(m_catCard.Get()) : m_milestoneCard;
    chosen->ShowDailyLoginReward(milestone, reward, monthOffset + weekOffset + DAYS_IN_WEEK - 1);
}

void DailyLoginWeekCard::UpdateState() {
    for (const auto& card : m_standardCards) card->UpdateState();
    // The inactive card of the pair may never have been given a day, or may hold one from an
    // earlier opening, so it is left alone.
    if (m_catCard->Object().IsActiveSelf()) m_catCard->UpdateState();
    if (m_milestoneCard->Object().IsActiveSelf()) m_milestoneCard->UpdateState();
}

void DailyLoginPopup::Describe(Type<DailyLoginPopup>& type) {
    type.Base<VOSKUIPopup>()
        .Required("weekTemplate", &DailyLoginPopup::m_weekTemplate)
        .Required("content", &DailyLoginPopup::m_content)
        .Required("claimButton", &DailyLoginPopup::m_claimButton)
        .Required("bonusButton", &DailyLoginPopup::m_bonusButton)
        .Required("timerButton", &DailyLoginPopup::m_timerButton)
        .Required("backButton", &DailyLoginPopup::m_backButton)
        .Required("timer", &DailyLoginPopup::m_timer)
        .Optional("infoPanel", &DailyLoginPopup::m_infoPanel)
        .Method("Claim", &DailyLoginPopup::Claim)
        .Method("ClaimBonusReward", &DailyLoginPopup::ClaimBonusReward)
        .Method("ToggleInfoPopup", &DailyLoginPopup::ToggleInfoPopup);
}

void DailyLoginPopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    const VOSKUser* user = User();
    // The day to claim when the popup opens; it fixes the cycle shown and the scroll position. A
    // claim made while the popup is open does not change it, so the calendar stays on the same
    // cycle until the next opening.
    m_day = (user ? user->ClaimedDailyRewardDay() : -1) + 1;
    Log::Info(LogID::UI, "DailyLoginPopup opened on day {0}", m_day);
    m_rows = Rows();
    const int rowCount = static_cast<int>(m_rows.size());
    // Rounds down: 30 rows give 4 weeks, and the 2 rows left over get no card.
    const int weeks = DailyLoginCalendar::Weeks(rowCount);
    if (rowCount % DAYS_IN_WEEK != 0) {
        Log::Error(LogID::BALANCING, "Can only display full weeks of data, {0} items, {1} excess", rowCount,
                   rowCount % DAYS_IN_WEEK);
    }

    // The template is the first week; the others are copied from it once and kept.
    if (m_weeks.empty()) m_weeks.push_back(m_weekTemplate);
    while (static_cast<int>(m_weeks.size()) < weeks) {
        m_weeks.push_back(Instantiate(m_weekTemplate, m_weekTemplate->Object().Parent()));
    }
    // With 28 rows, day 30 falls in cycle 1, so the cards show days 28 to 55.
    const int cycle = Cycle(m_day, rowCount);
    const auto& rewards = BalancingManager::Get<RewardsBalancingData>();
    for (int week = 0; week < static_cast<int>(m_weeks.size()); ++week) {
        // Cards kept from an earlier opening may outnumber the table's weeks, and with an empty
        // table even the template is too many; those are hidden.
        const bool shown = week < weeks;
        m_weeks[static_cast<size_t>(week)]->Object().SetActive(shown);
        if (shown) m_weeks[static_cast<size_t>(week)]->ShowDailyLoginWeek(week, cycle, m_rows, rewards);
    }

    UpdateState();
    StartRoutine(ScrollToDay());
    if (GameContext::Instance()->VOSKUserManager) {
        // Each user update chooses the buttons again and redraws the cards. OnViewExit takes the
        // subscription back.
        GameContext::Instance()->VOSKUserManager->OnUserUpdated.Subscribe(this, &DailyLoginPopup::UpdateState);
    }
    if (auto* queue = GameContext::Instance()->UpsellQueueManager.Get())
        queue->ClearUpsellsOfType(UpsellType::DailyLogin);
}

void DailyLoginPopup::OnViewExit() {
    Log::Info(LogID::UI, "DailyLoginPopup closed");
    if (GameContext::Instance()->VOSKUserManager)
        GameContext::Instance()->VOSKUserManager->OnUserUpdated.Unsubscribe(this);
    VOSKUIPopup::OnViewExit();
}

Routine DailyLoginPopup::ScrollToDay() {
    // Once the weeks are laid out: the week of the day to claim, placed as far down the view as the day is along its
    // week, so that the week stays in view whichever its day.
    co_await NextFrame();
    if (m_weeks.empty() || m_rows.empty()) co_return;
    const int position = Position(m_day, static_cast<int>(m_rows.size()));
    const std::size_t week = static_cast<std::size_t>(position / DAYS_IN_WEEK);
    const auto scroll = m_content->Object().GetComponentInParent<ScrollView>();
    // Position 28 of 30 rows lies in week 4, which has no card, so nothing is scrolled.
    if (!scroll || week >= m_weeks.size()) co_return;
    // Sizes are read just below, so pending layout has to be done first.
    Layout::RebuildMarked();
    const RectTransform& content = scroll->Content();
    const float viewHeight = scroll->Viewport().Size().y;
    const float travel = content.Size().y - viewHeight;
    // The content fits in the view; going on could divide by zero.
    if (travel <= 0) co_return;
    const Rect weekRect = RectTransform::Of(m_weeks[week]->Object()).RectIn(content.Object());
    const float fromTop = content.GetRect().Max().y - weekRect.Max().y;
    const float along = static_cast<float>(position % DAYS_IN_WEEK) / static_cast<float>(DAYS_IN_WEEK);
    // Say the view is 1000 high, a week 300, and the day is position 10, so 3/7 along week 1. The
    // week should sit 3/7 * 700 = 300 below the view's top; if it starts 700 down the content, the
    // offset is 400. With a travel of 1600 the normalised position is 0.75, as 1 is the top.
    const float offset = std::clamp(fromTop - along * std::max(0.0f, viewHeight - weekRect.height), 0.0f, travel);
    scroll->SetNormalisedPosition(Vertical, 1 - offset / travel);
}

void DailyLoginPopup::UpdateState() {
    // User updates that arrive during a claim must not swap the buttons or redraw the cards under
    // it; the claim routines call this again once they have cleared the flag.
    if (m_claiming) return;
    const VOSKUser* user = User();
    const bool waiting = Waiting();
    // The bonus belongs to the day last claimed, whatever day the popup opened on.
    const int claimed = user ? user->ClaimedDailyRewardDay() : -1;
    // The running day is wrapped onto the table: with 28 rows, claimed day 28 reads row 0. Before
    // the first claim there is no such day, hence the test for 0 or more.
    const bool lastDayHasBonus =
        claimed >= 0 && !m_rows.empty() &&
        !m_rows[static_cast<size_t>(Position(claimed, static_cast<int>(m_rows.size())))]->BonusRewardID.empty();
    const Offer offer = OfferFor(waiting, user ? user->ClaimedBonusDailyReward() : true, lastDayHasBonus);

    m_claimButton->SetActive(offer == Offer::Claim);
    m_bonusButton->SetActive(offer == Offer::Bonus);
    m_timerButton->SetActive(offer == Offer::Wait);
    // Hidden while a reward can be claimed; the back action claims it in that case.
    m_backButton->SetActive(offer != Offer::Claim);
    if (offer == Offer::Wait && user && user->DailyRewardTimeModel()) {
        // The timer may outlast the popup, so the callback holds a handle and tests it. When the
        // countdown ends, the offer is chosen again and the claim can open.
        const Handle<DailyLoginPopup> self(this);
        m_timer->Show(user->DailyRewardTimeModel()->ToDateTime(), [self] {
            if (self) self->UpdateState();
        });
    } else {
        m_timer->Hide();
    }
    RedrawCards();
}

void DailyLoginPopup::RedrawCards() {
    for (const auto& week : m_weeks) {
        if (week->Object().IsActiveSelf()) week->UpdateState();
    }
}

// Back does one thing at a time: it closes an open info panel, otherwise claims a reward that is
// open, otherwise closes the popup. During a claim neither of the last two has an effect, since
// Claim returns at once and the close is skipped.
void DailyLoginPopup::PerformCustomBackBehaviour() {
    if (m_infoPanel && m_infoPanel->IsActiveSelf()) {
        m_infoPanel->SetActive(false);
    } else if (User() && User()->CanCollectDailyReward()) {
        Claim();
    } else if (!m_claiming) {
        ClosePopup();
    }
}

void DailyLoginPopup::ToggleInfoPopup(bool shown) {
    if (m_infoPanel) m_infoPanel->SetActive(shown);
}

void DailyLoginPopup::Claim() {
    // Both the button and the back action lead here, so a second press during a claim or a press
    // with nothing to collect is dropped.
    if (m_claiming || !User() || !User()->CanCollectDailyReward()) return;
    m_claiming = true;
    // On the app's runner, so that the reward is shown even if the popup goes first.
    CoroutineManager::Instance()->StartRoutine(ClaimRoutine(Handle<DailyLoginPopup>(this)));
}

Routine DailyLoginPopup::ClaimRoutine(Handle<DailyLoginPopup> popup) {
    // Paused before the request, so that the frame does not refresh its currencies ahead of the
    // reward flow.
    if (const auto frame = Frame()) frame->SetPauseCurrencyRefresh(true);
    // The day to claim as it stands now, even if the popup was opened yesterday.
    const auto rows = Rows();
    const int day = User()->ClaimedDailyRewardDay() + 1;
    const auto& row = rows.empty() ? nullptr : rows[static_cast<size_t>(Position(day, static_cast<int>(rows.size())))];
    const auto reward = row ? RewardOf(row->RewardID) : nullptr;

    VOSK::Online::VOSKDailyLoginService::DailyRewardData result;
    {
        // Lives only as long as these braces, so input is held back for the request but not for
        // the reward flow that follows.
        const EnableInputScope blockInput(false, "claim daily reward", true, 0);
        result = co_await VOSK::Online::GetService<VOSK::Online::VOSKDailyLoginService>()->ClaimDailyReward(false);
    }
    // The reward shown comes from the table, and the reply adds only the cat's id, or -1 when it
    // names none. After a failed request no reward is shown and the routine goes on to tidy up.
    if (result.Success && reward) {
        co_await NextFrame();
        co_await RewardManager::WaitForRewardFlow(*reward, result.Reward ? result.Reward->CatID : -1);
    }
    // Done on success and failure alike, and before the test for the popup, so that a closed popup
    // does not leave the refresh paused. The frame is fetched again because it may have changed
    // during the waits.
    if (const auto frame = Frame()) frame->SetPauseCurrencyRefresh(false);
    if (!popup) co_return;
    popup->m_claiming = false;
    // Without a bonus there is nothing left to offer, so the popup closes, but only while it is
    // the topmost one. With a bonus it stays open and UpdateState can offer it.
    if (!row || row->BonusRewardID.empty()) {
        if (FlowManager::Instance()->GetTopmostPopupName() == "DailyLoginPopup") popup->ClosePopup();
    } else {
        popup->UpdateState();
    }
}

void DailyLoginPopup::ClaimBonusReward() {
    if (m_claiming) return;
    m_claiming = true;
    // The click is counted whether or not a video starts; the conversion follows in BonusRoutine,
    // once the back end has granted the bonus.
    ANXTracking::SendCTAEvent(ANXTracking::CTAType::Click, ANXTracking::CTACategory::IVI, BonusCTA);
    const Handle<DailyLoginPopup> self(this);
    const bool started = AdvertisingManager::LaunchIVI(BonusPlacement, [self](bool watched) {
        if (self) self->OnVideoEnded(watched);
    });
    // When no video starts, the same ending is run directly, so that the error is shown and
    // m_claiming does not stay set.
    if (!started) OnVideoEnded(false);
}

void DailyLoginPopup::OnVideoEnded(bool watched) {
    if (!watched) {
        Utils::LaunchErrorPopup(VOSK::Online::Error::UnsuccessfulIVIPlay);
        m_claiming = false;
        return;
    }
    // m_claiming stays set from the video through the request; BonusRoutine clears it.
    CoroutineManager::Instance()->StartRoutine(BonusRoutine(Handle<DailyLoginPopup>(this)));
}

Routine DailyLoginPopup::BonusRoutine(Handle<DailyLoginPopup> popup) {
    VOSK::Online::VOSKDailyLoginService::DailyRewardData result;
    {
        const EnableInputScope blockInput(
            false, Format("DailyLoginCard: Claiming bonus DailyLoginReward for day {0}", popup->m_day), true, 0.5f);
        result = co_await VOSK::Online::GetService<VOSK::Online::VOSKDailyLoginService>()->ClaimDailyReward(true);
    }
    co_await NextFrame();
    if (popup) {
        // Cleared first, or UpdateState would return at once and the bonus button would stay.
        popup->m_claiming = false;
        popup->UpdateState();
    }
    if (result.Success)
        ANXTracking::SendCTAEvent(ANXTracking::CTAType::Conversion, ANXTracking::CTACategory::IVI, BonusCTA);
    // Here the reward comes from the reply and not from the table. It is shown even when the popup
    // has closed meanwhile.
    if (result.Success && result.Reward) {
        co_await RewardManager::WaitForRewardFlow(*result.Reward, 0, std::nullopt, "", -1);
    }
}
