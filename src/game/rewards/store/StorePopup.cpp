/*
 * Runs the store page: it refreshes the sections, scrolls between them and keeps the row of
 * toggles in step. A pressed toggle reaches OnTabPressed, which animates the scroll, while
 * JumpToTab moves at once. In the other direction, OnLateUpdate reads the scroll position and
 * picks the toggle to highlight. Both share the current tab and the tween; while the tween is
 * active the highlight is left alone, so that the sections passed on the way are not taken for the
 * chosen one. Positions run from 0 to 1 and are mirrored for a language read from the right.
 */
#include "game/rewards/store/StorePopup.h"

#include "engine/assets/Type.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/controls/ScrollView.h"
#include "engine/canvas/layout/LayoutGroups.h"
#include "engine/input/Input.h"
#include "engine/scene/Scenes.h"
#include "game/app/GameContext.h"
#include "game/hud/badges/Badges.h"
#include "game/hud/badges/BadgingManager.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/model/TimeModel.h"
#include "game/model/VOSKUser.h"
#include "game/rewards/slots/FOMOManager.h"
#include "game/rewards/store/StorePopupTabUI.h"
#include "lib/text/localisation/LocalisationManager.h"
#include "lib/ui/flow/FlowManager.h"

namespace {

// In a language read from the right the page is too: its sections run leftwards from its right end, where it starts.
bool ReadsFromTheRight() {
    return GridLayout::RightToLeft();
}

float PageStart() {
    return ReadsFromTheRight() ? 1.0f : 0.0f;
}

}  // namespace

VELMORA_TYPE(StorePopupToggle)
VELMORA_TYPE(StorePopup)

void StorePopupToggle::Describe(Type<StorePopupToggle>& type) {
    type.Base<VOSKToggle>().Required("tab", &StorePopupToggle::m_tab);
}

void StorePopupToggle::OnCreate() {
    VOSKToggle::OnCreate();
    OnValueChanged.Subscribe(this, &StorePopupToggle::OnToggled);
}

void StorePopupToggle::OnToggled(bool isOn) {
    // Changing tabs also switches the old toggle off, and that change must not ask for a scroll.
    if (!isOn) return;
    if (const auto store = Object().GetComponentInParent<StorePopup>(Inactive::Include)) store->OnTabPressed(m_tab);
}

void StorePopup::Describe(Type<StorePopup>& type) {
    type.Base<VOSKUIPopup>()
        .Optional("scrollTime", &StorePopup::m_scrollTime)
        .Required("scrollRect", &StorePopup::m_scrollRect)
        .Optional("badgesFOMO", &StorePopup::m_badgesFOMO)
        .Optional("iviBadge", &StorePopup::m_iviBadge);
}

void StorePopup::OnCreate() {
    VOSKUIPopup::OnCreate();
    // Inactive sections and toggles are collected too, so that one which is shown later is already
    // known. The order of the sections matters to OnLateUpdate.
    m_tabContainers = Object().GetComponentsInChildren<StorePopupTabUI>(Inactive::Include);
    m_toggles = Object().GetComponentsInChildren<StorePopupToggle>(Inactive::Include);
    for (const auto& toggle : m_toggles) {
        // The toggle that is on from the start gives the first current tab.
        if (toggle->IsOn()) m_currentTab = toggle->Tab();
    }
}

void StorePopup::OnEnable() {
    VOSKUIPopup::OnEnable();
    GameContext::Instance()->StorePopup = this;
    LocalisationManager::OnLanguageChangedEvent().Subscribe(this, &StorePopup::OnLanguageChanged);
}

// The page turns round with the language: the section in view stays in view once it has been laid out again.
void StorePopup::OnLanguageChanged() {
    if (m_currentTab == Tabs::None) return;
    // Holds OnLateUpdate back until the new layout is there. Otherwise it could read the old
    // scroll position in the new direction and replace the current tab.
    m_turningRound = true;
    StartRoutine(KeepSectionInView(m_currentTab));
}

