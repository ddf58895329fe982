/*
 * Two popups that lead the player on to where parts can be had or photos improved. The parts popup
 * takes its flags and item id from the enter parameters on every entry: the flags decide which
 * cards show, and the id is kept for a later press on the node card. Both popups reach the store
 * through OpenStore, which passes the tab along with the "GoToStore" trigger.
 */
#include "game/progression/HowToPopups.h"

#include "engine/assets/Type.h"
#include "game/app/GameContext.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/SagaTables.h"
#include "game/model/items/ItemManager.h"
#include "game/progression/SagaMapManager.h"
#include "lib/storage/PlayerPrefKeys.h"
#include "lib/storage/PlayerProfile.h"

namespace {

void OpenStore(UIView& from, StoreTabs tab) {
    from.Trigger("GoToStore", std::make_shared<StoreViewEnterParams>(tab));
}

}  // namespace

VELMORA_TYPE(HowToGetPartsPopup)

void HowToGetPartsPopup::Describe(Type<HowToGetPartsPopup>& type) {
    type.Base<VOSKUIPopup>()
        .Required("gachaCard", &HowToGetPartsPopup::m_gachaCard)
        .Required("fomoCard", &HowToGetPartsPopup::m_fomoCard)
        .Required("sagaNodeCard", &HowToGetPartsPopup::m_sagaNodeCard)
        .Method("_GoToGacha", &HowToGetPartsPopup::_GoToGacha)
        .Method("_GoToFOMO", &HowToGetPartsPopup::_GoToFOMO)
        .Method("_GoToNode", &HowToGetPartsPopup::_GoToNode);
}

void HowToGetPartsPopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    const auto params = ParamsAs<GetPartsEnterParams>(viewEnterParams);
    // When params is null no flag is set, so all three cards are hidden and the item id falls back
    // to -1.
    const ObtainMethod methods = params ? params->ObtainMethod : ObtainMethod::None;
    m_itemID = params ? params->ItemID : -1;
    m_gachaCard->SetActive(HasFlag(methods, ObtainMethod::Gacha));
    m_fomoCard->SetActive(HasFlag(methods, ObtainMethod::FOMO));
    m_sagaNodeCard->SetActive(HasFlag(methods, ObtainMethod::NodeGacha));
}

void HowToGetPartsPopup::_GoToGacha() {
    OpenStore(*this, StoreTabs::Gacha);
}

void HowToGetPartsPopup::_GoToFOMO() {
    OpenStore(*this, StoreTabs::Furniture);
}

void HowToGetPartsPopup::_GoToNode() {
    const auto nodes = ItemManager::Current().GetItemNodes(m_itemID, true);
    const auto node =
        nodes.empty() ? nullptr : BalancingManager::Get<SagaMapNodeBalancingData>().GetDataByName(nodes.front());
    // A null passes down the chain: an item without nodes, a name without a row and an arc without
    // a chapter all end in hiding the card, before anything is stored.
    const auto chapter = node ? BalancingManager::Get<ChapterBalancingData>().GetChapter(node->ArcID) : nullptr;
    if (!chapter) return m_sagaNodeCard->SetActive(false);

    // Chapter and node are stored before the trigger, so that they are in place by the time the
    // next view opens.
    PlayerProfile::SetString(PlayerPrefKeys::SELECTED_CHAPTER, chapter->ID);
    PlayerProfile::SetString(PlayerPrefKeys::PHOTO_NODE_TO_FOCUS_ON, node->Id);
    GameContext::Instance()->SagaMapManager->CurrentChapter = chapter;
    Trigger("GoToPhotoNodeSelect");
}

VELMORA_TYPE(HowToImprovePopup)

void HowToImprovePopup::Describe(Type<HowToImprovePopup>& type) {
    type.Base<VOSKUIPopup>().Method("GoToStore", &HowToImprovePopup::GoToStore);
}

void HowToImprovePopup::GoToStore(StoreTabs tab) {
    OpenStore(*this, tab);
}
