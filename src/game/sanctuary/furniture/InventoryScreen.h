#pragma once

#include "game/app/views/VOSKUIPopup.h"
#include "game/model/items/ItemPtr.h"
#include "lib/ui/widgets/grid/ScrollGridObject.h"

class CanvasGroup;
class ItemComposite;
class Toggle;
class VOSKButton;

namespace Ombrel::UI {
class LocaliseTextBase;
class ScrollGrid;
}  // namespace Ombrel::UI

/// The storage: what the player holds besides props, one kind at a time. A cell opens the item's details. The tag
/// filter narrows the furniture tab, and is cleared on leaving.
class InventoryScreen : public VOSKUIPopup, public IScrollGridProvider {
public:
    static constexpr int AllItems = -1;

    static void Describe(Type<InventoryScreen>& type);

    /// False unless it is open.
    static Handle<InventoryScreen> Instance();

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void OnViewExit() override;
    void OnFocusRegained() override;

    /// Lists the items of that type.
    void SetInventoryTabFilter(int tab) { Populate(tab, true); }
    const std::vector<ItemPtr>& Items() const { return m_orderedItems; }
    /// Both wrap round. An item that is not listed has only itself for a neighbour.
    ItemPtr GetNextItem(const ItemPtr& item) const { return Neighbour(item, +1); }
    ItemPtr GetPreviousItem(const ItemPtr& item) const { return Neighbour(item, -1); }

    int ScrollGridObjectCount() override { return static_cast<int>(m_orderedItems.size()); }
    Handle<ScrollGridObject> ScrollGridTemplate(int index) override;
    void UpdateScrollGridObject(const Handle<ScrollGridObject>& cell, int index, int rowIndex) override;

private:
    void OnDestroy() override { ReleaseCells(); }
    void ReleaseCells();
    void Populate(int filter, bool resetScrollPos);
    bool IsListed(const Balancing::ItemData& item) const;
    ItemPtr Neighbour(const ItemPtr& item, int step) const;

    Handle<Ombrel::UI::LocaliseTextBase> m_storageFilterTitle, m_storageEmptyText;
    Handle<SceneObject> m_emptyState;
    Handle<Toggle> m_furnitureToggle;
    Handle<VOSKButton> m_filterButton;
    Handle<Ombrel::UI::ScrollGrid> m_scrollGrid;
    Handle<ScrollGridObject> m_itemTemplate, m_propTemplate;

    std::vector<ItemPtr> m_orderedItems;
    int m_currentFilter = AllItems;
};

/// A storage cell for anything but furniture.
class InventoryItemUI : public ScrollGridObject {
public:
    static void Describe(Type<InventoryItemUI>& type);

    void Initialise(const ItemPtr& item);
    void OnClick();

private:
    Handle<ItemComposite> m_itemComposite;
    Handle<CanvasGroup> m_canvasGroup;
    float m_zeroQuantityItemAlpha = 0.4f;

    int m_itemID = -1;
};
