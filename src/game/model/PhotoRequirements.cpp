#include "game/model/PhotoRequirements.h"

#include "game/app/GameContext.h"

std::shared_ptr<const PhotoRequirement> IPhotoRequirements::Active() {
    const auto requirements = AsInterface<IPhotoRequirements>(GameContext::Instance()->PhotoRequirementManager);
    return requirements ? requirements->GetActiveRequirement() : nullptr;
}
