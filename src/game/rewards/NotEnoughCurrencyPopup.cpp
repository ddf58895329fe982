#include "game/rewards/NotEnoughCurrencyPopup.h"

#include "engine/assets/Type.h"
#include "game/rewards/ShortfallParams.h"
#include "lib/text/components/LocaliseTextBase.h"

VELMORA_TYPE(NotEnoughCurrencyPopup)

void NotEnoughCurrencyPopup::Describe(Type<NotEnoughCurrencyPopup>& type) {
    type.Base<VOSKUIPopup>().Required("bodyText", &NotEnoughCurrencyPopup::m_bodyText);
}

void NotEnoughCurrencyPopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    const auto shortfall = ParamsAs<NotEnoughCurrencyParams>(viewEnterParams);
    m_bodyText->UpdateParameters(shortfall ? shortfall->PCAmount : 0);
}
