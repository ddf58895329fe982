/*
 * Lets the player raise a cat to a chosen target level, showing the price and the future stats
 * before the request goes out. Buttons and slider both write the target level and then run the
 * same refresh, which also records the price that the success event reports. Entering the view or
 * stepping to another cat chooses a new default target. An accepted request hands over to a
 * routine on the shared coroutine host, which plays the animation, shows the changed skills one at
 * a time and closes the popup. That routine can outlive the view, so it carries the entry number
 * it was started with.
 */
#include "game/breeding/cats/levelup/CatLevelUpPopup.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "engine/base/Format.h"
#include "engine/base/Statics.h"
#include "engine/canvas/controls/Button.h"
#include "engine/canvas/controls/Slider.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "game/app/CoroutineManager.h"
#include "game/app/TriggerWords.h"
#include "game/app/input/EnableInputScope.h"
#include "game/balancing/BalancingData.h"
#include "game/balancing/content/CatLevelTables.h"
#include "game/balancing/content/SkillTables.h"
#include "game/breeding/cats/views/CatLevelViews.h"
#include "game/breeding/cats/views/CatSkillViews.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/CatServices.h"
#include "game/hud/costs/CostContainerComposite.h"
#include "game/model/VOSKUser.h"
#include "game/model/cats/CatComposite.h"
#include "game/model/items/Affordability.h"
#include "game/sanctuary/cats/agents/CatAgent.h"
#include "lib/text/SmartText.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/text/localisation/LocalisationManager.h"
#include "lib/ui/flow/FlowManager.h"
#include "lib/ui/theme/MasterColourList.h"

VELMORA_TYPE(CatLevelUpPopup)

