/*
 * Fills UI widgets with what is known about one item: name, description, picture, owned count,
 * level progress and room spot. A component has its widgets bound through Describe and then draws
 * the item passed to Show, which must not be null. Counts and level records are read from
 * InventoryManager at the moment of the call, so a later change appears only when Show runs again.
 * Widgets bound as optional may be absent and are tested before use; required ones are used
 * directly.
 */
#include "game/model/items/ItemViews.h"

#include "engine/assets/Type.h"
#include "engine/canvas/graphics/ImageGraphic.h"
#include "game/app/LogID.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/economy/FurnitureTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/balancing/presentation/ItemUISettings.h"
#include "game/model/items/InventoryManager.h"
#include "lib/text/SmartText.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/ui/widgets/images/ImageSlicedFilled.h"
#include "lib/ui/widgets/images/SpriteAsyncImage.h"

namespace {

/// The types above this are tags.
constexpr int LastKindOfItem = 1000;

int QuantityOf(int itemID) {
    return InventoryManager::Current().GetItemQuantity(itemID);
}

float Progress(int owned, int needed) {
    // Needing nothing counts as complete, which also keeps 0 out of the division. 3 of 4 gives
    // 0.75, and 6 of 4 stays at 1.
    return needed > 0 ? Maths::Clamp01(static_cast<float>(owned) / static_cast<float>(needed)) : 1;
}

}  // namespace

VELMORA_TYPE(ItemComposite)
VELMORA_TYPE(ItemNameComponent)
VELMORA_TYPE(ItemDescriptionComponent)
VELMORA_TYPE(ItemDetailsDescriptionComponent)
VELMORA_TYPE(ItemImageComponent)
VELMORA_TYPE(ItemOwnedComponent)
VELMORA_TYPE(ItemQuantityComponent)
VELMORA_TYPE(ItemLevelProgressComponent)
VELMORA_TYPE(ItemPropLocationIconComponent)

void ItemNameComponent::Describe(Type<ItemNameComponent>& type) {
    type.Required("nameText", &ItemNameComponent::m_nameText);
}

void ItemNameComponent::Show(const ItemPtr& item) {
    m_nameText->SetText(item->GetTranslatedNameKey());
}

void ItemDescriptionComponent::Describe(Type<ItemDescriptionComponent>& type) {
    type.Required("descriptionText", &ItemDescriptionComponent::m_descriptionText);
}

std::string ItemDescriptionComponent::GetDescriptionKey(const Balancing::ItemData& item) {
    // Only furniture has a text shared by kind; any other item has its own, such as items.desc_12
    // for ID 12.
    if (!item.CheckItemIsOfType(ItemTypeID::Furniture)) return fmt::format("items.desc_{}", item.ID);
    std::string key = "items.type";
    for (const int type : item.ItemTypes) {
        // Tags are left out of the key. Types 3, 20 and 1500 give items.type_3_20, and the order
        // of the types in the row is kept, so a new order means a different key.
        if (type <= LastKindOfItem) key += fmt::format("_{}", type);
    }
    return key;
}

void ItemDescriptionComponent::Show(const ItemPtr& item) {
    m_descriptionText->SetText(GetDescriptionKey(*item));
}

void ItemDetailsDescriptionComponent::Describe(Type<ItemDetailsDescriptionComponent>& type) {
    type.Required("descriptionText", &ItemDetailsDescriptionComponent::m_descriptionText);
}

void ItemDetailsDescriptionComponent::Show(const ItemPtr& item) {
    // The text is looked up here and passed on as a finished string, where
    // ItemDescriptionComponent passes the key.
    m_descriptionText->SetText(LocalisedValue(ItemDescriptionComponent::GetDescriptionKey(*item)).ToString());
}

void ItemImageComponent::Describe(Type<ItemImageComponent>& type) {
    type.Optional("image", &ItemImageComponent::m_image)
        .Optional("small", &ItemImageComponent::m_small)
        .Optional("category", &ItemImageComponent::m_category)
        .Optional("fadeInOnLoad", &ItemImageComponent::m_fadeInOnLoad);
}

void ItemImageComponent::Show(const ItemPtr& item) {
    if (!m_image) return;
    const auto sprite = InventoryManager::Current().ItemUISettings().GetUISprite(item->ID, m_small, m_category);
    m_image->LoadSprite(sprite, m_fadeInOnLoad);
}

void ItemOwnedComponent::Describe(Type<ItemOwnedComponent>& type) {
    type.Optional("unownedIndicator", &ItemOwnedComponent::m_unownedIndicator)
        .Optional("ownedIndicator", &ItemOwnedComponent::m_ownedIndicator);
}

void ItemOwnedComponent::Show(const ItemPtr& item) {
    // An item that ran out has quantity 0 and counts as unowned.
    const bool owned = QuantityOf(item->ID) > 0;
    if (m_ownedIndicator) m_ownedIndicator->SetActive(owned);
    if (m_unownedIndicator) m_unownedIndicator->SetActive(!owned);
}