Routine StorePopup::KeepSectionInView(Tabs tab) {
    co_await NextFrame();
    // Brings the layout up to date before JumpToTab measures the section's anchor. The tab came in
    // as a parameter, so the section is the one that was in view when the language changed.
    Canvas::UpdateAll();
    m_turningRound = false;
    JumpToTab(tab);
}

void StorePopup::OnDisable() {
    StopScrolling();
    // Reset here as well, so that a turn cut short by closing the store does not leave the
    // highlight frozen at the next opening.
    m_turningRound = false;
    LocalisationManager::OnLanguageChangedEvent().Unsubscribe(this);
    VOSKUIPopup::OnDisable();
}

void StorePopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    // Noted before the store's own scene becomes the active one, so that OnViewExit can put the
    // earlier scene back.
    m_prevScene = &Scenes::Active();
    Scenes::SetActive(Object().GetScene());
    // The window's own close button leaves the store; the HUD's would be a second one beside it.
    if (const auto frame = GameContext::Instance()->Frame) frame->SetExitMarketButtonActive(false);
    RefreshBadges();
    RefreshTabs();
    // Each opening begins at the page's start, which is position 1 when reading from the right. A
    // target tab in the parameters moves it from there a frame later.
    m_scrollRect->SetNormalisedPosition(Horizontal, PageStart());
    if (const auto params = ParamsAs<StoreViewEnterParams>(viewEnterParams)) {
        StartRoutine(JumpAfterAFrame(params->TargetTab));
    }
}

Routine StorePopup::JumpAfterAFrame(Tabs tab) {
    // Gives the sections that were just refreshed a frame to settle before their positions are
    // measured.
    co_await NextFrame();
    JumpToTab(tab);
}

void StorePopup::OnPopupLaunchedOver(const Handle<UIPopup>& popup) {
    VOSKUIPopup::OnPopupLaunchedOver(popup);
    for (const auto& section : m_tabContainers) section->OnPopupLaunchedOver(popup);
}

void StorePopup::OnFocusRegained() {
    VOSKUIPopup::OnFocusRegained();
    Scenes::SetActive(Object().GetScene());
    RefreshBadges();
    RefreshTabs();
    for (const auto& section : m_tabContainers) section->OnFocusRegained();
}

void StorePopup::OnViewExit() {
    VOSKUIPopup::OnViewExit();
    if (const auto frame = GameContext::Instance()->Frame) frame->SetExitMarketButtonActive(false);
    if (m_prevScene) Scenes::SetActive(*m_prevScene);
}

void StorePopup::RefreshContent() {
    RefreshTabs();
}

void StorePopup::RefreshBadges() {
    const auto badging = GameContext::Instance()->BadgingManager;
    if (!badging) return;
    // Asked before the badge is cleared below, so that the toggles still show it on this visit.
    // The clear is tied to the finish time of the current slots.
    const bool showFOMO = badging->ShouldShowMarketFOMOBadge();
    for (const auto& badge : m_badgesFOMO) badge->SetBadgeActive(BadgeTypes::New, showFOMO);
    const auto fomo = GameContext::Instance()->FOMOManager;
    if (fomo && fomo->UserFOMOState() && fomo->UserFOMOState()->VisualExpireTime()) {
        badging->ClearMarketFOMOBadge(fomo->UserFOMOState()->VisualExpireTime()->FinishTimestamp());
    }
    if (badging->ShouldShowMarketIVIBadge() && m_iviBadge) {
        m_iviBadge->SetBadgeActive(BadgeTypes::New, true);
        if (const auto* user = VOSKUser::Current(); user && user->UserIVI().NextRefresh()) {
            badging->ClearMarketIVIBadge(*user->UserIVI().NextRefresh());
        }
    }
}

void StorePopup::RefreshTabs() {
    for (const auto& section : m_tabContainers) section->Refresh();
}

void StorePopup::StopScrolling() {
    if (m_tween.IsActive()) m_tween.Kill();
    // The empty tween makes IsActive false, which lets OnLateUpdate follow the page again.
    m_tween = {};
}

