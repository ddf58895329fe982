/*
 * Gives static access to the active photo requirement and to the single event shared by its
 * listeners.
 */
#include "game/model/PhotoRequirements.h"

#include "engine/base/Statics.h"
#include "game/app/GameContext.h"

namespace {

Resettable<Event<>> s_activeRequirementUpdated;

}  // namespace

std::shared_ptr<const PhotoRequirement> IPhotoRequirements::Active() {
    // Looked up anew on each call, so no manager is remembered here.
    const auto requirements = AsInterface<IPhotoRequirements>(GameContext::Instance()->PhotoRequirementManager);
    return requirements ? requirements->GetActiveRequirement() : nullptr;
}

Event<>& IPhotoRequirements::OnActiveRequirementUpdated() {
    return *s_activeRequirementUpdated;
}