void ItemQuantityComponent::Describe(Type<ItemQuantityComponent>& type) {
    type.Required("quantityText", &ItemQuantityComponent::m_quantityText)
        .Optional("fillBar", &ItemQuantityComponent::m_fillBar)
        .Optional("showBlueprintSpecialTotals", &ItemQuantityComponent::m_showBlueprintSpecialTotals);
}

void ItemQuantityComponent::Show(const ItemPtr& item) {
    // With the flag set, furniture shows how many blueprint copies there are toward a build,
    // instead of its own count.
    if (m_showBlueprintSpecialTotals && item->CheckItemIsOfType(ItemTypeID::Furniture)) {
        return ShowBlueprintTotals(*item);
    }
    const int quantity = QuantityOf(item->ID);
    const bool isProp = item->CheckItemIsOfType(ItemTypeID::Prop);
    // A prop shows at most 1, however many are held; other items show the full count.
    m_quantityText->SetText("core.times_number", isProp ? std::min(quantity, 1) : quantity);
}

void ItemQuantityComponent::ShowBlueprintTotals(const Balancing::ItemData& item) {
    const auto blueprint = item.GetBlueprintData();
    if (!blueprint) {
        Log::Error(LogID::UI, "Could not find blueprint data for furniture item {0}, ID {1}", item.ANXName, item.ID);
        return;
    }
    // Counts copies of the blueprint, not of the furniture itself: 4 held of 5 needed fills the
    // bar to 0.8.
    const int owned = QuantityOf(blueprint->BlueprintID);
    m_quantityText->SetText("core.out_of", owned, blueprint->ItemCostQuantity);
    // The text can go past the target, as with 7 of 5, while the bar stops at full.
    if (m_fillBar) m_fillBar->SetFillAmount(Progress(owned, blueprint->ItemCostQuantity));
}

void ItemLevelProgressComponent::Describe(Type<ItemLevelProgressComponent>& type) {
    type.Optional("progressBar", &ItemLevelProgressComponent::m_progressBar)
        .Optional("progressBarSliced", &ItemLevelProgressComponent::m_progressBarSliced)
        .Optional("progressText", &ItemLevelProgressComponent::m_progressText)
        .Optional("progressKey", &ItemLevelProgressComponent::m_progressKey)
        .Names("text key");
}

void ItemLevelProgressComponent::Show(const ItemPtr& item) {
    const auto record = InventoryManager::Current().GetInventoryItem(item->ID);
    const auto cost = record ? record->GetNextLevelCost() : nullptr;
    if (!cost) {
        // Without a level record the bar is empty; with a record but no next level it is full.
        SetFill(record ? 1 : 0);
        if (m_progressText) m_progressText->SetKey("");
        return;
    }
    // Levels are paid for in copies of the blueprint, so its count is compared with the cost, not
    // the item's own.
    const int owned = QuantityOf(record->BlueprintID());
    SetFill(Progress(owned, cost->PartsRequired));
    if (m_progressText) m_progressText->SetText(m_progressKey, owned, cost->PartsRequired);
}

void ItemLevelProgressComponent::SetFill(float amount) {
    // A layout may bind either kind of bar, both or neither.
    if (m_progressBar) m_progressBar->SetFillAmount(amount);
    if (m_progressBarSliced) m_progressBarSliced->SetFillAmount(amount);
}

void ItemPropLocationIconComponent::Describe(Type<ItemPropLocationIconComponent>& type) {
    type.Required("image", &ItemPropLocationIconComponent::m_image);
}

void ItemPropLocationIconComponent::Show(const ItemPtr& item) {
    const bool isFurniture = item->CheckItemIsOfType(ItemTypeID::Furniture);
    // Set both ways on each call, because the same view may have shown another kind of item
    // before.
    m_image->Object().SetActive(isFurniture);
    if (!isFurniture) return;

    const auto blueprint = item->GetBlueprintData();
    // Spots are looked up for the prop, so an item with blueprint data is first traced to the prop
    // that the blueprint makes; one without is looked up as it is.
    const ItemPtr prop = blueprint ? BalancingManager::Get<ItemBalancingData>().GetItemFromID(blueprint->PropID) : item;
    const auto spots = BalancingManager::Get<FurnitureSpotsBalancingData>().GetFurnitureSpotsForItem(prop.get());
    // There is a single image to fill, so the icon is chosen only when the prop has exactly one
    // spot.
    if (spots.size() != 1) {
        Log::Error(LogID::UI, "Multiple spots found for item {0}, this component needs updating to handle that",
                   item->ANXName);
        return;
    }
    const auto icon = InventoryManager::Current().ItemUISettings().GetCategoryIcon(spots.front()->ID);
    m_image->SetSprite(icon);
    // Hides the image when the spot has no icon, rather than leaving it visible without a sprite.
    m_image->Object().SetActive(icon != nullptr);
}
