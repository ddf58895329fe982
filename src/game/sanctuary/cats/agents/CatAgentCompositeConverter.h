#pragma once

#include "game/model/cats/CatData.h"
#include "lib/ui/widgets/AInformationComposite.h"

class CatAgent;

/// Shows an agent's cat on views that expect a cat record.
class CatAgentCompositeConverter : public Ombrel::UI::AInformationComposite<Handle<CatAgent>> {
public:
    static void Describe(Type<CatAgentCompositeConverter>& type);

    void Show(const Handle<CatAgent>& data, bool reevaluateChildren = false) override;

private:
    Handle<Ombrel::UI::AInformationComposite<CatPtr>> m_targetComponent;
};
