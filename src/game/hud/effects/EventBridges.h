#pragma once

#include "engine/scene/Binding.h"
#include "engine/scene/Component.h"

class ClipPlayer;

// Components through which animations and visibility reach the calls that a scene binds.

class AnimationCaller : public Component {
public:
    static void Describe(Type<AnimationCaller>& type);

    void PlayDefaultAnimation();
    void PlayAnimationByName(const std::string& name);
    void PlayAnimationQueued(const std::string& name);

private:
    /// The authored player, or else the one on this object.
    ClipPlayer& Player() const;

    Handle<ClipPlayer> m_animation;
};

/// Runs the calls listed under the number that an animation event gives.
class AnimationEventListener : public Component {
public:
    static void Describe(Type<AnimationEventListener>& type);

    void OnAnimationEvent(int id);

private:
    struct AnimationEventListenerData {
        static void Describe(Type<AnimationEventListenerData>& type);

        int m_id = 0;
        Binding m_event;
    };

    std::vector<AnimationEventListenerData> m_events;
};

class AnimatorEventBridge : public Component {
public:
    static void Describe(Type<AnimatorEventBridge>& type);

    /// Does nothing while the component is disabled.
    void PlayAction();

private:
    Binding m_action;
};

/// Reports when its object's renderer comes into any camera's view, with true, and leaves them all, with false.
class RendererVisibleListener : public Component {
public:
    static void Describe(Type<RendererVisibleListener>& type);

private:
    void OnCreate() override;
    void Report(bool visible);

    Binding m_onVisible, m_onInvisible;
};
