/*
 * Supplies the views that each show one aspect of a prop: name, picture, cat spaces, level or
 * state. A prop record is first turned into its item, so both kinds of input take the same path
 * through the item overload. Picture and cat spaces go from a blueprint to the prop it builds, and
 * the level view makes the same step by id. The state view works apart from items and only
 * switches objects.
 */
#include "game/hud/props/PropViews.h"

#include "engine/assets/Type.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "game/app/LogID.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/economy/FurnitureTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/balancing/presentation/ItemUISettings.h"
#include "game/model/items/InventoryManager.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/ui/widgets/images/SpriteAsyncImage.h"

VELMORA_TYPE(PropComposite)
VELMORA_TYPE(PropStateComposite)
VELMORA_TYPE(BlueprintComposite)
VELMORA_TYPE(FurnitureSpotComposite)
VELMORA_TYPE(PropNameComponent)
VELMORA_TYPE(PropPreviewImageComponent)
VELMORA_TYPE(PropCatSpaceComponent)
VELMORA_TYPE(PropLevelComponent)
VELMORA_TYPE(PropStateComponent)

void APropView::Show(const Data::PropPtr& prop) {
    // Passes on an item pointer, null included, so the call reaches the overload that the derived
    // view supplies and not this one again. Each view must therefore accept null.
    Show(prop ? prop->Item() : nullptr);
}

ItemPtr APropView::BuiltItem(const ItemPtr& item) {
    if (!item || !item->CheckItemIsOfType(ItemTypeID::Blueprint)) return item;
    const auto blueprint = item->GetBlueprintData();
    // A blueprint whose row names prop 21 yields item 21, while item 21 itself is returned
    // unchanged above.
    return blueprint ? BalancingManager::Get<ItemBalancingData>().GetItemFromID(blueprint->PropID) : nullptr;
}

void PropNameComponent::Describe(Type<PropNameComponent>& type) {
    type.Required("text", &PropNameComponent::m_text);
}

void PropNameComponent::Show(const ItemPtr& item) {
    if (item) m_text->SetKey(item->GetTranslatedNameKey());
}

void PropPreviewImageComponent::Describe(Type<PropPreviewImageComponent>& type) {
    type.Required("image", &PropPreviewImageComponent::m_image);
}

void PropPreviewImageComponent::Show(const ItemPtr& item) {
    // With no built item, the picture already loaded stays.
    if (const ItemPtr prop = BuiltItem(item)) {
        m_image->LoadSprite(InventoryManager::Current().ItemUISettings().GetUISprite(prop->ID));
    }
}

void PropCatSpaceComponent::Describe(Type<PropCatSpaceComponent>& type) {
    type.Required("text", &PropCatSpaceComponent::m_text);
}

void PropCatSpaceComponent::Show(const ItemPtr& item) {
    // Blueprints must pass this test as well; anything that is not furniture leaves the text as it
    // was.
    if (!item || !item->CheckItemIsOfType(ItemTypeID::Furniture)) return;

    const ItemPtr built = BuiltItem(item);
    // Only a blueprint can end up null here, since any other item is returned as itself.
    if (!built) Log::Warning(LogID::DATA, "{0} is blueprint, but no blueprint data found", item->ANXName);
    const Data::PropPtr prop = built ? Data::PropDatabase::Instance()->GetPropByID(built->ID) : nullptr;
    // Unlike the early return, a failed lookup writes 0, so no count from an earlier item remains.
    m_text->SetText(std::to_string(prop ? prop->CatSpaces : 0));
}

void PropLevelComponent::Describe(Type<PropLevelComponent>& type) {
    type.Required("text", &PropLevelComponent::m_text);
}

void PropLevelComponent::Show(const ItemPtr& item) {
    if (!item) return;
    // A blueprint has no level of its own, so it shows its prop's.
    const auto blueprint = item->GetBlueprintData();
    // The level belongs to the inventory entry, not to the item, so the text is left alone when no
    // entry is found.
    const auto held = InventoryManager::Current().GetInventoryItem(blueprint ? blueprint->PropID : item->ID);
    if (held) m_text->UpdateParameters(held->Level());
}

void PropStateComponent::PropStateBehaviours::Describe(Type<PropStateBehaviours>& type) {
    type.Optional("show", &PropStateBehaviours::Shown).Optional("hide", &PropStateBehaviours::Hidden);
}

void PropStateComponent::Describe(Type<PropStateComponent>& type) {
    type.Required("states", &PropStateComponent::m_states);
}

void PropStateComponent::Show(const PropState& value) {
    // Uses find, because indexing would add an empty entry for a state that is not listed.
    const auto state = m_states.find(value);
    if (state == m_states.end()) return;
    // Hiding goes first, so an object in both lists ends up shown.
    for (const auto& object : state->second.Hidden) object->SetActive(false);
    for (const auto& object : state->second.Shown) object->SetActive(true);
}
