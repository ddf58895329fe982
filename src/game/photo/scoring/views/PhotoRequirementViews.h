#pragma once

#include "game/photo/scoring/PhotoRequirementManager.h"
#include "lib/ui/widgets/AInformationComposite.h"

/// Hands a photo requirement to the views beneath it.
class PhotoRequirementsComposite : public Ombrel::UI::AInformationComposite<PhotoRequirementManager::RequirementPtr> {};

/// Shows and hides objects by whether a requirement comes from one source, such as the energy price that only a saga
/// node's photo pays. No requirement counts as another source.
class PhotoRequirementSourceStateComponent
    : public Component,
      public Ombrel::UI::IInformationView<PhotoRequirementManager::RequirementPtr> {
public:
    struct ObjectState {
        static void Describe(Type<ObjectState>& type);
        Handle<SceneObject> Object;
        bool Active = true;
    };

    static void Describe(Type<PhotoRequirementSourceStateComponent>& type);
    void Show(const PhotoRequirementManager::RequirementPtr& requirement) override;

private:
    static void Apply(const std::vector<ObjectState>& states);

    PhotoRequirement::RequirementSource m_requirementSource = PhotoRequirement::RequirementSource::PhotoNode;
    std::vector<ObjectState> m_objectsToSetWhenThisState, m_objectsToSetWhenNotThisState;
};
