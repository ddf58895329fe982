/*
 * Resolves the prop it is entered with to its item, then shows the item's details and puts the
 * prop's model on the stand.
 */
#include "game/sanctuary/furniture/CraftRedeemPopup.h"

#include "engine/assets/Type.h"
#include "game/balancing/content/PropDatabase.h"
#include "game/model/items/ItemViews.h"
#include "game/sanctuary/furniture/PropStand.h"

VELMORA_TYPE(CraftRedeemPopup)

void CraftRedeemPopup::Describe(Type<CraftRedeemPopup>& type) {
    type.Base<VOSKUIPopup>()
        .Required("itemComposite", &CraftRedeemPopup::m_itemComposite)
        .Required("stand", &CraftRedeemPopup::m_stand);
}

void CraftRedeemPopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    const auto params = ParamsAs<EnterParams>(viewEnterParams);
    // Missing parameters, a missing prop and a prop without an item all end up null here, so the
    // one check below covers them before `params` is used again.
    const ItemPtr item = params && params->PropData ? params->PropData->Item() : nullptr;
    if (!item) throw std::invalid_argument("CraftRedeemPopup needs a prop");
    m_itemComposite->Show(item);
    m_stand->SpawnPropVisuals(params->PropData);
}
