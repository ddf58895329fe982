/*
 * Switches scene objects on or off from one of two configured lists, depending on whether the
 * requirement handed to it comes from the configured source.
 */
#include "game/photo/scoring/views/PhotoRequirementViews.h"

#include "engine/assets/Type.h"
#include "engine/scene/SceneObject.h"

VELMORA_TYPE(PhotoRequirementsComposite)
VELMORA_TYPE(PhotoRequirementSourceStateComponent)

void PhotoRequirementSourceStateComponent::ObjectState::Describe(Type<ObjectState>& type) {
    type.Required("object", &ObjectState::Object).Optional("active", &ObjectState::Active);
}

void PhotoRequirementSourceStateComponent::Describe(Type<PhotoRequirementSourceStateComponent>& type) {
    using Self = PhotoRequirementSourceStateComponent;
    type.Optional("source", &Self::m_requirementSource)
        .Optional("whenThisSource", &Self::m_objectsToSetWhenThisState)
        .Optional("whenOtherSource", &Self::m_objectsToSetWhenNotThisState);
}

void PhotoRequirementSourceStateComponent::Show(const PhotoRequirementManager::RequirementPtr& requirement) {
    // The pointer is tested before `Source` is read, so a null requirement selects the other list.
    const bool thisSource = requirement && requirement->Source == m_requirementSource;
    Apply(thisSource ? m_objectsToSetWhenThisState : m_objectsToSetWhenNotThisState);
}

void PhotoRequirementSourceStateComponent::Apply(const std::vector<ObjectState>& states) {
    for (const ObjectState& state : states) {
        // Objects of the list not chosen are left alone, so one that must flip both ways has to
        // stand in both.
        if (state.Object) state.Object->SetActive(state.Active);
    }
}
