#pragma once

#include "game/app/views/VOSKUIPopup.h"

namespace Ombrel::UI {
class LocaliseTextBase;
}

/// Tells the player that they are short of premium currency, and offers the store. It takes `NotEnoughCurrencyParams`.
class NotEnoughCurrencyPopup : public VOSKUIPopup {
public:
    static void Describe(Type<NotEnoughCurrencyPopup>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    /// Goes back to a store that is open beneath, or opens one.
    void GoToMarketOnClick();

private:
    Handle<Ombrel::UI::LocaliseTextBase> m_bodyText;
};