void StorePopup::OnUpdate() {
    // The player's touch takes the page over from an animated scroll.
    if (m_tween.IsActive()) {
        const auto& viewport = RectTransform::Of(*m_scrollRect);
        for (const Touch& touch : Input::Touches()) {
            // Only a touch that begins inside the viewport counts. A finger that was already down,
            // or one on the toggles outside it, leaves the scroll running.
            if (touch.phase == TouchPhase::Began && viewport.ContainsScreenPoint(touch.position)) StopScrolling();
        }
    }
    // With another view on top, the slot timer is not checked here and the sections keep their
    // last visible state.
    if (FlowManager::Instance()->CurrentView().Get() != this) return;
    if (const auto fomo = GameContext::Instance()->FOMOManager) fomo->CheckFOMOTimer();

    const auto screen = RectTransform::Of(*m_scrollRect).ScreenRect();
    for (const auto& section : m_tabContainers) {
        const auto rect = RectTransform::Of(*section).ScreenRect();
        // Only the horizontal overlap counts, and touching edges are enough: on a screen from 0 to
        // 1000, a section from 1000 to 1400 is visible and one from 1001 is not.
        section->SetVisibleState(rect.Max().x >= screen.Min().x && rect.Min().x <= screen.Max().x);
    }
}

void StorePopup::OnLateUpdate() {
    if (m_tween.IsActive() || m_turningRound) return;
    // The highlight follows the last section whose anchor has reached the edge that the page starts from.
    const bool fromTheRight = ReadsFromTheRight();
    const Rect viewport = RectTransform::Of(*m_scrollRect).ScreenRect();
    // At the page's end the last section counts as reached, as its anchor may never get to the edge.
    const bool atEnd = std::abs(m_scrollRect->NormalisedPosition(Horizontal) - (1 - PageStart())) < 0.01f;
    std::optional<Tabs> reached;
    for (const auto& section : m_tabContainers) {
        if (!section->Object().IsActiveInHierarchy() || section->Tab() == Tabs::None) continue;
        const Rect anchor = section->QuickJumpPosition()->ScreenRect();
        // Allows 4 units of slack, so that a jump that lands slightly short still counts. With the
        // viewport's left edge at 0, an anchor at 3 has reached it and one at 5 has not; from the
        // right the test is mirrored.
        const bool beforeEdge =
            fromTheRight ? anchor.Max().x < viewport.Max().x - 4 : anchor.Min().x > viewport.Min().x + 4;
        // Stops at the first section that has not arrived, which relies on the list being in
        // reading order. At the page's end nothing stops the loop, so the last active section
        // wins.
        if (!atEnd && beforeEdge) break;
        reached = section->Tab();
    }
    // A section without a toggle never becomes the current tab here. Badges are cleared only when
    // the tab changes, not on each frame.
    if (reached && *reached != m_currentTab && GetToggle(*reached)) {
        m_currentTab = *reached;
        ClearCurrentBadges();
    }
    // Applied even when the tab is unchanged, which puts right a toggle that was switched by other
    // means.
    Highlight(m_currentTab);
}

void StorePopup::OnTabPressed(Tabs tab) {
    // Pressing the current tab does nothing, even if the page has been scrolled a little way from
    // the section's start.
    if (tab == m_currentTab) return;
    StopScrolling();
    const auto section = SectionOf(tab);
    if (!section) return;
    // Set before the scroll begins: OnLateUpdate does not touch it while the tween is active, so
    // the pressed tab stays chosen throughout.
    m_currentTab = tab;
    // The end is measured again each frame: a section that fills in while the page moves, such as the cats' cards
    // once the server has sent them, changes the page's width and with it where the chosen section starts.
    const float start = m_scrollRect->NormalisedPosition(Horizontal);
    const Handle<StorePopup> self(this);
    m_tween = Tween::Value(this, 0.0f, 1.0f, m_scrollTime,
                           [self, section, start](float along) {
                               // The popup or the section may be gone before the scroll is over,
                               // so both are tested at each step.
                               if (!self || !section) return;
                               const float end = self->ScrollPositionOf(*section);
                               // From 0.2 to an end of 0.6, halfway gives 0.4; if the page then
                               // grows and the end becomes 0.7, the same point gives 0.45. At 1
                               // the result is the end as last measured.
                               self->m_scrollRect->SetNormalisedPosition(Horizontal, start + (end - start) * along);
                           })
                  .SetEase(Ease::InOutQuad)
                  .OnComplete([self] {
                      if (!self) return;
                      self->m_tween = {};
                      self->ClearCurrentBadges();
                  });
}

