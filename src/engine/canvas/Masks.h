#pragma once

#include "engine/canvas/RectTransform.h"

/// For components that can refuse touches on their object and everything below it.
class IRaycastFilter {
public:
    virtual ~IRaycastFilter() = default;
    virtual bool AcceptsRaycast(Vec2 screenPoint) const = 0;
};

/// Cuts what is below it to its rectangle on the screen. It costs nothing to draw, so prefer it to `Mask`.
class RectMask : public Component, public IRaycastFilter {
public:
    static void Describe(Type<RectMask>& type);

    bool AcceptsRaycast(Vec2 screenPoint) const override;

private:
    void OnEnable() override { RectTransform::Of(*this).roles.clip = this; }
    void OnDisable() override { RectTransform::Of(*this).roles.clip = nullptr; }
};

/// Cuts what is below it to the shape of its object's graphic, through one bit of the stencil buffer.
class Mask : public Component, public IRaycastFilter {
public:
    static constexpr int MaxDepth = 8;

    static void Describe(Type<Mask>& type);

    /// How many masks lie above the object, up to the canvas that draws it.
    static int DepthOf(const SceneObject& object);

    bool ShowsGraphic() const { return m_showGraphic; }
    /// A subclass that writes the stencil through its graphic's material says no, and nothing is undone afterwards.
    virtual bool IsAutomatic() const { return true; }
    bool AcceptsRaycast(Vec2 screenPoint) const override;

protected:
    void OnEnable() override { RectTransform::Of(*this).roles.mask = this; }
    void OnDisable() override { RectTransform::Of(*this).roles.mask = nullptr; }

private:
    bool m_showGraphic = true;
};
