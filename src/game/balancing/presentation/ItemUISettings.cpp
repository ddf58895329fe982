/*
 * Picks the picture for an item and the icon for a furniture spot. Stickers are sent to their own
 * database, and other items are looked up here, with a blueprint borrowing its prop's pictures.
 * The item's type comes from the balancing tables in use, so those must be available before a
 * picture is asked for.
 */
#include "game/balancing/presentation/ItemUISettings.h"

#include "engine/assets/Type.h"
#include "engine/canvas/Sprite.h"
#include "game/balancing/BalancingData.h"
#include "game/balancing/economy/FurnitureTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/balancing/presentation/PropIconDatabase.h"
#include "game/balancing/presentation/StickerDatabase.h"

namespace {

// An id without a row in the item table is of no type, so it is treated as neither sticker nor
// blueprint.
bool IsOfType(int itemID, int type) {
    const auto item = BalancingData::InUse().Get<ItemBalancingData>().GetItemFromID(itemID);
    return item && item->CheckItemIsOfType(type);
}

}  // namespace

VELMORA_TYPE(ItemUISettings)

void ItemUISettings::ItemUIData::Describe(Type<ItemUIData>& type) {
    type.Required("sprite", &ItemUIData::UISprite)
        .Optional("small", &ItemUIData::UISpriteSmall)
        .Optional("category", &ItemUIData::UISpriteCategory);
}

void ItemUISettings::Describe(Type<ItemUISettings>& type) {
    type.Optional("items", &ItemUISettings::m_itemUIData)
        .Optional("categoryIcons", &ItemUISettings::m_propCategoryIcons);
}

SpriteResourceField ItemUISettings::GetUISprite(int itemID, bool small, bool category) const {
    // Stickers leave here whatever `small` and `category` say.
    if (IsSticker(itemID)) {
        const auto* sticker = StickerDatabase::Instance()->GetSticker(itemID);
        return sticker ? sticker->SpriteResource : SpriteResourceField();
    }
    const ItemUIData* pictures = FindOwnOrProps(itemID);
    if (!pictures) return {};
    // Small wins when both flags are set. A variant that is not valid is passed over, so the full
    // picture is the last resort.
    if (small && pictures->UISpriteSmall.IsValid()) return pictures->UISpriteSmall;
    if (category && pictures->UISpriteCategory.IsValid()) return pictures->UISpriteCategory;
    return pictures->UISprite;
}

const ItemUISettings::ItemUIData* ItemUISettings::FindOwnOrProps(int itemID) const {
    auto found = m_itemUIData.find(itemID);
    // The item's own entry comes first, so the tables are not consulted for a listed item. If the
    // blueprint has no row, `found` stays at the end and the answer is null.
    if (found == m_itemUIData.end() && IsOfType(itemID, ItemTypeID::Blueprint)) {
        const auto blueprint = BalancingData::InUse().Get<BlueprintBalancingData>().GetDataFromBlueprintID(itemID);
        if (blueprint) found = m_itemUIData.find(blueprint->PropID);
    }
    return found == m_itemUIData.end() ? nullptr : &found->second;
}

bool ItemUISettings::IsSticker(int itemID) {
    return IsOfType(itemID, ItemTypeID::Sticker);
}

std::shared_ptr<Sprite> ItemUISettings::GetCategoryIcon(int spotID) const {
    const auto icon = m_propCategoryIcons.find(spotID);
    // The fallback depends on the key being absent, and a miss there is logged.
    return icon != m_propCategoryIcons.end() ? icon->second : PropIconDatabase::Instance()->GetPropSpaceIcon(spotID);
}
