#pragma once

#include "engine/scene/Component.h"

/// Tells every shader of a ramp through the world, along which cats go from slightly shaded to fully lit.
class GradientWorldRangeSetup : public Component {
public:
    static void Describe(Type<GradientWorldRangeSetup>& type);

    void UpdateShaderProperties() const;

protected:
    void OnCreate() override { UpdateShaderProperties(); }

private:
    Vec3 m_gradientStartPosition{0};
    Vec3 m_gradientEndPosition{0};
};
