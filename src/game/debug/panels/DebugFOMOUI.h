#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Routine.h"
#include "game/balancing/economy/ReceivedReward.h"
#include "game/debug/DebugPage.h"

class Button;
class FOMOSlot;

namespace Ombrel::UI {
class SmartText;
}

/// A row of the limited-time slots page: what the slot gives, how often it can still be taken and its price.
class DebugFOMOSlotUI : public Component {
public:
    static void Describe(Type<DebugFOMOSlotUI>& type);

    /// Each item as "id:amount", one after another; else the custom cat, else "unknown".
    static std::string RewardText(const std::optional<ReceivedReward>& reward);

    void Show(std::shared_ptr<FOMOSlot> slot);
    void TakeSlot();

private:
    Handle<Ombrel::UI::SmartText> m_slotText, m_typeText, m_idText, m_rewardText, m_timesLeftText, m_softCostText,
        m_premiumCostText;
    Handle<Button> m_takeButton;
    Handle<SceneObject> m_iviCost, m_softCost, m_premiumCost;
    std::shared_ptr<FOMOSlot> m_slot;
};

/// The limited-time slots page: the store's set with its expiry, and the set ended or drawn again on the server.
class DebugFOMOUI : public DebugPage {
public:
    static void Describe(Type<DebugFOMOUI>& type);

    void RefreshOnClick();
    /// The set ends that many seconds from the server's now.
    void ForceExpire(int seconds);
    void ForceRefresh();
    void ForceRefreshGlobal();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void Refresh();
    static Routine SetExpireRoutine(std::int64_t timestamp);
    static Routine ForceRefreshRoutine(bool global);

    Handle<Ombrel::UI::SmartText> m_expiryTimeText;
    Handle<DebugFOMOSlotUI> m_slotUITemplate;
    std::vector<Handle<DebugFOMOSlotUI>> m_createSlots;
};
