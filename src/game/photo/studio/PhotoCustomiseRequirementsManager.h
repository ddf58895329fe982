#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Component.h"

class PhotoCustomiseCatManager;
class PhotoCustomisePropManager;
class TagObject;
struct PhotoRequirement;

/// Which tags the staged scene shows, and whether it meets the active photo requirement: a cat is placed and every
/// required tag is shown. It recomputes whenever a cat or a prop changes.
class PhotoCustomiseRequirementsManager : public Component {
public:
    static void Describe(Type<PhotoCustomiseRequirementsManager>& type);

    void Init();
    void RefreshTagStates();

    bool RequirementsMet() const { return m_requirementsMet; }
    /// Without duplicates: the props' tags in space order, then the cats' in seat order. Shared with whoever hands
    /// the photo on, so a later refresh is seen there too.
    const std::shared_ptr<std::vector<int>>& TagsFound() const { return m_tagsFound; }

    Event<bool> OnRequirementsStatusUpdated;

protected:
    void OnDestroy() override;

private:
    Handle<PhotoCustomisePropManager> m_propManager;
    Handle<PhotoCustomiseCatManager> m_catManager;
    std::vector<Handle<TagObject>> m_tagObjects;
    std::shared_ptr<const PhotoRequirement> m_requirement;
    bool m_requirementsMet = false;
    std::shared_ptr<std::vector<int>> m_tagsFound = std::make_shared<std::vector<int>>();
};
