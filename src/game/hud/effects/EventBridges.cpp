/*
 * Passes animation requests, animation events and visibility changes on to the calls bound to
 * them. AnimationCaller drives a clip player, AnimationEventListener selects bindings by number,
 * AnimatorEventBridge runs a single one, and RendererVisibleListener follows its renderer from
 * creation on. The method names given in Describe are plain strings, so renaming a C++ method does
 * not change the registered name.
 */
#include "game/hud/effects/EventBridges.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/assets/Type.h"
#include "engine/render/scene/Renderer.h"
#include "game/app/LogID.h"

VELMORA_TYPE(AnimationCaller)
VELMORA_TYPE(AnimationEventListener)
VELMORA_TYPE(AnimatorEventBridge)
VELMORA_TYPE(RendererVisibleListener)

void AnimationCaller::Describe(Type<AnimationCaller>& type) {
    type.Optional("animation", &AnimationCaller::m_animation)
        .Method("PlayDefaultAnimation", &AnimationCaller::PlayDefaultAnimation)
        .Method("PlayAnimationByName", &AnimationCaller::PlayAnimationByName)
        .Method("PlayAnimationQueued", &AnimationCaller::PlayAnimationQueued);
}

void AnimationCaller::PlayDefaultAnimation() {
    Player().PlayDefault();
}
void AnimationCaller::PlayAnimationByName(const std::string& name) {
    Player().Play(name);
}
void AnimationCaller::PlayAnimationQueued(const std::string& name) {
    Player().PlayQueued(name);
}
ClipPlayer& AnimationCaller::Player() const {
    // Looked up again at each call. Without an authored player, this object must carry one,
    // because the result is dereferenced.
    return m_animation ? *m_animation : *GetComponent<ClipPlayer>();
}

void AnimationEventListener::AnimationEventListenerData::Describe(Type<AnimationEventListenerData>& type) {
    type.Required("id", &AnimationEventListenerData::m_id).Required("event", &AnimationEventListenerData::m_event);
}

void AnimationEventListener::Describe(Type<AnimationEventListener>& type) {
    type.Optional("events", &AnimationEventListener::m_events)
        .Method("OnAnimationEvent", &AnimationEventListener::OnAnimationEvent);
}

void AnimationEventListener::OnAnimationEvent(int id) {
    // Does not stop at the first match: entries that share a number all run, in list order, and an
    // unlisted number runs nothing.
    for (const auto& entry : m_events) {
        if (entry.m_id == id) entry.m_event.Invoke();
    }
}

void AnimatorEventBridge::Describe(Type<AnimatorEventBridge>& type) {
    type.Required("action", &AnimatorEventBridge::m_action).Method("PlayAction", &AnimatorEventBridge::PlayAction);
}

void AnimatorEventBridge::PlayAction() {
    if (IsEnabled()) m_action.Invoke();
}

void RendererVisibleListener::Describe(Type<RendererVisibleListener>& type) {
    type.Optional("onVisible", &RendererVisibleListener::m_onVisible)
        .Optional("onInvisible", &RendererVisibleListener::m_onInvisible);
}

void RendererVisibleListener::OnCreate() {
    // Needs a Renderer on the same object.
    GetComponent<Renderer>()->OnVisibilityChanged.Subscribe(this, &RendererVisibleListener::Report);
}

// Both bindings are invoked with the flag, so one bound call can serve both and tell them apart.
void RendererVisibleListener::Report(bool visible) {
    Log::Info(LogID::UI, "{0} became {1}", Object().Name(), visible ? "visible" : "invisible");
    (visible ? m_onVisible : m_onInvisible).Invoke(visible);
}
