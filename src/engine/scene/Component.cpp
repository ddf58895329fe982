/*
 * Switches a component on and off, owns the routines it starts and takes it apart on destruction,
 * working through Lifecycle.
 */
#include "engine/scene/Component.h"

#include <fmt/format.h>

#include "engine/base/Console.h"
#include "engine/scene/Lifecycle.h"

void Component::SetEnabled(bool enabled) {
    m_enabled = enabled;
    Lifecycle::Refresh(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (m_dying || !m_object || !m_object->IsActiveInHierarchy()) {
        Console::Warning(fmt::format("A routine was not started, because {} is inactive", Lifecycle::PlaceOf(*this)));
        return nullptr;
    }
    auto fiber = Fiber::Create(std::move(routine));
    fiber->SetPlace([self = Handle(this)] { return self ? Lifecycle::PlaceOf(*self) : "a destroyed component"; });
    std::erase_if(m_routines, [](const RoutineHandle& other) { return other->IsComplete(); });
    // Listed before it runs, so that its first stretch can already be stopped through
    // StopAllRoutines.
    m_routines.push_back(fiber);
    Routines::Run(fiber);
    return fiber;
}

void Component::StopRoutine(const RoutineHandle& routine) {
    if (routine) routine->Stop();
}

void Component::StopAllRoutines() {
    // Emptying the list first lets a stopping routine touch it without upsetting the loop.
    for (const auto& routine : std::exchange(m_routines, {})) routine->Stop();
}

void Component::DestroyImmediate() {
    if (m_dying) return;
    // Keeps the component alive once the object's list has dropped it, so that it can still be
    // passed to Bury.
    const auto self = shared_from_this();
    Lifecycle::Retire(*this);
    EndLifetime();
    if (m_object) std::erase(m_object->m_components, self);
    Lifecycle::Bury(self);
}
