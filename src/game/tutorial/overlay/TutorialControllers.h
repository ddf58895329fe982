#pragma once

#include <string>
#include <vector>

#include "engine/base/Enum.h"
#include "engine/scene/Binding.h"
#include "engine/scene/Component.h"
#include "game/tutorial/engine/TutorialEngine.h"
#include "game/tutorial/overlay/TutorialTarget.h"

class Selectable;

// What screens put beside a tutorial target, for the steps that find it to drive.

namespace Ombrel::Tutorial {

/// Shows or hides a group of objects.
class TutorialVisibilityController : public Component {
public:
    static void Describe(Type<TutorialVisibilityController>& type);

    void SetVisibility(bool isVisible);
    void RefreshVisibility();
    /// True for an empty list.
    bool IsAllVisible() const;
    /// False for an empty list.
    bool IsAnyVisible() const;

private:
    std::vector<Handle<SceneObject>> m_objects;
    bool m_isVisible = true;
};

/// Makes a group of controls interactable, or not.
class TutorialInteractabilityController : public Component {
public:
    static void Describe(Type<TutorialInteractabilityController>& type);

    void SetInteractState(bool isInteractable);
    void Refresh();

private:
    std::vector<Handle<Selectable>> m_objects;
    bool m_isInteractable = true;
};

/// Switches a group of components on or off.
class TutorialComponentController : public Component {
public:
    static void Describe(Type<TutorialComponentController>& type);

    void SetComponentsActive(bool active);

private:
    std::vector<Handle<Component>> m_components;
};

/// A button's normal look, or its call to action, perhaps pulsing, or neither.
class TutorialCtaController : public Component {
public:
    enum class State { NORMAL = 0, CTA = 1, CTA_AMPLIFIED = 2, HIDDEN = 3 };

    static void Describe(Type<TutorialCtaController>& type);

    void SetCta(State state);
    State CurrentState() const { return m_state; }

protected:
    void OnEnable() override;

private:
    Routine Refresh();

    Handle<SceneObject> m_normalObject;
    Handle<SceneObject> m_ctaObject;
    State m_state = State::NORMAL;
};
VELMORA_ENUM(TutorialCtaController::State, NORMAL, CTA, CTA_AMPLIFIED, HIDDEN)

/// A prepared call that a step can make.
class TutorialEventController : public Component {
public:
    static void Describe(Type<TutorialEventController>& type);

    void InvokeEvent();

private:
    Binding m_event;
};

/// Stands beside the cards of mission slots that a tutorial may keep locked, and hears which slot it unlocks.
class TutorialMissionLockController : public Component {
public:
    static void Describe(Type<TutorialMissionLockController>& type);

    /// Raised when a tutorial names the unlocked slot.
    static Event<>& OnSlotChanged();
    static const std::string& UnlockedSlotID();
    /// Names the unlocked slot, and tells the controllers that listen.
    static void SetUnlockedSlot(const std::string& slotID);

    /// The cards stay as the screen shows them: no tutorial locks a slot yet.
    void UpdateState() {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Handle<SceneObject>> m_lockCards;
};

/// Keeps the last key that an animation event reported.
class TutorialAnimationEventHandler : public Component {
public:
    static void Describe(Type<TutorialAnimationEventHandler>& type);

    void OnAnimationEvent(const std::string& key) { m_lastKeyTriggered = key; }
    const std::string& LastKeyTriggered() const { return m_lastKeyTriggered; }

private:
    std::string m_lastKeyTriggered;
};

/// The base of the steps that act on a tagged target.
class ATutorialTargetAction : public AInstantAction {
public:
    static void Describe(Type<ATutorialTargetAction>& type);

protected:
    /// None for an empty tag; a missing target is logged.
    Handle<TutorialTarget> GetTarget() const;
    /// `GetTarget`, with a step's own line for a target that it did not find, the empty tag's included.
    Handle<TutorialTarget> FindTargetOrLog() const;
    /// The component beside the target, or none; a missing target is logged.
    template <class T>
    Handle<T> GetTargetComponent() const;

    std::string m_targetTag;
    int m_targetIndex = -1;
};

class EnableVisibility : public ATutorialTargetAction {
public:
    static void Describe(Type<EnableVisibility>& type);

protected:
    void PerformInstant() override;

private:
    bool m_isVisible = true;
};

class SetInteractabilityStates : public ATutorialTargetAction {
public:
    static void Describe(Type<SetInteractabilityStates>& type);

protected:
    void PerformInstant() override;

private:
    bool m_isInteractable = true;
};

class EnableComponentsAction : public ATutorialTargetAction {
public:
    static void Describe(Type<EnableComponentsAction>& type);

protected:
    void PerformInstant() override;

private:
    bool m_enabled = true;
};

class CTAButton : public ATutorialTargetAction {
public:
    static void Describe(Type<CTAButton>& type);

protected:
    void PerformInstant() override;

private:
    TutorialCtaController::State m_state = TutorialCtaController::State::CTA_AMPLIFIED;
};

class TriggerEvent : public ATutorialTargetAction {
public:
    static void Describe(Type<TriggerEvent>& type);

protected:
    void PerformInstant() override;
};

/// The target's visibility controller shows all, any or none of its objects.
class IsVisible : public ATutorialCondition {
public:
    enum class Visibility { ALL_VISIBLE = 0, ANY_VISIBLE = 1, ALL_NOT_VISIBLE = 2 };

    static void Describe(Type<IsVisible>& type);
    bool IsConditionMet() const override;

private:
    std::string m_targetTag;
    int m_targetIndex = -1;
    Visibility m_visibility = Visibility::ALL_VISIBLE;
};
VELMORA_ENUM(IsVisible::Visibility, ALL_VISIBLE, ANY_VISIBLE, ALL_NOT_VISIBLE)

/// The target's animation events last reported this key.
class IsTutorialAnimationEventTriggered : public ATutorialCondition {
public:
    static void Describe(Type<IsTutorialAnimationEventTriggered>& type);
    bool IsConditionMet() const override;

private:
    std::string m_key;
    std::string m_targetTag;
    int m_targetIndex = -1;
};

}  // namespace Ombrel::Tutorial
