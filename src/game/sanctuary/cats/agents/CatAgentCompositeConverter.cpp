/*
 * Passes an agent's cat record on to the view set as targetComponent, which expects a record and
 * not an agent.
 */
#include "game/sanctuary/cats/agents/CatAgentCompositeConverter.h"

#include "engine/assets/Type.h"
#include "game/sanctuary/cats/agents/CatAgent.h"

VELMORA_TYPE(CatAgentCompositeConverter)

void CatAgentCompositeConverter::Describe(Type<CatAgentCompositeConverter>& type) {
    type.Required("targetComponent", &CatAgentCompositeConverter::m_targetComponent);
}

void CatAgentCompositeConverter::Show(const Handle<CatAgent>& data, bool reevaluateChildren) {
    // No agent at all is shown like a free one, as a null record.
    m_targetComponent->Show(data ? data->Data() : nullptr, reevaluateChildren);
}
