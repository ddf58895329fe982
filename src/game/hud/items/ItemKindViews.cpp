/*
 * Fills small views that each show one aspect of an item, such as its kind, rarity, type or
 * strength. Each gets the item through `Show` and changes only its own object or the widgets it
 * was authored with. The views for short info and strength both look up the item's breeding
 * modifier through `ModifierOf`. They differ on a null item: some keep what they last showed,
 * others clear or hide it.
 */
#include "game/hud/items/ItemKindViews.h"

#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "engine/canvas/graphics/ImageGraphic.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/BreedingTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/ui/widgets/images/SpriteAsyncImage.h"

VELMORA_TYPE(ShowIfBlueprintComponent)
VELMORA_TYPE(ShowIfItemComponent)
VELMORA_TYPE(ShowIfStickerComponent)
VELMORA_TYPE(ItemRarityComponent)
VELMORA_TYPE(ItemShortInfoComponent)
VELMORA_TYPE(ItemShowProvidedImageComponent)
VELMORA_TYPE(ItemStrengthIconComponent)
VELMORA_TYPE(ItemTypeComponent)

namespace {

/// Null for any item but a breeding modifier.
std::shared_ptr<const Balancing::BreedingModifierData> ModifierOf(const ItemPtr& item) {
    if (!item || !item->CheckItemIsOfType(ItemTypeID::BreedingModifier)) return nullptr;
    return BalancingManager::Get<BreedingModifierBalancingData>().GetModifierFromItemID(item->ID);
}

}  // namespace

void ShowIfBlueprintComponent::Show(const ItemPtr& item) {
    // A null item leaves the object as it was.
    if (item) Object().SetActive(item->CheckItemIsOfType(ItemTypeID::Furniture));
}

void ShowIfItemComponent::Describe(Type<ShowIfItemComponent>& type) {
    type.Optional("includeStickers", &ShowIfItemComponent::m_includeStickers);
}

void ShowIfItemComponent::Show(const ItemPtr& item) {
    if (!item) return;
    // Stickers count as items here unless the authored flag turns them off.
    Object().SetActive(!item->CheckItemIsOfType(ItemTypeID::Furniture) &&
                       (m_includeStickers || !item->CheckItemIsOfType(ItemTypeID::Sticker)));
}

void ShowIfStickerComponent::Show(const ItemPtr& item) {
    if (item) Object().SetActive(item->CheckItemIsOfType(ItemTypeID::Sticker));
}

void ItemRarityComponent::Describe(Type<ItemRarityComponent>& type) {
    type.Required("stars", &ItemRarityComponent::m_stars);
}

void ItemRarityComponent::Show(const ItemPtr& item) {
    // Without an item to rate, the rarity is 0, which hides the whole object.
    const ItemPtr rated = BuiltItem(item);
    Show(rated ? rated->Rarity : 0);
}

void ItemRarityComponent::Show(const int& rarity) {
    Object().SetActive(rarity > 0);
    // The loop runs over the stars, so a rarity above their number just lights all of them. A
    // rarity of 2 with five stars lights the first two.
    for (int i = 0; i < std::ssize(m_stars); ++i) m_stars[i]->SetActive(i < rarity);
}

void ItemShortInfoComponent::Describe(Type<ItemShortInfoComponent>& type) {
    type.Required("text", &ItemShortInfoComponent::m_text);
}

void ItemShortInfoComponent::Show(const ItemPtr& item) {
    // The last line below reads the first type, so the list must not be empty. The text then keeps
    // its former key.
    if (!item || item->ItemTypes.empty()) return;

    const auto modifier = ModifierOf(item);
    if (modifier && modifier->Target == "gene_mutation") {
        m_text->SetKey("items.surprise");
    } else if (modifier && modifier->Target == "parent_gene") {
        // For this target the modifier's `Data03` tells the parents apart: 1 is the mother, any
        // other value the father.
        m_text->SetKey(modifier->Data03 == 1 ? "items.mother" : "items.father");
    } else {
        // Only the first type is named: an item whose first type is 12 gets "items.type_12".
        m_text->SetKey(Format("items.type_{0}", item->ItemTypes.front()));
    }
}

void ItemShowProvidedImageComponent::Describe(Type<ItemShowProvidedImageComponent>& type) {
    type.Required("image", &ItemShowProvidedImageComponent::m_image)
        .Required("itemImages", &ItemShowProvidedImageComponent::m_itemImages);
}

void ItemShowProvidedImageComponent::Show(const ItemPtr& item) {
    // Done first, so that an item without a picture in the list does not keep that of the item
    // before.
    m_image->UnloadSprite();
    if (item && m_itemImages.contains(item->ID)) m_image->LoadSprite(m_itemImages.at(item->ID));
}

void ItemStrengthIconComponent::Describe(Type<ItemStrengthIconComponent>& type) {
    type.Required("image", &ItemStrengthIconComponent::m_image)
        .Required("strengthTierSprites", &ItemStrengthIconComponent::m_strengthTierSprites);
}

void ItemStrengthIconComponent::Show(const ItemPtr& item) {
    const auto modifier = ModifierOf(item);
    const int tier = modifier ? modifier->StrengthTier : 0;
    // Tiers count from 1 and the list from 0; tier 0 also stands for no modifier. With three
    // sprites, tier 3 takes the one at index 2, and tier 4 hides the image.
    const bool hasIcon = tier >= 1 && tier <= std::ssize(m_strengthTierSprites);
    m_image->Object().SetActive(hasIcon);
    if (hasIcon) m_image->SetSprite(m_strengthTierSprites[tier - 1]);
}

void ItemTypeComponent::TypeDisplay::Describe(Type<TypeDisplay>& type) {
    type.Required("itemType", &TypeDisplay::ItemType)
        .Optional("sprite", &TypeDisplay::Sprite)
        .Optional("nameKey", &TypeDisplay::NameKey)
        .Names("text key");
}

void ItemTypeComponent::Describe(Type<ItemTypeComponent>& type) {
    type.Required("categories", &ItemTypeComponent::m_categories)
        .Optional("image", &ItemTypeComponent::m_image)
        .Optional("nameText", &ItemTypeComponent::m_nameText);
}

void ItemTypeComponent::Show(const ItemPtr& item) {
    // The authored order decides when an item belongs to several categories, so narrower ones must
    // come before broader ones. A null item matches none, which leaves the icon and name
    // unchanged.
    const auto category = std::ranges::find_if(
        m_categories, [&item](const TypeDisplay& entry) { return item && item->CheckItemIsOfType(entry.ItemType); });
    if (category == m_categories.end()) return;
    if (m_image) m_image->SetSprite(category->Sprite);
    if (m_nameText) m_nameText->SetKey(category->NameKey);
}
