/*
 * Registers the settings of a lens, and the profile that may hold one, under the names the type
 * system knows them by, all optional.
 */
#include "engine/render/effects/PostProcessProfile.h"

#include "engine/assets/Type.h"

VELMORA_TYPE(PostProcessProfile)

void DepthOfField::Describe(Type<DepthOfField>& type) {
    type.Optional("focusDistance", &DepthOfField::focusDistance)
        .Optional("aperture", &DepthOfField::aperture)
        .Optional("focalLength", &DepthOfField::focalLength);
}

void PostProcessProfile::Describe(Type<PostProcessProfile>& type) {
    type.Optional("depthOfField", &PostProcessProfile::depthOfField);
}
