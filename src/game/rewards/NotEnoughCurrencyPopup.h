#pragma once

#include "game/app/views/VOSKUIPopup.h"

class RewardComposite;
namespace Ombrel::UI {
class LocaliseTextBase;
}

/// Tells the player that they are short of premium currency, shows how much, and offers the store. It takes
/// `NotEnoughCurrencyParams`.
class NotEnoughCurrencyPopup : public VOSKUIPopup {
public:
    static void Describe(Type<NotEnoughCurrencyPopup>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    /// Goes back to a store that is open beneath, or opens one.
    void GoToMarketOnClick();

private:
    void OnFirstFrame() override;

    Handle<Ombrel::UI::LocaliseTextBase> m_titleText, m_bodyText;
    Handle<RewardComposite> m_rewardComposite;
};
