#pragma once

#include "engine/base/Event.h"
#include "game/app/views/VOSKUIPopup.h"
#include "game/model/items/InventoryItemData.h"

class Animator;
class Button;
class CostContainerComposite;
class ItemComposite;
class PropStand;

namespace Ombrel::UI {
class LocaliseTextBase;
}

/// Shows one of the player's props with what its tags score, and sells its next level for coins and blueprint parts.
class FurnitureLevelUpPopup : public VOSKUIPopup {
public:
    struct EnterParams : ViewEnterParams {
        explicit EnterParams(int itemID) : ItemID(itemID) {}

        int ItemID;
    };

    static void Describe(Type<FurnitureLevelUpPopup>& type);

    /// The prop, and the coins and parts that were paid.
    static Event<InventoryItemPtr, int, int>& OnLevelUpSuccess();

    void OnViewEnter(const ViewParams& viewEnterParams) override;

    Routine _UpgradeFurniture();
    /// The general help on levels and tags.
    void _LaunchInfoPopup() { Trigger("GoToInfoScrollPopup"); }

private:
    /// Null when no further level is open to the player.
    std::shared_ptr<const Balancing::FurnitureLevelCostsData> NextLevelCost() const;
    void RefreshUI();
    void Celebrate();

    Handle<ItemComposite> m_itemComposite;
    Handle<PropStand> m_stand;
    Handle<Ombrel::UI::LocaliseTextBase> m_levelText, m_maxLevelText;
    Handle<Button> m_levelUpButton;
    Handle<CostContainerComposite> m_levelUpButtonCost;
    Handle<SceneObject> m_levelUpToast;
    Handle<Animator> m_animator;
    /// How long the scores take to count up.
    float m_lerpTime = 1;

    InventoryItemPtr m_itemInstance;
};
