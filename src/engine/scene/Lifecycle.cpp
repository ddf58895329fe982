/*
 * Keeps components' hooks in step with the state of their objects and runs the hooks of each
 * frame. Refresh compares what a component should be doing with `m_running` and calls the enable
 * or disable hook on a change. Newly enabled components wait in `arriving` until RunFirstFrames
 * sorts them into `updating`, which Update and LateUpdate walk. Hooks run through Call, which
 * reports what they throw to the console so that the other components still get their turn. Doomed
 * and buried objects gather in the same shared lists until DestroyDoomed empties them.
 */
#include "engine/scene/Lifecycle.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/base/Console.h"
#include "engine/base/Statics.h"
#include "engine/scene/Scenes.h"

namespace {

struct Lists {
    /// Enabled since the last pass, and so not yet in `updating`.
    Lifecycle::Components arriving;
    // Sorted by execution order. `m_listed` marks a component that is in this list or in
    // `arriving`, so that one switched off and on again within a frame is not added twice.
    Lifecycle::Components updating;
    std::vector<std::shared_ptr<EngineObject>> doomed, buried;
};
Resettable<Lists> s_lists;

int OrderOf(const std::shared_ptr<Component>& component) {
    return component->ExecutionOrder();
}

void SortByOrder(Lifecycle::Components& components) {
    std::ranges::stable_sort(components, {}, OrderOf);
}

}  // namespace

template <class... Args>
void Lifecycle::Call(Component& component, void (Component::*hook)(Args...), Args... arguments) {
    try {
        (component.*hook)(arguments...);
    } catch (...) {
        Console::Exception(PlaceOf(component));
    }
}

template <class... Args>
void Lifecycle::CallAll(const Components& components, void (Component::*hook)(Args...), Args... arguments) {
    for (const auto& component : components) {
        if (component->m_created && !component->m_dying) Call(*component, hook, arguments...);
    }
}

std::string Lifecycle::PlaceOf(const Component& component) {
    return fmt::format("{} on {}", component.GetType().Name(),
                       component.m_object ? component.m_object->Path() : "a destroyed object");
}

void Lifecycle::Create(Component& component) {
    if (component.m_created || component.m_dying || !component.m_object->IsActiveInHierarchy()) return;
    // Set before the hook runs, so that a hook which leads back here does not create the component
    // again.
    component.m_created = true;
    Call(component, &Component::OnCreate);
}

void Lifecycle::Refresh(Component& component) {
    const bool active = !component.m_dying && component.m_object && component.m_object->IsActiveInHierarchy();
    // Merely disabling a component leaves its routines running; they end when its object is
    // inactive or the component is dying.
    const bool shouldRun = active && component.m_created && component.m_enabled;
    // Chosen now, because the hook may activate the object again and start new ones.
    const auto ending = active ? std::vector<RoutineHandle>() : component.m_routines;
    // The new state is stored before the hook is called, so a nested Refresh from the hook
    // compares against it.
    if (std::exchange(component.m_running, shouldRun) != shouldRun) {
        if (shouldRun && !std::exchange(component.m_listed, true)) {
            s_lists->arriving.push_back(std::static_pointer_cast<Component>(component.shared_from_this()));
        }
        Call(component, shouldRun ? &Component::OnEnable : &Component::OnDisable);
    }
    for (const auto& routine : ending) routine->Stop();
    std::erase_if(component.m_routines, [](const RoutineHandle& routine) { return routine->IsComplete(); });
}

void Lifecycle::Refresh(Components components) {
    SortByOrder(components);
    // Among components of one order, all are created before any is enabled.
    for (auto first = components.begin(); first != components.end();) {
        // Finds the end of the run of equal orders. With orders 0, 0 and 5, both zeros are created
        // and enabled before the 5 is created.
        const auto last = std::ranges::upper_bound(first, components.end(), OrderOf(*first), {}, OrderOf);
        std::for_each(first, last, [](const auto& component) { Create(*component); });
        std::for_each(first, last, [](const auto& component) { Refresh(*component); });
        first = last;
    }
}

