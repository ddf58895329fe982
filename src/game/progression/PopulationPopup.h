#pragma once

#include <optional>

#include "engine/base/Event.h"
#include "game/app/views/VOSKUIPopup.h"
#include "game/balancing/economy/CostTables.h"

class Animator;
class CostContainerComposite;
class VOSKButton;
class VOSKUserComposite;
namespace Ombrel::UI {
class LocaliseTextBase;
}
class TextGraphic;

/// The next step of the population limit: the player's cats against the limit, its price, and the followers it waits
/// for when it needs a higher level. Buying it asks the server, whose reply carries the new limit.
class PopulationPopup : public VOSKUIPopup {
public:
    static void Describe(Type<PopulationPopup>& type);
    /// After a successful upgrade, with the launch context and its data.
    static Event<std::string, std::optional<int>>& OnPopulationUpgraded();

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void OnFocusRegained() override;
    void RefreshUI();
    void UpgradeOnClick();

    Balancing::PopulationUpgradeCostData const* NextStep() const { return m_nextUpgradeCostData.get(); }

private:
    Routine Upgrade();

    Handle<Animator> m_animator;
    Handle<VOSKButton> m_button;
    Handle<Ombrel::UI::LocaliseTextBase> m_buttonText;
    Handle<CostContainerComposite> m_costContainerComposite;
    Handle<VOSKUserComposite> m_voskUserComposite;
    Handle<SceneObject> m_upgradeLockedByFollowerContainer;
    Handle<TextGraphic> m_upgradeLockedFollowerCount;
    std::string m_onViewEnterSFX, m_onIncreaseSuccessSFX;

    PopulationUpgradeCostsBalancingData::RowPtr m_nextUpgradeCostData;
    std::string m_launchContext;
    std::optional<int> m_launchContextData;
};
