#pragma once

#include "engine/base/Event.h"
#include "game/app/views/VOSKUIPopup.h"
#include "game/model/items/ItemPtr.h"

class Button;
class CostContainerComposite;
class ItemComposite;
class PropDisplayUI;
class TextGraphic;

namespace Balancing {
struct SagaMapNodeData;
}
namespace Ombrel::UI {
class LocaliseTextBase;
}

/// Shows one item and where it can be found, and buys copies of it back for coins. Opened from the storage, it can step
/// through that screen's items. It takes `ItemDetailsParams`.
class ItemDetailsPopup : public VOSKUIPopup {
public:
    static void Describe(Type<ItemDetailsPopup>& type);

    /// The coins earned, the item and how many were sold.
    static Event<int, ItemPtr, int>& OnItemSold();

    void OnViewEnter(const ViewParams& viewEnterParams) override;

    /// These two wrap round; holding a button stops at the end.
    void _IncreaseSellQuantity();
    void _DecreaseSellQuantity();
    void _SellQuantityChangeButtonHeld(bool increase);
    Routine _Sell();
    void _NextItemOnClick();
    void _PreviousItemOnClick();
    void _GoToSagaMap();

private:
    void ShowItem(const ItemPtr& item);
    void Refresh();
    void UpdateFindItem();
    void SetSellQuantity(int quantity);
    int HeldQuantity() const;
    int Proceeds() const;

    Handle<ItemComposite> m_itemComposite;
    /// The first shows furniture, and the second anything else.
    Handle<PropDisplayUI> m_propDisplayUI;
    Handle<SceneObject> m_standardItemNode;
    Handle<Ombrel::UI::LocaliseTextBase> m_findItemOnMapText;
    Handle<SceneObject> m_findItemButton;
    Handle<SceneObject> m_browseButtons;
    Handle<SceneObject> m_sellItemSection;
    Handle<TextGraphic> m_sellQuantityText;
    Handle<CostContainerComposite> m_sellCost;
    Handle<Button> m_sellButton;
    /// Shown while the item stands in a room.
    Handle<SceneObject> m_warningNode;

    ItemPtr m_item;
    int m_sellQuantity = 1;
    /// A button counts as held from the moment it is pressed, so the click that ends the press must not step again.
    bool m_steppedWhileHeld = false;
    std::shared_ptr<const Balancing::SagaMapNodeData> m_nodeToFindAt;
};
