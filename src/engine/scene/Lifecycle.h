#pragma once

#include "engine/scene/Component.h"

/// Calls the components' hooks at the right times and in execution order. Only the engine's scene code uses it.
class Lifecycle {
public:
    using Components = std::vector<std::shared_ptr<Component>>;

    /// Creates, enables or disables components so that they match their objects' state.
    static void Refresh(Components components);
    static void Refresh(Component& component);
    /// Disables a component for good, ends its routines and calls its destruction hook.
    static void Retire(Component& component);

    static void Update();
    static void LateUpdate();
    static void NotifyPause(bool paused);
    static void NotifyFocus(bool focused);
    static void NotifyQuit();
    static void NotifyParentChanged(const Components& components);
    static void NotifyChildrenChanged(const Components& components);

    static void Doom(std::shared_ptr<EngineObject> object);
    /// Keeps a destroyed object's memory until the end of the frame.
    static void Bury(std::shared_ptr<EngineObject> object);
    static void DestroyDoomed();

    static std::string PlaceOf(const Component& component);

private:
    template <class... Args>
    static void Call(Component& component, void (Component::*hook)(Args...), Args... arguments);
    template <class... Args>
    static void CallAll(const Components& components, void (Component::*hook)(Args...), Args... arguments);

    static void Create(Component& component);
    static void RunFirstFrames();
    static Components ActiveComponents();
};
