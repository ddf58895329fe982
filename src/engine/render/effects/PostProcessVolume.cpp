/*
 * Keeps the roster in step with which volumes are enabled, so that a post-process layer finds its
 * candidates there without searching the scene.
 */
#include "engine/render/effects/PostProcessVolume.h"

#include "engine/assets/Type.h"
#include "engine/scene/Roster.h"

VELMORA_TYPE(PostProcessVolume)

void PostProcessVolume::Describe(Type<PostProcessVolume>& type) {
    type.Optional("profile", &PostProcessVolume::m_profile).Optional("priority", &PostProcessVolume::m_priority);
}

void PostProcessVolume::OnEnable() {
    Roster<PostProcessVolume>::Join(this);
}

void PostProcessVolume::OnDisable() {
    Roster<PostProcessVolume>::Leave(this);
}
