/*
 * Fills a reward line for an item and its quantity, and reports clicks with the id stored by the
 * last `Initialize`. The line can be filled again for another item.
 */
#include "game/hud/items/ItemRewardListingUI.h"

#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "game/balancing/economy/ItemTables.h"
#include "lib/text/components/LocaliseTextBase.h"

VELMORA_TYPE(ItemRewardListingUI)

void ItemRewardListingUI::Describe(Type<ItemRewardListingUI>& type) {
    type.Required("regularNode", &ItemRewardListingUI::m_regularNode)
        .Required("blueprintNode", &ItemRewardListingUI::m_blueprintNode)
        .Required("composite", &ItemRewardListingUI::m_composite)
        .Optional("itemQuantityText", &ItemRewardListingUI::m_itemQuantityText)
        .Optional("blueprintPartsQuantityText", &ItemRewardListingUI::m_blueprintPartsQuantityText)
        .Optional("blueprintPartsQuantityLabel", &ItemRewardListingUI::m_blueprintPartsQuantityLabel)
        .Method("OnClick", &ItemRewardListingUI::OnClick);
}

void ItemRewardListingUI::Initialize(const ItemPtr& item, int quantity) {
    // Listeners must be added after this call, or they are lost.
    OnSelect.Clear();
    // The item is read without a check, so it must not be null.
    m_itemID = item->ID;

    const bool isBlueprint = item->CheckItemIsOfType(ItemTypeID::Blueprint);
    m_blueprintNode->SetActive(isBlueprint);
    m_regularNode->SetActive(!isBlueprint);
    m_composite->Show(item);

    // Each quantity widget that is present is filled, for blueprints and other items alike.
    if (m_itemQuantityText) m_itemQuantityText->SetText("core.times_number", quantity);
    if (m_blueprintPartsQuantityText) m_blueprintPartsQuantityText->SetNumbers("{0:N0}", {quantity});
    if (m_blueprintPartsQuantityLabel) {
        // Only exactly 1 takes the singular; 0 takes the plural.
        m_blueprintPartsQuantityLabel->SetKey(quantity == 1 ? "itemreward.part" : "itemreward.parts");
    }
}
