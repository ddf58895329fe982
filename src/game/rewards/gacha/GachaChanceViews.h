#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "game/model/items/ItemPtr.h"

class ItemComposite;
class PropDisplayUI;
class RewardItem;
namespace Ombrel::UI {
class LocaliseTextBase;
}

/// One bucket of a machine: its chance, and what it holds, the furniture in prop cells and everything else in reward
/// slots.
class GachaItemBucket : public Component {
public:
    static void Describe(Type<GachaItemBucket>& type);
    /// The chance as the bucket shows it: two decimals, without a leading zero (0.5 is ".50").
    static std::string ChanceText(double chance);

    void Init(double chance, const std::vector<int>& bucketItems);
    const std::vector<Handle<PropDisplayUI>>& PropCells() const { return m_propCells; }

private:
    Handle<Ombrel::UI::LocaliseTextBase> m_chanceText;
    Handle<SceneObject> m_listParent;
    Handle<PropDisplayUI> m_propTemplate;
    /// Where the first prop cell goes among the list's children.
    int m_propListStartIndex = 1;
    std::vector<Handle<RewardItem>> m_rewardItems;
    std::vector<Handle<PropDisplayUI>> m_propCells;
};

/// An item that a machine can give, with word of whether only it gives the item.
class GachaItemInfo : public Component {
public:
    static void Describe(Type<GachaItemInfo>& type);

    void Init(const ItemPtr& data, bool onlyFoundHere);

private:
    Handle<ItemComposite> m_itemComposite;
    Handle<SceneObject> m_blueprintListing, m_normalListing, m_onlyFoundHere;
};
