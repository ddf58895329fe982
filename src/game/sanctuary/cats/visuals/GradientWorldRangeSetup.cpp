/*
 * Publishes the ramp's start and extent as global shader values on creation; later changes need
 * another call to `UpdateShaderProperties`.
 */
#include "game/sanctuary/cats/visuals/GradientWorldRangeSetup.h"

#include "engine/assets/Type.h"
#include "engine/render/Shader.h"

VELMORA_TYPE(GradientWorldRangeSetup)

void GradientWorldRangeSetup::Describe(Type<GradientWorldRangeSetup>& type) {
    type.Optional("gradientStartPosition", &GradientWorldRangeSetup::m_gradientStartPosition)
        .Optional("gradientEndPosition", &GradientWorldRangeSetup::m_gradientEndPosition);
}

void GradientWorldRangeSetup::UpdateShaderProperties() const {
    Shader::Globals().SetVector("_GradientRampStartPos", m_gradientStartPosition);
    // Not normalised, so it carries the ramp's length as well as its direction.
    Shader::Globals().SetVector("_GradientRampDirection", m_gradientEndPosition - m_gradientStartPosition);
}
