#pragma once

#include <vector>

#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "game/model/cats/RestrictedCatSexComponent.h"

class CatComposite;
class CostContainerComposite;
class VOSKButton;
namespace Ombrel::UI {
class SmartText;
}

/// Reveals an owned cat's hidden genes for premium currency. A visitor, a cat that has left or one whose hidden genes
/// are known shows no button, and no marks for genes still hidden.
class CatRevealHiddenGenesComponent : public RestrictedCatSexComponent {
public:
    static void Describe(Type<CatRevealHiddenGenesComponent>& type);

    void Show(const CatPtr& cat) override;
    void UnlockHiddenGenes();
    void OnWalletUpdated();
    /// The same request, for a caller that does its own redrawing.
    static Task<bool> UnlockHiddenGenes_Async(int catID);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Reveal();
    void ShowButton(bool shown);

    Handle<SceneObject> m_buttonObject;
    Handle<VOSKButton> m_button;
    Handle<CostContainerComposite> m_costComposite;
    Handle<CatComposite> m_composite;
    std::vector<Handle<SceneObject>> m_hiddenRarityObjects;
    CatPtr m_cat;
};

/// The price of revealing hidden genes, with the premium currency's icon.
class HiddenGenesCostLabel : public Component {
public:
    static void Describe(Type<HiddenGenesCostLabel>& type);

protected:
    void OnFirstFrame() override;

private:
    Handle<Ombrel::UI::SmartText> m_smartText;
};
