/*
 * Gathers the tags of the placed props and cats into one list, passes it to the tag objects and
 * derives from it whether the active photo requirement is met. Init takes the requirement and
 * subscribes to both managers, so a placement reported by either runs RefreshTagStates again. Both
 * managers must be set up before Init, because it refreshes at once from what they hold.
 */
#include "game/photo/studio/PhotoCustomiseRequirementsManager.h"

#include <algorithm>

#include "engine/assets/Type.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/model/cats/CatData.h"
#include "game/photo/scoring/PhotoRequirementManager.h"
#include "game/photo/studio/PhotoCustomiseCatManager.h"
#include "game/photo/studio/PhotoCustomisePropManager.h"
#include "game/photo/tags/StyledTagObject.h"

VELMORA_TYPE(PhotoCustomiseRequirementsManager)

void PhotoCustomiseRequirementsManager::Describe(Type<PhotoCustomiseRequirementsManager>& type) {
    using Manager = PhotoCustomiseRequirementsManager;
    type.Required("propManager", &Manager::m_propManager)
        .Required("catManager", &Manager::m_catManager)
        .Optional("tagObjects", &Manager::m_tagObjects);
}

void PhotoCustomiseRequirementsManager::Init() {
    m_requirement = PhotoRequirementManager::ActiveRequirement();
    m_requirementsMet = false;
    // Subscribing again changes nothing.
    m_propManager->OnPropEquipped.Subscribe(this, &PhotoCustomiseRequirementsManager::RefreshTagStates);
    m_catManager->OnCatEquipped.Subscribe(this, &PhotoCustomiseRequirementsManager::RefreshTagStates);
    RefreshTagStates();
}

void PhotoCustomiseRequirementsManager::OnDestroy() {
    if (m_propManager) m_propManager->OnPropEquipped.Unsubscribe(this);
    if (m_catManager) m_catManager->OnCatEquipped.Unsubscribe(this);
}

void PhotoCustomiseRequirementsManager::RefreshTagStates() {
    std::vector<int>& found = *m_tagsFound;
    // A fresh vector here would leave earlier holders of the pointer with the old tags.
    found.clear();
    const auto add = [&found](const std::vector<int>& tags) {
        for (const int tag : tags) {
            // Props with tags 4 and 7, followed by a cat with 7 and 9, give 4, 7, 9.
            if (std::ranges::find(found, tag) == found.end()) found.push_back(tag);
        }
    };
    for (const auto& item : m_propManager->GetItemDataEquippedInPhoto()) add(item->CombinedTags);
    const auto cats = m_catManager->GetCatsEquippedInPhoto();
    for (const auto& cat : cats) add(cat->GetCatTags());
    for (const auto& tagObject : m_tagObjects) {
        if (tagObject) tagObject->CheckTagList(found);
    }

    // Starts from the cat rule. The loop below can only turn it to false, so matching prop tags
    // alone never meet the requirement.
    m_requirementsMet = !cats.empty();
    if (!m_requirement) return;
    for (const int tag : m_requirement->RequiredTags) {
        if (std::ranges::find(found, tag) == found.end()) {
            m_requirementsMet = false;
            break;
        }
    }
    OnRequirementsStatusUpdated.Raise(m_requirementsMet);
}
