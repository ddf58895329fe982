#pragma once

#include "engine/scene/Component.h"

/// One finger, from the moment it comes down.
struct PointerEvent {
    int fingerId = 0;
    /// In screen pixels.
    Vec2 position{0}, delta{0}, pressPosition{0};
    /// What the finger is over now.
    Handle<SceneObject> hit;
    /// Who gets the release, the click and the drag. A handler may change these to hand the finger over.
    Handle<SceneObject> pressTarget, clickTarget, dragTarget;
    bool dragging = false;
    /// A drag handler clears this in `OnPotentialDrag` to follow the finger at once.
    bool useDragThreshold = true;
};

// Each kind of event goes to the nearest object, from the one that was hit upwards, with an enabled handler for it.

class IPressHandler {
public:
    virtual ~IPressHandler() = default;
    virtual void OnPointerDown(PointerEvent& event) = 0;
    /// Also when another object's drag takes the finger away.
    virtual void OnPointerUp(PointerEvent&) {}
};

class IClickHandler {
public:
    virtual ~IClickHandler() = default;
    virtual void OnPointerClick(PointerEvent& event) = 0;
};

class IHoverHandler {
public:
    virtual ~IHoverHandler() = default;
    virtual void OnPointerEnter(PointerEvent&) {}
    virtual void OnPointerExit(PointerEvent&) {}
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnPotentialDrag(PointerEvent&) {}
    virtual void OnBeginDrag(PointerEvent&) {}
    virtual void OnDrag(PointerEvent& event) = 0;
    virtual void OnEndDrag(PointerEvent&) {}
};

class IWheelHandler {
public:
    virtual ~IWheelHandler() = default;
    virtual void OnWheel(float notches) = 0;
};

class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelectionChanged(bool selected) = 0;
};

/// Offers things other than graphics to touch. It is asked when no graphic is hit.
class IPointerRaycaster {
public:
    virtual ~IPointerRaycaster() = default;
    virtual Handle<SceneObject> ObjectAt(Vec2 screenPoint) const = 0;
};
