/*
 * Declares a component that receives a SanctuaryPropSpace through the information view interface
 * and shows its name in a text, which Describe makes required.
 */
#pragma once

#include "engine/scene/Component.h"
#include "lib/ui/widgets/AInformationComposite.h"

class SanctuaryPropSpace;
namespace Ombrel::UI {
class LocaliseTextBase;
}

/// The name of a furniture spot.
class FurnitureSpotName : public Component, public Ombrel::UI::IInformationView<Handle<SanctuaryPropSpace>> {
public:
    static void Describe(Type<FurnitureSpotName>& type);

    void Show(const Handle<SanctuaryPropSpace>& space) override;

private:
    Handle<Ombrel::UI::LocaliseTextBase> m_text;
};
