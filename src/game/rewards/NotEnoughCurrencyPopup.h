#pragma once

#include "game/app/views/VOSKUIPopup.h"

namespace Ombrel::UI {
class LocaliseTextBase;
}

/// Tells the player that they are short of premium currency. It takes `NotEnoughCurrencyParams`.
// TODO(rewards): GoToMarketOnClick, and its button.
class NotEnoughCurrencyPopup : public VOSKUIPopup {
public:
    static void Describe(Type<NotEnoughCurrencyPopup>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;

private:
    Handle<Ombrel::UI::LocaliseTextBase> m_bodyText;
};
