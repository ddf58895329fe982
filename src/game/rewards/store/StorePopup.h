#pragma once

#include "engine/async/Tween.h"
#include "game/app/params/StoreViewEnterParams.h"
#include "game/app/views/VOSKUIPopup.h"
#include "game/hud/controls/VOSKToggle.h"

class Badges;
class ScrollView;
class Scene;
class StorePopup;
class StorePopupTabUI;

/// A toggle of the store's row, one for each section, that jumps the page to its section.
class StorePopupToggle : public VOSKToggle {
public:
    static void Describe(Type<StorePopupToggle>& type);

    StoreTabs Tab() const { return m_tab; }

private:
    void OnCreate() override;
    void OnToggled(bool isOn);

    StoreTabs m_tab = StoreTabs::None;
};

/// The in-game store: one page that scrolls sideways through its sections (videos, gacha machines, furniture slots,
/// cat slots), with a row of toggles above that jump to each. Fire "GoToStore", with `StoreViewEnterParams` to open it
/// at a section. It is `GameContext`'s `StorePopup` while it is open.
class StorePopup : public VOSKUIPopup {
public:
    using Tabs = StoreTabs;

    static void Describe(Type<StorePopup>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void OnViewExit() override;
    void OnPopupLaunchedOver(const Handle<UIPopup>& popup) override;
    void OnFocusRegained() override;

    /// Scrolls at once to the section and switches its toggle on.
    void JumpToTab(Tabs newTab);
    /// Rebuilds every section.
    void RefreshContent();
    Handle<StorePopupToggle> GetToggle(Tabs tab) const;
    Tabs CurrentTab() const { return m_currentTab; }
    const std::vector<Handle<StorePopupTabUI>>& Sections() const { return m_tabContainers; }

    /// A toggle was switched on.
    void OnTabPressed(Tabs tab);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

    void OnLanguageChanged();
    void RefreshBadges();
    void RefreshTabs();
    Routine JumpAfterAFrame(Tabs tab);
    Routine KeepSectionInView(Tabs tab);
    Handle<StorePopupTabUI> SectionOf(Tabs tab) const;
    float ScrollPositionOf(const StorePopupTabUI& section) const;
    void ClearCurrentBadges();
    /// Only the toggle of that tab is on.
    void Highlight(Tabs tab);
    void StopScrolling();

    float m_scrollTime = 1;
    Handle<ScrollView> m_scrollRect;
    std::vector<Handle<StorePopupTabUI>> m_tabContainers;
    std::vector<Handle<StorePopupToggle>> m_toggles;
    std::vector<Handle<Badges>> m_badgesFOMO;
    Handle<Badges> m_iviBadge;

    Scene* m_prevScene = nullptr;
    Tabs m_currentTab = Tabs::None;
    Tween m_tween;
    /// Between a change of language and the page's new layout, whose highlight would be that of the old one.
    bool m_turningRound = false;
};
