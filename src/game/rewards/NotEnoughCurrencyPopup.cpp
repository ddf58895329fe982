#include "game/rewards/NotEnoughCurrencyPopup.h"

#include "engine/assets/Type.h"
#include "game/app/views/VoskFlowManager.h"
#include "game/rewards/ShortfallParams.h"
#include "game/rewards/StoreViewEnterParams.h"
#include "lib/text/components/LocaliseTextBase.h"

VELMORA_TYPE(NotEnoughCurrencyPopup)

void NotEnoughCurrencyPopup::Describe(Type<NotEnoughCurrencyPopup>& type) {
    type.Base<VOSKUIPopup>()
        .Required("bodyText", &NotEnoughCurrencyPopup::m_bodyText)
        .Method("GoToMarketOnClick", &NotEnoughCurrencyPopup::GoToMarketOnClick);
}

void NotEnoughCurrencyPopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    const auto shortfall = ParamsAs<NotEnoughCurrencyParams>(viewEnterParams);
    m_bodyText->UpdateParameters(shortfall ? shortfall->PCAmount : 0);
}

void NotEnoughCurrencyPopup::GoToMarketOnClick() {
    const auto flow = VoskFlowManager::Instance();
    flow->ClosePopup();
    const auto params = std::make_shared<StoreViewEnterParams>(StoreTabs::None);
    // A store beneath is entered again rather than opened twice.
    if (const auto store = flow->GetUIPopup("StorePopup"); store && flow->IsPopupOpenInStack("StorePopup")) {
        store->OnViewEnter(params);
        return;
    }
    flow->Trigger("GoToStore", params);
}
