#pragma once

#include "game/rewards/slots/FOMOManager.h"
#include "game/rewards/store/StorePopupTabUI.h"

class ClipPlayer;
class CostContainerComposite;
class ItemComposite;
class PropDisplayAmountUI;
namespace Ombrel::UI {
class LocaliseTextBase;
}

/// An open furniture slot: the prop and its quantity, and its price with a buy button, a video button, or word that
/// it has sold out.
class FOMOSlotDisplayUI : public Component {
public:
    static void Describe(Type<FOMOSlotDisplayUI>& type);

    void Init(std::shared_ptr<FOMOSlot> slot);
    /// Asks first in `ConfirmPurchasePopup`.
    void _OnBuyPressed();
    const std::shared_ptr<FOMOSlot>& Slot() const { return m_slot; }

private:
    Handle<PropDisplayAmountUI> m_propDisplay;
    Handle<SceneObject> m_noMorePurchasesLeftContainer, m_buttonContainer, m_iviButtonContainer, m_buyButton;
    Handle<CostContainerComposite> m_costComposite;
    Handle<ClipPlayer> m_animaton;
    std::shared_ptr<FOMOSlot> m_slot;
};

/// A furniture slot that waits for the player's level: its prop, and the followers at which it opens.
class FOMOSlotLockedUI : public Component {
public:
    static void Describe(Type<FOMOSlotLockedUI>& type);

    void Populate(const std::shared_ptr<FOMOSlot>& slot);

private:
    /// Their short form has the language's decimal separator.
    void ShowFollowers();

    Handle<ItemComposite> m_itemComposite;
    Handle<Ombrel::UI::LocaliseTextBase> m_text;
    int m_followers = 0;
};

/// The store's furniture section: a card for each furniture slot of the set, open or waiting, with the set's
/// countdown. The setting "disable_furniture_shards" takes the section away and leaves its toggle.
class StorePopupFurnitureTabUI : public StorePopupTabUI {
public:
    static void Describe(Type<StorePopupFurnitureTabUI>& type);

    void Refresh() override;
    const std::vector<Handle<FOMOSlotDisplayUI>>& UnlockedCards() const { return m_unlockedUIPool; }
    const std::vector<Handle<FOMOSlotLockedUI>>& LockedCards() const { return m_lockedUIPool; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void ReformatCountdown();

    Handle<FOMOSlotDisplayUI> m_unlockedUITemplate;
    Handle<FOMOSlotLockedUI> m_lockedUITemplate;
    Handle<Ombrel::UI::LocaliseTextBase> m_expireTimerText;
    Handle<SceneObject> m_slotContainer;
    std::vector<Handle<FOMOSlotDisplayUI>> m_unlockedUIPool;
    std::vector<Handle<FOMOSlotLockedUI>> m_lockedUIPool;
    int m_unlockedUIPoolIndex = 0;
    int64_t m_cachedDisplayedTimerSeconds = -1;
};

/// Shows the slot set's visible expiry on `text` when its whole seconds have changed since `shownSeconds`; -1 forces
/// it, as after a change of language, whose time units the text carries.
void UpdateFOMOCountdown(Ombrel::UI::LocaliseTextBase& text, int64_t& shownSeconds);
