/*
 * Shows how much premium currency the player lacks, both in the body text and as a reward, and
 * leads on to the store. The currency name in the title is set up on the first frame, while the
 * amount is filled in at each opening.
 */
#include "game/rewards/NotEnoughCurrencyPopup.h"

#include "engine/assets/Type.h"
#include "game/app/params/StoreViewEnterParams.h"
#include "game/app/views/VoskFlowManager.h"
#include "game/hud/costs/ShortfallParams.h"
#include "game/rewards/RewardViews.h"
#include "lib/text/components/LocaliseTextBase.h"

VELMORA_TYPE(NotEnoughCurrencyPopup)

void NotEnoughCurrencyPopup::Describe(Type<NotEnoughCurrencyPopup>& type) {
    type.Base<VOSKUIPopup>()
        .Required("titleText", &NotEnoughCurrencyPopup::m_titleText)
        .Required("bodyText", &NotEnoughCurrencyPopup::m_bodyText)
        .Required("rewardComposite", &NotEnoughCurrencyPopup::m_rewardComposite)
        .Method("GoToMarketOnClick", &NotEnoughCurrencyPopup::GoToMarketOnClick);
}

void NotEnoughCurrencyPopup::OnFirstFrame() {
    VOSKUIPopup::OnFirstFrame();
    // The currency's name is translated whenever the title is, so a change of language reaches it too.
    constexpr std::string_view currencyName = "[PC_NAME]";
    // Drops any replacement already held for this placeholder, so that the one added next stands
    // alone.
    m_titleText->RemoveReplacement(currencyName);
    m_titleText->AddReplacement(std::string(currencyName), "core.pc_name", true);
    m_titleText->UpdateParameters(currencyName);
}

void NotEnoughCurrencyPopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    const auto shortfall = ParamsAs<NotEnoughCurrencyParams>(viewEnterParams);
    const int lacking = shortfall ? shortfall->PCAmount : 0;
    m_bodyText->UpdateParameters(lacking);
    auto row = std::make_shared<Balancing::RewardData>();
    // A row made on the spot lets the reward view draw the shortfall: the second place is premium
    // currency, and the rest stay zero or empty.
    row->Init(0, lacking, 0, 0, {}, "", 0, 0);
    m_rewardComposite->Show(row);
}

void NotEnoughCurrencyPopup::GoToMarketOnClick() {
    const auto flow = VoskFlowManager::Instance();
    // Closes this popup before looking for the store, which may be the view right beneath it.
    flow->ClosePopup();
    const auto params = std::make_shared<StoreViewEnterParams>(StoreTabs::None);
    // A store beneath is entered again rather than opened twice.
    if (const auto store = flow->GetUIPopup("StorePopup"); store && flow->IsPopupOpenInStack("StorePopup")) {
        store->OnViewEnter(params);
        return;
    }
    flow->Trigger("GoToStore", params);
}
