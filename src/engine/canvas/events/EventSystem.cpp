/*
 * Follows each finger from touch to release and sends what it does to components in the scene.
 * OnUpdate passes each touch to Process, which finds the object under the finger, updates the
 * hover, and then presses, drags or releases. Press picks the targets once and stores them in the
 * finger's event, and Drag and Release work from those, so a handler that edits the event
 * redirects what follows. Handlers may disable the system at any point, so the steps check for
 * that as they go.
 */
#include "engine/canvas/events/EventSystem.h"

#include "engine/assets/Type.h"
#include "engine/base/Console.h"
#include "engine/base/Statics.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/graphics/Graphic.h"
#include "engine/input/Input.h"

VELMORA_TYPE(EventSystem)

namespace {

Resettable<Handle<EventSystem>> s_current;
Resettable<std::vector<Handle<IPointerRaycaster>>> s_raycasters;

// Calls the method on each enabled component of the object that has the interface, not just the
// first. It loops over a copy of the list, because a handler may add or remove components.
// Exceptions are caught one by one, so a failing handler does not keep the event from the next.
template <class Handler, class Argument, class Value>
void Send(Handle<SceneObject> object, void (Handler::*method)(Argument), Value&& value) {
    if (!object) return;
    for (const auto& component : std::vector(object->Components())) {
        auto* handler = component->IsActiveAndEnabled() ? dynamic_cast<Handler*>(component.get()) : nullptr;
        try {
            if (handler) (handler->*method)(value);
        } catch (...) {
            // The handler may have destroyed the object, in which case only the type's name is
            // left to report.
            Console::Exception(object ? object->Path() : component->GetType().Name());
        }
    }
}

void CollectHits(SceneObject& object, Vec2 point, bool isTop, std::vector<Handle<SceneObject>>& hits) {
    // A nested canvas that is disabled, or that sorts itself, is cut off with everything below it.
    // The canvas that GraphicsAt starts from is exempt through isTop.
    if (const auto* canvas = object.Peek<Canvas>();
        canvas && !isTop && (!canvas->IsEnabled() || canvas->OverridesSorting()))
        return;
    // Last child first and the object itself after its children, the reverse of drawing order, so
    // the topmost hit comes first.
    for (int i = object.ChildCount() - 1; i >= 0; --i) {
        if (object.Child(i).IsActiveSelf()) CollectHits(object.Child(i), point, false, hits);
    }
    const auto* rect = object.Peek<RectTransform>();
    if (rect && rect->roles.graphic && rect->roles.graphic->Raycast(point)) hits.emplace_back(&object);
}

}  // namespace

void EventSystem::Describe(Type<EventSystem>& type) {
    type.Optional("dragThreshold", &EventSystem::m_dragThreshold);
}

Handle<EventSystem> EventSystem::Current() {
    return *s_current;
}

std::vector<Handle<SceneObject>> EventSystem::GraphicsAt(Vec2 screenPoint) {
    std::vector<Handle<SceneObject>> hits;
    const auto canvases = Canvas::InDrawOrder();
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        if ((*canvas)->IsOnScreen()) CollectHits((*canvas)->Object(), screenPoint, true, hits);
    }
    return hits;
}

Handle<SceneObject> EventSystem::ObjectAt(Vec2 screenPoint) {
    if (const auto graphics = GraphicsAt(screenPoint); !graphics.empty()) return graphics.front();
    // Raycasters are asked in the order they were added, and the first that finds something wins.
    for (const auto& raycaster : *s_raycasters) {
        const auto component = raycaster.As<Component>();
        if (!component || !component->IsActiveAndEnabled()) continue;
        if (const auto object = raycaster->ObjectAt(screenPoint)) return object;
    }
    return nullptr;
}

void EventSystem::AddRaycaster(Handle<IPointerRaycaster> raycaster) {
    // Drops raycasters that are gone, and an earlier entry of this one, so adding it again moves
    // it to the end.
    std::erase_if(*s_raycasters, [&](const auto& other) { return !other || other == raycaster; });
    s_raycasters->push_back(std::move(raycaster));
}

void EventSystem::SetSelected(Handle<SceneObject> object) {
    if (object == m_selected) return;
    // m_selected changes before either call, so a handler that reads Selected sees the new object.
    // Null just clears the selection.
    Send(std::exchange(m_selected, object), &ISelectHandler::OnSelectionChanged, false);
    Send(object, &ISelectHandler::OnSelectionChanged, true);
}

void EventSystem::OnCreate() {
    *s_current = this;
}

