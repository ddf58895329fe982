#pragma once

#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Statics.h"

/// The enabled components of one class, in the order in which they were enabled, for the systems that visit them all
/// every frame. A component joins in `OnEnable` and leaves in `OnDisable`.
template <class T>
class Roster {
public:
    static void Join(T* component) { s_members->push_back(component); }
    static void Leave(T* component) { std::erase(*s_members, component); }

    static const std::vector<T*>& All() { return *s_members; }
    /// For a walk that may enable, disable or destroy members.
    static std::vector<Handle<T>> Snapshot() { return {All().begin(), All().end()}; }

private:
    static inline Resettable<std::vector<T*>> s_members;
};
