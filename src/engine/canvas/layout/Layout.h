#pragma once

#include "engine/canvas/RectTransform.h"

/// What something asks for along one axis. `flexible` is its weight when spare room is shared out.
struct LayoutSizes {
    static constexpr float Unset = -1;

    float min = Unset, preferred = Unset, flexible = Unset;
};

/// For components that have a say in their object's size. Of those that set a value, the highest priority wins.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    /// Heights are asked for once the widths are settled.
    virtual LayoutSizes Measure(Axis axis) = 0;
    virtual int LayoutPriority() const { return 0; }
};

/// Sets the size of its own object, or, as a group, the places and sizes of its children.
class ALayoutController : public Component, public IRectListener {
public:
    static void Describe(Type<ALayoutController>& type);

    virtual void SetLayout(Axis axis) = 0;
    /// Groups run after the controllers that size their own object.
    virtual bool IsGroup() const { return false; }

    void SetDirty();
    void OnRectChanged() override { SetDirty(); }
    void OnFieldsAnimated() override { SetDirty(); }

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void OnChildrenChanged() override { SetDirty(); }
};

/// Layout runs in two passes, all widths and then all heights, over the trees that were marked since the last frame.
namespace Layout {

/// All values at least 0, and `preferred` at least `min`.
LayoutSizes SizesOf(const SceneObject& object, Axis axis);

void MarkDirty(SceneObject& object);
/// Lays out the object and everything below it now.
void RebuildNow(SceneObject& object);
void RebuildMarked();

}  // namespace Layout