void EventSystem::OnUpdate() {
    for (const Touch& touch : Input::Touches()) {
        // Asked anew for each touch, since a handler of an earlier one may have disabled the
        // system.
        if (!touch.isEmulatedPinch && IsActiveAndEnabled()) Process(touch);
    }
    if (Input::Wheel() == 0) return;
    if (const auto handler = HandlerOf<IWheelHandler>(ObjectAt(Input::MousePosition()))) {
        Send(handler, &IWheelHandler::OnWheel, Input::Wheel());
        // The wheel is taken only when a handler was found; otherwise it stays in Input.
        Input::TakeWheel();
    }
}

void EventSystem::OnDisable() {
    // The list is emptied before any handler runs, so Process cannot release the same finger
    // again.
    for (const auto& finger : std::exchange(m_fingers, {})) Release(*finger, false);
}

void EventSystem::Process(const Touch& touch) {
    if (touch.phase == TouchPhase::Began) {
        m_fingers.push_back(
            std::make_shared<Finger>(PointerEvent{.fingerId = touch.fingerId, .pressPosition = touch.position}));
    }
    const auto known =
        std::ranges::find(m_fingers, touch.fingerId, [](const auto& finger) { return finger->event.fingerId; });
    // A finger that came down while the system was disabled is unknown, and is ignored until it
    // comes down anew.
    if (known == m_fingers.end()) return;

    // Held here, because a handler may disable this system and so empty the list.
    const auto finger = *known;
    PointerEvent& event = finger->event;
    event.position = touch.position;
    event.delta = touch.delta;
    event.hit = ObjectAt(touch.position);
    // Hovering comes before the press, so a Selectable already knows the finger is inside when
    // OnPointerDown arrives.
    Hover(*finger, HandlerOf<IHoverHandler>(event.hit));

    if (!IsActiveAndEnabled()) return;
    if (touch.phase == TouchPhase::Began) Press(event);
    if (touch.delta != Vec2(0)) Drag(event);
    // Nothing is erased if a handler disabled the system, because OnDisable has then released this
    // finger. A touch that is over without having ended normally gives no click.
    if (touch.IsOver() && std::erase(m_fingers, finger) > 0) Release(*finger, touch.phase == TouchPhase::Ended);
}

// Each target is searched for separately, so a button inside a scroll view gets the press while
// the view gets the drag. Pressing where nothing can be selected clears the selection.
void EventSystem::Press(PointerEvent& event) {
    event.pressTarget = HandlerOf<IPressHandler>(event.hit);
    event.clickTarget = HandlerOf<IClickHandler>(event.hit);
    event.dragTarget = HandlerOf<IDragHandler>(event.hit);
    SetSelected(HandlerOf<ISelectHandler>(event.hit));
    Send(event.pressTarget, &IPressHandler::OnPointerDown, event);
    Send(event.dragTarget, &IDragHandler::OnPotentialDrag, event);
}

void EventSystem::Drag(PointerEvent& event) const {
    if (!event.dragTarget) return;
    if (!event.dragging) {
        // Measured in a straight line from the press. With a threshold of 10, a move by (6, 7) is
        // about 9.2 and waits, while (6, 8) is exactly 10 and starts the drag.
        if (event.useDragThreshold &&
            glm::distance(event.position, event.pressPosition) < static_cast<float>(m_dragThreshold))
            return;
        event.dragging = true;
        Send(event.dragTarget, &IDragHandler::OnBeginDrag, event);
        // When the drag belongs to another object, that object takes the finger over: the click is
        // dropped and the pressed object gets its release now. These checks follow OnBeginDrag, so
        // they see targets it has changed.
        if (event.clickTarget != event.dragTarget) event.clickTarget = nullptr;
        if (event.pressTarget != event.dragTarget)
            Send(std::exchange(event.pressTarget, nullptr), &IPressHandler::OnPointerUp, event);
    }
    Send(event.dragTarget, &IDragHandler::OnDrag, event);
}

void EventSystem::Hover(Finger& finger, const Handle<SceneObject>& object) {
    // Moving between children of the same hover handler sends nothing.
    if (finger.hovered == object) return;
    Send(std::exchange(finger.hovered, object), &IHoverHandler::OnPointerExit, finger.event);
    Send(object, &IHoverHandler::OnPointerEnter, finger.event);
}

void EventSystem::Release(Finger& finger, bool mayClick) {
    PointerEvent& event = finger.event;
    Send(std::exchange(event.pressTarget, nullptr), &IPressHandler::OnPointerUp, event);
    // A click needs the finger to be over its click target still. If both are null they match, and
    // Send does nothing.
    if (mayClick && event.clickTarget == HandlerOf<IClickHandler>(event.hit))
        Send(event.clickTarget, &IClickHandler::OnPointerClick, event);
    if (event.dragging) Send(event.dragTarget, &IDragHandler::OnEndDrag, event);
    event.dragTarget = nullptr;
    Hover(finger, nullptr);
}
