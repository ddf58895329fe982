#pragma once

#include <vector>

#include "engine/scene/Component.h"

class Camera;
class Renderer;

/// Shows one of several renderers of the same thing, by how much of a camera's view it fills. The last and simplest one
/// always casts the shadow. It leaves the renderers' own enabled flags alone.
class LodGroup : public Component {
public:
    struct Level {
        static void Describe(Type<Level>& type);

        /// The level is used while the group is at least this share of the view's height. The last one has no limit.
        float minHeight = 0;
        std::vector<Handle<Renderer>> renderers;
    };

    static void Describe(Type<LodGroup>& type);

    bool Shows(const Renderer& renderer, const Camera& camera) const;
    bool CastsWith(const Renderer& renderer) const;

protected:
    void OnLoaded() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Claim(const Handle<LodGroup>& group) const;

    /// The thing's height, before the object's scale.
    float m_size = 1;
    std::vector<Level> m_levels;
};
