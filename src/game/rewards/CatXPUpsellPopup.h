#pragma once

#include "engine/base/Event.h"
#include "game/app/views/VOSKUIPopup.h"

class RewardComposite;
namespace Ombrel::UI {
class LocaliseTextBase;
}
class TextGraphic;

/// Offers a fixed amount of cat experience for gems, after a kitten has been collected. Fire "CatXPUpsell".
class CatXPUpsellPopup : public VOSKUIPopup {
public:
    static void Describe(Type<CatXPUpsellPopup>& type);
    /// The gems paid and the cat experience bought.
    static Event<int, int>& OnUpsellBought();

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void BuyOnClick();

private:
    Routine Claim();

    Handle<RewardComposite> m_rewardComposite;
    Handle<Ombrel::UI::LocaliseTextBase> m_infoText;
    Handle<TextGraphic> m_costText;
    int m_catXP = 0;
    int m_pcCost = 0;
    bool m_claiming = false;
};
