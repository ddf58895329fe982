#pragma once

#include "engine/canvas/events/PointerEvents.h"

struct Touch;

/// Turns touches into pointer events. There is one, in a scene that stays. While it is disabled nothing can be
/// touched; fingers that were down are let go without a click.
class EventSystem : public Component {
public:
    static void Describe(Type<EventSystem>& type);
    /// Enabled or not; false when there is none.
    static Handle<EventSystem> Current();

    /// The graphics at a point that catch touches, the topmost first.
    static std::vector<Handle<SceneObject>> GraphicsAt(Vec2 screenPoint);
    static bool IsOverInterface(Vec2 screenPoint) { return !GraphicsAt(screenPoint).empty(); }
    /// The topmost graphic, or else what a raycaster finds.
    static Handle<SceneObject> ObjectAt(Vec2 screenPoint);
    /// It is asked for as long as it exists and is enabled.
    static void AddRaycaster(Handle<IPointerRaycaster> raycaster);

    /// The nearest object, from this one upwards, with an enabled handler of that kind.
    template <class Handler>
    static Handle<SceneObject> HandlerOf(const Handle<SceneObject>& start) {
        for (SceneObject* object = start.Get(); object; object = object->Parent()) {
            for (const auto& component : object->Components()) {
                if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get())) return object;
            }
        }
        return nullptr;
    }

    /// Pixels that a finger must move before it drags.
    int DragThreshold() const { return m_dragThreshold; }
    void SetDragThreshold(int pixels) { m_dragThreshold = pixels; }

    Handle<SceneObject> Selected() const { return m_selected; }
    void SetSelected(Handle<SceneObject> object);

    int ExecutionOrder() const override { return -1000; }

private:
    struct Finger {
        PointerEvent event;
        Handle<SceneObject> hovered;
    };

    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;

    void Process(const Touch& touch);
    void Press(PointerEvent& event);
    void Drag(PointerEvent& event) const;
    static void Hover(Finger& finger, const Handle<SceneObject>& object);
    static void Release(Finger& finger, bool mayClick);

    int m_dragThreshold = 10;
    Handle<SceneObject> m_selected;
    std::vector<std::shared_ptr<Finger>> m_fingers;
};
