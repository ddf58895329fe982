#pragma once

#include <vector>

#include "game/app/views/VOSKUIPopup.h"

namespace Ombrel::UI {
class LocaliseSmartText;
}
using Ombrel::UI::LocaliseSmartText;

/// Opened by the nursery's meet button when the sanctuary is full: it says whether the population can still grow.
class NotEnoughSpacePopup : public VOSKUIPopup {
public:
    static void Describe(Type<NotEnoughSpacePopup>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void IncreasePopulationOnClick();

private:
    Handle<LocaliseSmartText> m_infoText;
    std::vector<Handle<SceneObject>> m_enableBelowMaxPopulation, m_enableAtMaxPopulation;
};
