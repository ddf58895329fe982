#pragma once

#include "game/app/views/VOSKUIPopup.h"
#include "game/sanctuary/furniture/CollectionQuery.h"
#include "lib/ui/widgets/AInformationComposite.h"
#include "lib/ui/widgets/grid/ScrollGridObject.h"

class ItemComposite;
class SharedTooltip;
class TextGraphic;
class ToggleSupervisor;
class VOSKButton;
class VOSKUser;

namespace Ombrel::UI {
class ScrollGrid;
}

/// The player's props, stickers and other things. A prop opens its level-up popup, and anything else a tooltip. What is
/// chosen on the filter and sort panel is pending until it is applied.
class InventoryCollectionPopup : public VOSKUIPopup, public IScrollGridProvider {
public:
    static void Describe(Type<InventoryCollectionPopup>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void OnPopupLaunchedOver(const Handle<UIPopup>& popup) override;
    void OnFocusRegained() override;
    void PerformCustomBackBehaviour() override;

    const std::vector<ItemPtr>& Items() const { return m_currentItems; }
    /// Tags don't count.
    bool AnyFilter() const { return !m_current.Rarities.empty() || !m_current.Types.empty(); }
    void RequestTooltip(Vec3 position, const ItemPtr& item);

    void _SetFilterSortPanelEnabled(bool enabled);
    /// Or drops the pending choices.
    void _ApplyPendingFilterSort(bool shouldApply);
    /// The list follows at the next apply or entry.
    void _ResetFilterSortToDefault();
    void _SetSortOption(CollectionQuery::SortOptions option) { m_pending.Sort = option; }
    void _ToggleFilterTag(int tag);
    void _ToggleFilterType(int type);
    void _ToggleFilterRarity(int rarity);

    int ScrollGridObjectCount() override { return static_cast<int>(m_currentItems.size()); }
    Handle<ScrollGridObject> ScrollGridTemplate(int) override { return m_itemTemplate; }
    void UpdateScrollGridObject(const Handle<ScrollGridObject>& cell, int index, int rowIndex) override;

private:
    void UpdateScrollGrid();
    void UpdateToggleGroups();

    Handle<Ombrel::UI::ScrollGrid> m_scrollGrid;
    Handle<ScrollGridObject> m_itemTemplate;
    Handle<SharedTooltip> m_tooltip;
    Handle<SceneObject> m_noItemsObject;
    Handle<VOSKButton> m_filterButton;
    Handle<SceneObject> m_filterSortPanel;
    std::vector<Handle<ToggleSupervisor>> m_tagToggleGroups;
    Handle<ToggleSupervisor> m_typeToggleGroup, m_rarityToggleGroup, m_sortToggleGroup;

    CollectionQuery m_current, m_pending;
    std::vector<ItemPtr> m_currentItems;
    float m_lastScrollValue = 0;
};

/// A cell of the collection.
class InventoryCollectionItem : public ScrollGridObject {
public:
    static void Describe(Type<InventoryCollectionItem>& type);

    void Show(const ItemPtr& item, Handle<InventoryCollectionPopup> screen);
    void _OnClick();

private:
    Handle<ItemComposite> m_composite;
    Handle<SceneObject> m_canLevelUp;

    ItemPtr m_currentItem;
    Handle<InventoryCollectionPopup> m_screen;
};

/// How many items the player holds in all.
class InventoryCountComponent : public Component, public Ombrel::UI::IInformationView<VOSKUser> {
public:
    static void Describe(Type<InventoryCountComponent>& type);

    void Show(const VOSKUser& user) override;

private:
    Handle<TextGraphic> m_text;
};
