#pragma once

#include "game/app/views/VOSKUIPopup.h"
#include "game/rewards/slots/FOMOManager.h"
#include "game/rewards/store/StorePopupTabUI.h"

class CatComposite;
class CatPortraitComponent;
class CostContainerComposite;
class ItemComposite;
class PropDisplayAmountUI;
namespace Ombrel::UI {
class LocaliseTextBase;
}

/// A card of a limited-time slot: a furniture slot's prop with its quantity, or a slot's cat, with its price.
class FOMOSlotCard : public Component {
public:
    static void Describe(Type<FOMOSlotCard>& type);

    void Init(std::shared_ptr<FOMOSlot> slot);
    void OnBuyPressed();
    void FreezeCat(bool frozen);
    const std::shared_ptr<FOMOSlot>& Slot() const { return m_slot; }

private:
    Handle<PropDisplayAmountUI> m_propCell;
    Handle<CatPortraitComponent> m_catPortrait;
    Handle<Ombrel::UI::LocaliseTextBase> m_catName, m_lockedText, m_thanksText;
    Handle<CostContainerComposite> m_cost;
    Handle<SceneObject> m_buyButton, m_soldOut, m_locked, m_videoButton;
    std::shared_ptr<FOMOSlot> m_slot;
};

/// The furniture or the cat section of the store: a card for each slot of the set, which hides, with its toggle,
/// while the set has none of its kind.
class StorePopupFOMOTabUI : public StorePopupTabUI {
public:
    static void Describe(Type<StorePopupFOMOTabUI>& type);

    void Refresh() override;
    void OnPopupLaunchedOver(const Handle<UIPopup>& popup) override;
    void OnFocusRegained() override;
    const std::vector<Handle<FOMOSlotCard>>& Cards() const { return m_cards; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    bool m_catSlots = false;
    Handle<FOMOSlotCard> m_cardTemplate;
    Handle<Ombrel::UI::LocaliseTextBase> m_timerText;
    std::vector<Handle<FOMOSlotCard>> m_cards;
    int64_t m_cachedDisplayedTimerSeconds = -1;
};

/// Asks before a limited-time slot is bought, with its total price. Fire "GoToConfirmPurchasePopup" with its params.
class ConfirmPurchasePopup : public VOSKUIPopup {
public:
    struct ConfirmPurchaseParams : ViewEnterParams {
        std::shared_ptr<FOMOSlot> Slot;
    };

    static void Describe(Type<ConfirmPurchasePopup>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void BuyOnClick();

private:
    Handle<FOMOSlotCard> m_card;
    std::shared_ptr<FOMOSlot> m_slot;
};
