#pragma once

#include "game/hud/props/PropState.h"
#include "game/model/items/ItemPtr.h"
#include "lib/ui/widgets/grid/ScrollGridObject.h"

class Badges;
class ItemComposite;
class PropStateComposite;
namespace Balancing {
struct BlueprintData;
}
namespace Ombrel::UI {
class LocaliseTextBase;
}

/// The cell of a prop, or of its blueprint, in any list. It works out where the player stands with the prop, and hands
/// that and the item to the views beneath it.
class PropDisplayUI : public ScrollGridObject {
public:
    using PropState = ::PropState;

    static void Describe(Type<PropDisplayUI>& type);

    void Init(const ItemPtr& itemData);
    void RefreshUI();
    void RefreshIfMatching(int propID);

    const ItemPtr& ItemData() const { return m_itemData; }
    /// False for a cell without badges.
    Handle<Badges> Badge() const { return m_badge; }
    PropState PropStateValue() const { return m_propState; }
    void SetPropStateValue(PropState state);

    bool IsSelected() const { return m_isSelected; }
    virtual void ToggleSelected() { m_isSelected = !m_isSelected; }
    virtual void ToggleTooltip();

protected:
    virtual PropState DeterminePropState() const;
    virtual void RefreshBadge();

    /// Null when the item is no prop that the game knows.
    std::shared_ptr<const Balancing::BlueprintData> m_blueprintData;

private:
    Handle<ItemComposite> m_itemComposite;
    Handle<PropStateComposite> m_propStateComposite;
    Handle<Badges> m_badge;
    Handle<SceneObject> m_tooltip;

    ItemPtr m_itemData;
    PropState m_propState = PropState::Locked;
    bool m_isSelected = false;
};

/// The cell of a reward: it says how many parts of a blueprint there are, and marks a prop that is new.
class PropDisplayAmountUI : public PropDisplayUI {
public:
    static void Describe(Type<PropDisplayAmountUI>& type);

    void Init(const ItemPtr& itemData, int quantity);
    int CurrentAmount() const { return m_currentAmount; }

private:
    void RefreshBadge() override;

    Handle<Ombrel::UI::LocaliseTextBase> m_amountText;
    int m_currentAmount = 0;
};

/// A cell that opens the item's details.
class PropDisplayStorageUI : public PropDisplayUI {
public:
    static void Describe(Type<PropDisplayStorageUI>& type);

    void ButtonOnClick();
};
