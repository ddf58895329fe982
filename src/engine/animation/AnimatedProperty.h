#pragma once

#include <string>

#include "engine/scene/Component.h"

struct AnimationTrack;

/// The thing in a scene that a track moves, read and written as four numbers.
class AnimatedProperty {
public:
    /// None when the tree under `root` has no such object, component or animatable field.
    static std::optional<AnimatedProperty> Find(SceneObject& root, const AnimationTrack& track);

    /// The numbers are a quaternion's x, y, z and w.
    bool IsRotation() const { return m_kind == Kind::Rotation; }
    /// A track's value in this property's terms.
    Vec4 Sample(const AnimationTrack& track, float time) const;

    Vec4 Read() const;
    /// Takes only the components that are set in the mask, and does nothing unless something changes.
    void Write(Vec4 value, glm::bvec4 mask) const;

    bool operator==(const AnimatedProperty& other) const;

private:
    /// A track that turns about one axis works on `EulerAngles`, so that it can pass 180 degrees and go on.
    enum class Kind { Position, Rotation, EulerAngles, Scale, Active, BlendShape, Enabled, Field };

    bool Exists() const { return m_object && (m_kind < Kind::BlendShape || m_component); }
    bool FindMember(std::string_view className, std::string_view member);

    Kind m_kind = Kind::Position;
    Handle<SceneObject> m_object;
    Handle<Component> m_component;
    std::string m_member;
    BoundField m_field;
};
