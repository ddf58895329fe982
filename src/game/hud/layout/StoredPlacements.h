#pragma once

#include "engine/async/Tween.h"
#include "engine/canvas/RectTransform.h"

/// An authored place that a rectangle can jump or glide to.
struct RectSettings {
    static void Describe(Type<RectSettings>& type);

    void ApplySettings(RectTransform& rect) const;
    /// The tween can be added to a sequence.
    Tween AnimateToPosition(RectTransform& rect, float time) const;

    bool operator==(const RectSettings&) const = default;

    Vec2 m_anchorMin{0}, m_anchorMax{1}, m_localPos{0};
};

/// A position and a rotation, authored or taken from an object.
struct SerializedTransform {
    static void Describe(Type<SerializedTransform>& type);

    void SetGlobal(const SceneObject& object) { *this = {object.Position(), object.Rotation()}; }
    void SetLocal(const SceneObject& object) { *this = {object.LocalPosition(), object.LocalRotation()}; }

    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
};
