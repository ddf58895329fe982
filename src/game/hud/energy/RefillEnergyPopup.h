#pragma once

#include <map>

#include "engine/base/Event.h"
#include "game/app/params/RefillEnergyParams.h"
#include "game/app/views/VOSKUIPopup.h"
#include "game/model/UserEnergy.h"

class Button;
class CostContainerComposite;
class EnergyTimerUI;
class ImageGraphic;
class Sprite;

namespace Ombrel::UI {
class LocaliseTextBase;
}

/// Fills an energy up at once for premium currency. It follows the energy while it is open, and closes once what was
/// bought has flown to the HUD. Without `RefillEnergyParams` it is about photo energy.
class RefillEnergyPopup : public VOSKUIPopup {
public:
    static void Describe(Type<RefillEnergyPopup>& type);

    /// The energy, the units bought and the price paid.
    static Event<EnergyType, int, int>& OnEnergyBought();

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void OnViewExit() override;
    void OnFocusRegained() override;

    void BuyEnergyOnClick();

private:
    void RefreshUI();
    void InitMaxedUI();
    void InitBuyEnergyUI();
    Routine RefreshAtNextUnit();
    Routine Buy(int amount, int cost);
    void Flyup(int amount);
    void OnComplete();
    std::string KeyFor(std::string_view stem) const;

    Handle<EnergyTimerUI> m_energyTimerUI;
    Handle<SceneObject> m_maxedUI;
    Handle<ImageGraphic> m_energyIcon;
    Handle<Ombrel::UI::LocaliseTextBase> m_titleText, m_bodyText, m_timerMaxedText;
    Handle<Button> m_buyEnergyButton;
    Handle<CostContainerComposite> m_cost;
    std::map<EnergyType, std::shared_ptr<Sprite>> m_icons;

    std::shared_ptr<UserEnergy::EnergyState> m_energyState;
    int m_amountShort = 0;
    int m_refillCost = 0;
    bool m_previousCurrencyRefreshPaused = false;
    RoutineHandle m_refreshRoutine;
};
