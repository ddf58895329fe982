/*
 * Holds small layout components that work on their own: one rebuilds an object when a text's
 * localisation completes, one passes its enabled state on to listed objects, and one only carries
 * a flag for others to read.
 */
#include "game/hud/layout/LayoutHelpers.h"

#include "engine/assets/Type.h"
#include "engine/canvas/layout/Layout.h"
#include "lib/text/components/LocaliseTextBase.h"

VELMORA_TYPE(RebuildLayoutOnLocalisationUpdate)
VELMORA_TYPE(EnabledMirror)
VELMORA_TYPE(VOSKForceOverwriteText)

void RebuildLayoutOnLocalisationUpdate::Describe(Type<RebuildLayoutOnLocalisationUpdate>& type) {
    type.Required("localiseText", &RebuildLayoutOnLocalisationUpdate::m_localiseText)
        .Required("rect", &RebuildLayoutOnLocalisationUpdate::m_rect);
}

void RebuildLayoutOnLocalisationUpdate::OnCreate() {
    // Neither handle is checked before use, so both must be set, as Describe requires.
    m_localiseText->OnLocalisationCompletedAction.Subscribe(this, [this] { Layout::RebuildNow(*m_rect); });
}

void EnabledMirror::Describe(Type<EnabledMirror>& type) {
    type.Optional("visibilityObjects", &EnabledMirror::m_visibilityObjects);
}

void EnabledMirror::Mirror(bool active) const {
    for (const auto& object : m_visibilityObjects) {
        // The object's earlier state is overwritten, so one listed in two mirrors follows
        // whichever changed last.
        if (object) object->SetActive(active);
    }
}

void VOSKForceOverwriteText::Describe(Type<VOSKForceOverwriteText>& type) {
    type.Optional("overwrite", &VOSKForceOverwriteText::m_overwrite);
}