void StorePopup::JumpToTab(Tabs newTab) {
    const auto section = std::ranges::find(m_tabContainers, newTab, [](const auto& s) { return s->Tab(); });
    // A tab without a section leaves the page, the current tab and a running scroll as they are.
    if (section == m_tabContainers.end()) return;
    StopScrolling();
    m_scrollRect->SetNormalisedPosition(Horizontal, ScrollPositionOf(**section));
    // Set together with the position, so that the toggles and the page agree without waiting for
    // OnLateUpdate.
    m_currentTab = newTab;
    Highlight(newTab);
}

void StorePopup::Highlight(Tabs tab) {
    // Set one by one: a toggle that was hidden and shown again may have left the row's group.
    for (const auto& toggle : m_toggles) {
        // Switched without notifying, so that a highlight which merely follows the page is not
        // handled as a press.
        if (toggle->IsOn() != (toggle->Tab() == tab)) toggle->SetIsOnWithoutNotify(toggle->Tab() == tab);
    }
}

Handle<StorePopupToggle> StorePopup::GetToggle(Tabs tab) const {
    const auto found = std::ranges::find(m_toggles, tab, [](const auto& toggle) { return toggle->Tab(); });
    // Gives an empty handle if no toggle has the tab, so callers must test the result.
    return found == m_toggles.end() ? Handle<StorePopupToggle>() : *found;
}

Handle<StorePopupTabUI> StorePopup::SectionOf(Tabs tab) const {
    const auto found = std::ranges::find(m_tabContainers, tab, [](const auto& section) { return section->Tab(); });
    return found == m_tabContainers.end() ? Handle<StorePopupTabUI>() : *found;
}

float StorePopup::ScrollPositionOf(const StorePopupTabUI& section) const {
    // Both in the page's own space, from the edge that it starts from.
    const auto& viewport = RectTransform::Of(*m_scrollRect);
    // The page is taken to be the viewport's first child, so the viewport must have one, and it
    // must be the scrolled content.
    SceneObject& page = *viewport.Object().Children().front();
    const Rect pageRect = RectTransform::Of(page).GetRect();
    const Rect anchorRect = section.QuickJumpPosition()->RectIn(page);
    const bool fromTheRight = ReadsFromTheRight();
    const float anchor = fromTheRight ? pageRect.Max().x - anchorRect.Max().x : anchorRect.x - pageRect.x;
    // The distance the page can move. A page 3000 wide in a viewport of 1000 has 2000; an anchor
    // 500 from the starting edge gives 0.25, or 0.75 when reading from the right.
    const float travel = pageRect.width - viewport.Size().x;
    // A page no wider than its viewport cannot move and stays at its start, which also avoids
    // dividing by zero. The clamp keeps a late section, whose anchor lies beyond the travel, at
    // the page's end.
    const float along = travel > 0 ? std::clamp(anchor / travel, 0.0f, 1.0f) : 0;
    return fromTheRight ? 1 - along : along;
}

void StorePopup::ClearCurrentBadges() {
    // The toggle and the section carry separate badges, and either may be absent for a tab, so
    // each is looked up and cleared on its own.
    if (const auto toggle = GetToggle(m_currentTab)) {
        if (const auto badges = toggle->Object().GetComponentInChildren<Badges>(Inactive::Include))
            badges->DisableAll();
    }
    if (const auto section = SectionOf(m_currentTab)) section->ClearSectionBadge();
}
