#pragma once

#include "engine/async/Routine.h"
#include "engine/scene/SceneObject.h"

/// Behaviour on a scene object. The engine calls the hooks below; an exception from one is logged with the object's
/// path and the frame goes on. A component that content names or that gets cloned needs `VELMORA_TYPE` (see Type.h).
class Component : public EngineObject {
public:
    /// Throws once the object is destroyed.
    SceneObject& Object() const { return *m_object; }

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    /// True between `OnEnable` and `OnDisable`.
    bool IsActiveAndEnabled() const { return m_running; }
    /// Whether `OnCreate` has run.
    bool IsCreated() const { return m_created; }

    /// Runs the routine up to its first wait. It is stopped when this component is destroyed or its object
    /// deactivated, and is not started on an inactive object.
    RoutineHandle StartRoutine(Routine routine);
    /// Does nothing for a null handle.
    void StopRoutine(const RoutineHandle& routine);
    void StopAllRoutines();

    template <class T>
    Handle<T> GetComponent() const {
        return Object().GetComponent<T>();
    }
    template <class T>
    Handle<T> GetComponentInParent(Inactive inactive = Inactive::Skip) const {
        return Object().GetComponentInParent<T>(inactive);
    }
    template <class T>
    Handle<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        return Object().GetComponentInChildren<T>(inactive);
    }
    template <class T>
    std::vector<Handle<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
        return Object().GetComponentsInChildren<T>(inactive);
    }

    void DestroyImmediate() override;

    /// Lower orders get every hook first.
    virtual int ExecutionOrder() const { return 0; }
    /// An animation has written to described fields.
    virtual void OnFieldsAnimated() {}

protected:
    /// The first time the object is active, enabled or not; inside the call that adds, clones or activates it.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, before the first update.
    virtual void OnFirstFrame() {}
    /// A class that leaves these two as they are is not visited every frame, so an override never calls them.
    virtual void OnUpdate() { m_updates = false; }
    virtual void OnLateUpdate() { m_lateUpdates = false; }
    virtual void OnDisable() {}
    /// Only after `OnCreate`. Handles to the object and its components are still true.
    virtual void OnDestroy() {}

    virtual void OnPause(bool /*paused*/) {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnQuit() {}

    /// The object or one of its ancestors has a new parent. This and the next reach only created components.
    virtual void OnParentChanged() {}
    /// A direct child came, went, moved among its siblings, or was switched on or off.
    virtual void OnChildrenChanged() {}

private:
    friend class Lifecycle;
    friend class SceneObject;

    Handle<SceneObject> m_object;
    std::vector<RoutineHandle> m_routines;
    bool m_enabled = true, m_created = false, m_running = false, m_started = false, m_listed = false, m_dying = false;
    /// Until the base's hook has run once.
    bool m_updates = true, m_lateUpdates = true;
};
