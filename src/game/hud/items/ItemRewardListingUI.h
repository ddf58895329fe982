#pragma once

#include "engine/base/Event.h"
#include "game/model/items/ItemViews.h"

class TextGraphic;

/// One line of a list of rewards: an item and how many of it, or a blueprint and how many parts.
class ItemRewardListingUI : public Component {
public:
    static void Describe(Type<ItemRewardListingUI>& type);

    /// Drops the listeners of `OnSelect`, as lines are used again.
    void Initialize(const ItemPtr& item, int quantity);
    void OnClick() { OnSelect.Raise(m_itemID); }

    /// With the item's id.
    Event<int> OnSelect;

private:
    Handle<SceneObject> m_regularNode, m_blueprintNode;
    Handle<ItemComposite> m_composite;
    Handle<Ombrel::UI::LocaliseTextBase> m_itemQuantityText;
    Handle<TextGraphic> m_blueprintPartsQuantityText;
    Handle<Ombrel::UI::LocaliseTextBase> m_blueprintPartsQuantityLabel;

    int m_itemID = -1;
};
