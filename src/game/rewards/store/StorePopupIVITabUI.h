#pragma once

#include "game/balancing/economy/RewardTables.h"
#include "game/rewards/store/StorePopupTabUI.h"
#include "lib/ui/widgets/AInformationComposite.h"

class TimerUI;
namespace Ombrel::UI {
class LocaliseTextBase;
}

using IVIRowPtr = std::shared_ptr<const Balancing::IVIRewardData>;

/// Shows a rewarded-video offer on the views beneath it.
class IVIRewardComposite : public Ombrel::UI::AInformationComposite<IVIRowPtr> {};

/// How much one video of the offer gives: the pulls of its machine, or the largest amount of its reward.
class IVIRewardAmount : public Component, public Ombrel::UI::IInformationView<IVIRowPtr> {
public:
    static void Describe(Type<IVIRewardAmount>& type);
    void Show(const IVIRowPtr& row) override;
    static int AmountOf(const Balancing::IVIRewardData& row);

private:
    Handle<Ombrel::UI::LocaliseTextBase> m_text;
};

/// The charges left, out of the most.
class IVIRewardCurrentAmount : public Component, public Ombrel::UI::IInformationView<IVIRowPtr> {
public:
    static void Describe(Type<IVIRewardCurrentAmount>& type);
    void Show(const IVIRowPtr& row) override;

private:
    Handle<Ombrel::UI::LocaliseTextBase> m_text;
};

/// The time until the next charge comes back; hidden while the offer is full.
class IVIRewardNextRefresh : public Component, public Ombrel::UI::IInformationView<IVIRowPtr> {
public:
    static void Describe(Type<IVIRewardNextRefresh>& type);
    void Show(const IVIRowPtr& row) override;
    void OnTimerComplete();

private:
    Handle<TimerUI> m_timer;
    IVIRowPtr m_row;
};

/// One offer of the videos section: what a video gives, the charges left, and the button that plays one.
class StoreIVIUI : public Component {
public:
    static void Describe(Type<StoreIVIUI>& type);

    void Populate(std::string ivi);
    void Refresh();
    void WatchIVI();
    void DisplayChancesPopup();

    /// The offer's id without a leading "ivi_", for analytics.
    const std::string& AnalyticsName() const { return m_iviANXName; }
    bool IsReady() const { return m_ready; }

private:
    void OnEnable() override { Populate(m_defaultIVI); }
    void OnVideoEnded(bool watched);
    Routine Redeem();

    std::string m_defaultIVI;
    Handle<IVIRewardComposite> m_iviComposite;
    Handle<SceneObject> m_readyState, m_waitingState, m_unavailableState, m_gachaInfoButton;
    Handle<Badges> m_iviBadges;

    bool m_isWatching = false;
    bool m_ready = false;
    std::string m_currentIVI, m_iviANXName;
    IVIRowPtr m_currentIVIReward;
};

/// The videos section of the store: an offer card for each rewarded-video reward.
class StorePopupIVITabUI : public StorePopupTabUI {
public:
    static void Describe(Type<StorePopupIVITabUI>& type);

    void Refresh() override;

private:
    std::vector<Handle<StoreIVIUI>> m_iviElements;
};