void Lifecycle::Retire(Component& component) {
    if (std::exchange(component.m_dying, true)) return;
    // With `m_dying` set this comes out as not running, so OnDisable precedes OnDestroy. A
    // component that was not created gets neither.
    Refresh(component);
    if (component.m_created) Call(component, &Component::OnDestroy);
}

void Lifecycle::RunFirstFrames() {
    auto& lists = *s_lists;
    // A first-frame hook may enable more components; they land in the emptied list and are taken
    // in the next round.
    while (!lists.arriving.empty()) {
        Components arriving = std::exchange(lists.arriving, {});
        SortByOrder(arriving);
        for (const auto& component : arriving) {
            // One that was switched off while waiting drops out here and can be listed again
            // later.
            component->m_listed = component->m_running;
            if (!component->m_running) continue;
            // Goes in behind those of equal order, which keeps the order of arrival among them.
            lists.updating.insert(std::ranges::upper_bound(lists.updating, OrderOf(component), {}, OrderOf), component);
            if (!std::exchange(component->m_started, true)) Call(*component, &Component::OnFirstFrame);
        }
    }
}

void Lifecycle::Update() {
    RunFirstFrames();
    // Refresh adds to `arriving` and not to this list, so hooks that enable components do not
    // disturb the walk.
    for (const auto& component : s_lists->updating) {
        if (component->m_running && component->m_updates) Call(*component, &Component::OnUpdate);
    }
}

void Lifecycle::LateUpdate() {
    // Components enabled during this frame's updates get their first-frame step before any late
    // update.
    RunFirstFrames();
    // An idle component leaves the list, so that a frame costs nothing for it.
    const auto staysListed = [](const Component& component) {
        return component.m_running && (component.m_updates || component.m_lateUpdates);
    };
    bool anyLeaving = false;
    for (const auto& component : s_lists->updating) {
        if (component->m_running && component->m_lateUpdates) Call(*component, &Component::OnLateUpdate);
        anyLeaving |= !staysListed(*component);
    }
    if (!anyLeaving) return;
    // Tested again after the hooks, because a later hook may have changed the answer for an
    // earlier component.
    for (const auto& component : s_lists->updating) component->m_listed = staysListed(*component);
    std::erase_if(s_lists->updating, [](const auto& component) { return !component->m_listed; });
}

Lifecycle::Components Lifecycle::ActiveComponents() {
    Components components;
    for (const auto& component : Scenes::FindComponents<Component>()) {
        components.push_back(std::static_pointer_cast<Component>(component->shared_from_this()));
    }
    SortByOrder(components);
    return components;
}

void Lifecycle::NotifyPause(bool paused) {
    CallAll(ActiveComponents(), &Component::OnPause, paused);
}
void Lifecycle::NotifyFocus(bool focused) {
    CallAll(ActiveComponents(), &Component::OnFocus, focused);
}
void Lifecycle::NotifyQuit() {
    CallAll(ActiveComponents(), &Component::OnQuit);
}
void Lifecycle::NotifyParentChanged(const Components& components) {
    CallAll(components, &Component::OnParentChanged);
}

void Lifecycle::NotifyChildrenChanged(const Components& components) {
    // Copied, because callers pass an object's own component list, which a hook may change.
    CallAll(Components(components), &Component::OnChildrenChanged);
}

void Lifecycle::Doom(std::shared_ptr<EngineObject> object) {
    s_lists->doomed.push_back(std::move(object));
}
void Lifecycle::Bury(std::shared_ptr<EngineObject> object) {
    s_lists->buried.push_back(std::move(object));
}

void Lifecycle::DestroyDoomed() {
    auto& lists = *s_lists;
    // Destroying an object buries it and may doom others, so this goes on until both lists are
    // empty. The lists are swapped out first, which leaves them free to grow meanwhile.
    while (!lists.doomed.empty() || !lists.buried.empty()) {
        for (const auto& object : std::exchange(lists.doomed, {})) object->DestroyImmediate();
        const auto freed = std::exchange(lists.buried, {});
    }
}