namespace {

Resettable<Event<>> s_onCatLevelUp;
// Raised with the cat, then the soft currency, then the XP. Both amounts are plain ints, so a
// listener that swaps them still compiles.
Resettable<Event<CatPtr, int, int>> s_onLevelUpSuccess;
Resettable<Event<CatPtr>> s_onCatChanged;

// Without a current user the cap is 1, which can lie below a cat's level; callers that build a
// range from it take the larger of the two.
int MaxCatLevel() {
    return VOSKUser::Current() ? VOSKUser::Current()->MaxCatLevel() : 1;
}

bool CanAfford(const CatLevelUpPopup::Cost& cost) {
    return Utils::CanAffordCosts({{CurrencyType::CatXP, cost.XP}, {CurrencyType::Soft, cost.SC}});
}

// A missing skill gives -1, not 0, so a skill that first appears with a level-up always differs
// from the value stored before it.
int SkillLevel(const CatData& cat, SkillTypes type) {
    const CatSkillData* skill = cat.GetCatSkill(type);
    return skill ? skill->SkillLevel() : -1;
}

void SetActive(const Handle<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void CatLevelUpPopup::Describe(Type<CatLevelUpPopup>& type) {
    using Self = CatLevelUpPopup;
    // The optional handles may be empty and are tested before each use, while the required ones
    // are used directly. The method strings are the names under which the handlers are registered,
    // so renaming a C++ method alone leaves its string as it was.
    type.Base<VOSKUIPopup>()
        .Required("catComposite", &Self::m_catComposite)
        .Optional("leftArrowCatComposite", &Self::m_leftArrowCatComposite)
        .Optional("rightArrowCatComposite", &Self::m_rightArrowCatComposite)
        .Optional("arrows", &Self::m_arrows)
        .Optional("catAgent", &Self::m_catAgent)
        .Required("levelText", &Self::m_levelText)
        .Required("levelUpButton", &Self::m_levelUpButton)
        .Required("levelUpButtonCostComposite", &Self::m_levelUpButtonCostComposite)
        .Required("levelUpButtonCostContainer", &Self::m_levelUpButtonCostContainer)
        .Required("xpCostText", &Self::m_xpCostText)
        .Required("xpCostUI", &Self::m_xpCostUI)
        .Required("changeLevelDownButton", &Self::m_changeLevelDownButton)
        .Required("changeLevelUpButton", &Self::m_changeLevelUpButton)
        .Required("targetLevelText", &Self::m_targetLevelText)
        .Required("sliderUI", &Self::m_sliderUI)
        .Required("targetLevelSlider", &Self::m_targetLevelSlider)
        .Required("targetLevelUI", &Self::m_targetLevelUI)
        .Optional("targetLevelArrow", &Self::m_targetLevelArrow)
        .Required("targetLevelStatsUI", &Self::m_targetLevelStatsUI)
        .Required("targetBodyQuality", &Self::m_targetBodyQuality)
        .Required("targetPatternQuality", &Self::m_targetPatternQuality)
        .Required("targetPersonalityQuality", &Self::m_targetPersonalityQuality)
        .Optional("animator", &Self::m_animator)
        .Optional("levelUpAnimationTime", &Self::m_levelUpAnimationTime)
        .Optional("levelUpToast", &Self::m_levelUpToast)
        .Required("unlockSkillUI", &Self::m_unlockSkillUI)
        .Required("unlockSkillComponent", &Self::m_unlockSkillComponent)
        .Optional("activeSkill", &Self::m_activeSkill)
        .Optional("passiveSkill", &Self::m_passiveSkill)
        .Required("unlockSkillTitle", &Self::m_unlockSkillTitle)
        .Method("ChangeCatOnClick", &Self::ChangeCatOnClick)
        .Method("IncrementTargetLevel", &Self::IncrementTargetLevel)
        .Method("OnSliderChanged", &Self::OnSliderChanged)
        .Method("LevelUpOnClick", &Self::LevelUpOnClick)
        .Method("SkillLevelUpPopupContinueOnClick", &Self::SkillLevelUpPopupContinueOnClick)
        .Method("OnAnimationLevelUp", &Self::OnAnimationLevelUp);
}

Event<>& CatLevelUpPopup::OnCatLevelUp() {
    return *s_onCatLevelUp;
}

Event<CatPtr, int, int>& CatLevelUpPopup::OnLevelUpSuccess() {
    return *s_onLevelUpSuccess;
}

Event<CatPtr>& CatLevelUpPopup::OnCatChanged() {
    return *s_onCatChanged;
}

// Adds up the price of each step above the current level, up to and including the target: from 3
// to 5 it adds the rows for 4 and 5. A level without a row adds nothing, and a target at or below
// the level adds no rows at all.
CatLevelUpPopup::Cost CatLevelUpPopup::CostBetween(int level, int target) {
    const auto& table = BalancingData::InUse().Get<CatXPRequiredBalancingData>();
    Cost cost;
    for (int step = level + 1; step <= target; ++step) {
        if (const auto row = table.GetDataForLevel(step)) {
            cost.XP += row->XpRequired;
            cost.SC += row->SCRequired;
        }
    }
    return cost;
}

// Tries each higher level against the full price from the cat's present level and stops at the
// first that is too dear. With a cat at 5 that can pay for 7 but not 8, the result is 7. If even 6
// is too dear the result is still 6, so the popup has a next level and its price to show.
// RefreshUI calls this only for a cat below its maximum.
int CatLevelUpPopup::HighestAffordableLevel(const CatData& cat) {
    const int cap = MaxCatLevel();
    for (int level = cat.Level() + 1; level <= cap; ++level) {
        if (!CanAfford(CostBetween(cat.Level(), level))) return std::max(level - 1, cat.Level() + 1);
    }
    return cap;
}

void CatLevelUpPopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    // A new number for each entry makes an animation routine left from an earlier one stop at its
    // next check, even though the popup object is the same.
    ++m_entry;
    const VOSKUser& user = *VOSKUser::Current();
    const auto params = ParamsAs<EnterParams>(viewEnterParams);
    // A list given by the caller limits what the arrows step through; an absent or empty one falls
    // back to all owned cats.
    m_userCats = params && !params->CatsToDisplay.empty() ? params->CatsToDisplay : user.OwnedCats();
    m_cat = params ? user.GetCat(params->CatID) : nullptr;
    // Without parameters, or with an ID the user doesn't have, the first cat of the list is shown.
    // Only when there is none does the entry fail, since the code below dereferences the cat.
    if (!m_cat && !m_userCats.empty()) m_cat = m_userCats.front();
    if (!m_cat) throw std::invalid_argument("CatLevelUpPopup needs one of the player's cats");
    const auto found = std::ranges::find(m_userCats, m_cat->ID(), &CatData::ID);
    if (found != m_userCats.end()) m_currentCatIndex = static_cast<int>(found - m_userCats.begin());
    if (m_currentCatIndex < 0) m_currentCatIndex = 0;

    RefreshUI();
    if (m_catAgent) m_catAgent->Initialise(m_cat);
    ResetSkillPanel();
    // The target level's "Max" and its number, and a skill's news, are written in the language of the moment.
    LocalisationManager::OnLanguageChangedEvent().Unsubscribe(this, &CatLevelUpPopup::OnLanguageChanged);
    // The removal just before this keeps a single subscription when the view is entered again
    // without an exit in between.
    LocalisationManager::OnLanguageChangedEvent().Subscribe(this, &CatLevelUpPopup::OnLanguageChanged);
}

void CatLevelUpPopup::OnViewExit() {
    VOSKUIPopup::OnViewExit();
    LocalisationManager::OnLanguageChangedEvent().Unsubscribe(this, &CatLevelUpPopup::OnLanguageChanged);
}

void CatLevelUpPopup::ResetSkillPanel() {
    m_unlockSkillUI->SetActive(false);
    // Clearing this flag also ends the wait of a LevelUpAnimation that is holding for the continue
    // button.
    m_waitingOnSkillLevelUpPopup = false;
    SetActive(m_levelUpToast, false);
}

void CatLevelUpPopup::RefreshUI() {
    m_isMaxLevel = CatLevelComponent::IsMaxLevel(*m_cat);
    // A level-up changes the cat's record in place, so the composite gets the same pointer with
    // new content; its hash is dropped before it is shown again.
    m_catComposite->InvalidateHash();
    m_catComposite->Show(m_cat);
    m_levelText->UpdateParameters(m_cat->Level());
    // The maximum flag and the target must both be set before RefreshTargetLevelUI, which reads
    // them.
    m_targetLevel = m_isMaxLevel ? m_cat->Level() : HighestAffordableLevel(*m_cat);
    RefreshTargetLevelUI();
    RefreshArrowCatComposites();
}

// Redraws all that depends on the target level, and is safe to repeat because it changes neither
// the cat nor the target. When the target equals the cat's level no price is worked out: the
// level-up button can't be pressed and the cost displays are hidden, so their old contents don't
// show.
void CatLevelUpPopup::RefreshTargetLevelUI() {
    const int level = m_cat->Level();
    const int cap = MaxCatLevel();
    const bool atLevel = m_targetLevel == level;
    bool affordable = false;
    if (!atLevel) {
        const Cost cost = CostBetween(level, m_targetLevel);
        affordable = CanAfford(cost);
        m_levelUpButtonCostComposite->SetCostData(CurrencyType::Soft, cost.SC);
        const int treats = VOSKUser::Current()->Wallet() ? VOSKUser::Current()->Wallet()->Get(CurrencyType::CatXP) : 0;
        const auto colours = Ombrel::UI::MasterColourList::Instance();
        // Red marks a shortage of XP alone; the button's state depends on both currencies.
        const Colour colour =
            colours ? colours->GetColour(treats < cost.XP ? "CostRedText" : "CostContainerBlackText").Colour : Colour{};
        m_xpCostText->SetNumbers("<img=TREATS_CURRENCY/>{0:N0}", {cost.XP});
        m_xpCostText->SetColour(colour);
        // Kept for LevelUpOnClick, which reports these amounts once the request is accepted.
        m_totalScSpent = cost.SC;
        m_totalXpSpent = cost.XP;
    }

    // Changing the range can move the slider's value and call OnSliderChanged, which would
    // overwrite the target with the moved value. The flag blocks that, and the value is then set
    // without a notification.
    m_blockSliderChanged = true;
    m_targetLevelSlider->SetRange(static_cast<float>(level), static_cast<float>(std::max(cap, level)));
    m_blockSliderChanged = false;
    m_targetLevelSlider->SetValueWithoutNotify(static_cast<float>(m_targetLevel));

    m_changeLevelDownButton->SetInteractable(m_targetLevel > level);
    m_changeLevelUpButton->SetInteractable(m_targetLevel < cap);
    m_levelUpButton->Object().SetActive(!m_isMaxLevel);
    m_levelUpButton->SetInteractable(!m_isMaxLevel && affordable);

    // At the maximum this stays visible to hold the "Max" text, although there is no higher
    // target.
    m_targetLevelUI->SetActive(!atLevel || m_isMaxLevel);
    SetActive(m_targetLevelArrow, !m_isMaxLevel);
    if (m_isMaxLevel) {
        m_targetLevelText->SetText(LocalisationManager::Instance()->Translate("core.max"));
    } else {
        m_targetLevelText->SetNumbers("{0:N0}", {m_targetLevel});
    }
    m_sliderUI->SetActive(!m_isMaxLevel);
    m_xpCostUI->SetActive(!atLevel);
    m_levelUpButtonCostContainer->SetActive(!m_isMaxLevel && !atLevel);

    const bool showStats = !m_isMaxLevel && !atLevel;
    m_targetLevelStatsUI->SetActive(showStats);
    if (!showStats) return;
    const auto future = m_cat->GetFutureTagQualityScores(m_targetLevel);
    m_targetBodyQuality->SetText(std::to_string(static_cast<int>(std::round(future.Body))));
    m_targetPatternQuality->SetText(std::to_string(static_cast<int>(std::round(future.Pattern))));
    m_targetPersonalityQuality->SetText(std::to_string(static_cast<int>(std::round(future.Personality))));
}

void CatLevelUpPopup::IncrementTargetLevel(int increment) {
    if (m_isMaxLevel) return;
    m_updatingLevelFromButton = true;
    // The upper bound is never below the cat's level, because std::clamp requires ordered bounds.
    // With level 5, cap 10 and target 9, an increment of 5 gives 10.
    m_targetLevel = std::clamp(m_targetLevel + increment, m_cat->Level(), std::max(MaxCatLevel(), m_cat->Level()));
    RefreshTargetLevelUI();
    m_updatingLevelFromButton = false;
}

void CatLevelUpPopup::OnSliderChanged(float value) {
    if (m_updatingLevelFromButton || m_blockSliderChanged || m_isMaxLevel) return;
    // The fraction is cut off, so 7.9 selects level 7. Movement within one level ends at the next
    // test without a redraw.
    const int target = static_cast<int>(value);
    if (target == m_targetLevel) return;
    m_targetLevel = target;
    RefreshTargetLevelUI();
}

void CatLevelUpPopup::ChangeCatOnClick(int dir) {
    if (m_userCats.empty()) return;
    const int count = static_cast<int>(m_userCats.size());
    // The remainder of a negative number is negative in C++, so the count is added and the
    // remainder taken again. With 4 cats, going back from index 0 gives -1, then 3.
    m_currentCatIndex = ((m_currentCatIndex + dir) % count + count) % count;
    m_cat = m_userCats[m_currentCatIndex];
    RefreshUI();
    if (m_catAgent) m_catAgent->Initialise(m_cat);
    ResetSkillPanel();
    // Raised last, so listeners find the popup already showing the new cat.
    OnCatChanged().Raise(m_cat);
}

void CatLevelUpPopup::RefreshArrowCatComposites() {
    const int count = static_cast<int>(m_userCats.size());
    SetActive(m_arrows, count > 1);
    // Leaves before the remainders below, which would divide by zero for an empty list. With
    // exactly two cats both arrows show the same one.
    if (count <= 1) return;
    if (m_leftArrowCatComposite) m_leftArrowCatComposite->Show(m_userCats[(m_currentCatIndex + count - 1) % count]);
    if (m_rightArrowCatComposite) m_rightArrowCatComposite->Show(m_userCats[(m_currentCatIndex + 1) % count]);
}

Routine CatLevelUpPopup::LevelUpOnClick() {
    if (m_isMaxLevel || m_targetLevel <= m_cat->Level()) co_return;
    // Input stays blocked until this routine ends, including the wait for the reply.
    const EnableInputScope blockInput(false, "Level up cat request", true);
    const CatPtr cat = m_cat;
    // The skill levels must be read before the request, because the reply updates this same record
    // and the old values would be gone.
    m_prevActiveSkillLevel = SkillLevel(*cat, SkillTypes::ACTIVE);
    m_prevPassiveSkillLevel = SkillLevel(*cat, SkillTypes::PASSIVE);

    auto* service = VOSK::Online::GetService<VOSK::Online::VOSKCatService>();
    const bool accepted = co_await service->LevelUp(cat->ID(), m_targetLevel);
    // A refused request ends here with no event and no animation, and the popup stays open.
    if (!accepted) co_return;

    TriggerWords::Raise("cat_level_up_request_complete");
    OnLevelUpSuccess().Raise(cat, m_totalScSpent, m_totalXpSpent);
    // The reply's cat message has updated this same record.
    std::vector<CatSkillData> changed;
    for (const auto [type, before] : {std::pair(SkillTypes::ACTIVE, m_prevActiveSkillLevel),
                                      std::pair(SkillTypes::PASSIVE, m_prevPassiveSkillLevel)}) {
        const CatSkillData* skill = cat->GetCatSkill(type);
        // The skill is copied, so the animation shows it as it was when the reply came. Active
        // comes before passive, which is also the order of the panels.
        if (skill && skill->SkillLevel() != before) changed.push_back(*skill);
    }
    CoroutineManager::Instance()->RegisterScheduledEnumerator(LevelUpAnimation(this, m_entry, std::move(changed)));
}

// Being on the popup stack isn't enough, since the same object may have been closed and opened
// again; the entry number tells the two apart.
bool CatLevelUpPopup::StillShowing(int entry) const {
    const auto& stack = FlowManager::Instance()->PopupStack();
    return m_entry == entry && std::ranges::any_of(stack, [this](const auto& popup) { return popup.Get() == this; });
}

Routine CatLevelUpPopup::LevelUpAnimation(Handle<CatLevelUpPopup> popup, int entry,
                                          std::vector<CatSkillData> changedSkills) {
    // The popup may be closed from outside while this runs on the shared host, so it is asked after every wait.
    {
        const EnableInputScope blockInput(false, "Level up cat animation");
        OnCatLevelUp().Raise();
        SetActive(popup->m_levelUpToast, true);
        co_await WaitSeconds(1.5f);
        // The handle is tested first, because StillShowing is a member and can't be called on a
        // destroyed popup.
        if (!popup || !popup->StillShowing(entry)) co_return;
        if (popup->m_animator) popup->m_animator->SetTrigger("LevelUpApply");
        co_await WaitSeconds(popup->m_levelUpAnimationTime);
        if (!popup || !popup->StillShowing(entry)) co_return;
        // Until this call the popup keeps the old level on display, although the record has held
        // the new one since the reply. The input block ends just after it, so that the player can
        // press continue on the skill panels.
        popup->OnAnimationLevelUp();
    }
    for (const CatSkillData& skill : changedSkills) {
        co_await WaitSeconds(0.1f);
        if (!popup || !popup->StillShowing(entry)) co_return;
        popup->m_waitingOnSkillLevelUpPopup = true;
        popup->ShowSkillUnlockedPopup(skill);
        // The condition also turns false when the popup goes away, so the routine doesn't wait for
        // a click that can no longer come. The check after it tells that case from a real
        // continue.
        co_await WaitWhile(
            [popup, entry] { return popup && popup->StillShowing(entry) && popup->m_waitingOnSkillLevelUpPopup; });
        if (!popup || !popup->StillShowing(entry)) co_return;
    }
    TriggerWords::Raise("cat_level_up_animation_complete");
    popup->ClosePopup();
}

void CatLevelUpPopup::OnAnimationLevelUp() {
    m_levelText->UpdateParameters(m_cat->Level());
    RefreshUI();
}

void CatLevelUpPopup::ShowSkillUnlockedPopup(const CatSkillData& skill) {
    const SkillTypes type = skill.SkillData() ? skill.SkillData()->SkillType : SkillTypes::INVALID;
    SetActive(m_activeSkill, type == SkillTypes::ACTIVE);
    SetActive(m_passiveSkill, type == SkillTypes::PASSIVE);
    m_unlockSkillComponent->ShowCatSkill(skill);
    m_unlockSkillUI->SetActive(true);
    // These levels come from LevelUpOnClick. A skill that was missing (-1) or at 0 counts as
    // unlocked, while going from 1 to 2 counts as upgraded.
    const int before = type == SkillTypes::ACTIVE ? m_prevActiveSkillLevel : m_prevPassiveSkillLevel;
    // The key is kept rather than the finished text, so a language change can translate the title
    // again.
    m_unlockSkillTitleKey = before < 1 ? "skill.unlock_popup_unlocked" : "skill.unlock_popup_upgraded";
    ShowUnlockSkillTitle();
}

void CatLevelUpPopup::ShowUnlockSkillTitle() {
    // The key is empty until a first skill has been shown, and a language change can come before
    // that.
    if (m_unlockSkillTitleKey.empty() || !m_cat) return;
    m_unlockSkillTitle->SetText(
        LocalisationManager::Instance()->TranslateWithParameter(m_unlockSkillTitleKey, {m_cat->Name()}));
}

void CatLevelUpPopup::OnLanguageChanged() {
    RefreshTargetLevelUI();
    ShowUnlockSkillTitle();
}

void CatLevelUpPopup::SkillLevelUpPopupContinueOnClick() {
    // Releases the wait in LevelUpAnimation, which goes on to the next changed skill or, after the
    // last, closes the popup.
    m_waitingOnSkillLevelUpPopup = false;
    m_unlockSkillUI->SetActive(false);
}
