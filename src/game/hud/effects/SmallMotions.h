#pragma once

#include "engine/scene/Component.h"

class Animator;
namespace Ombrel::UI {
class SmartTextFadeController;
class SmartTextFadeFX;
}  // namespace Ombrel::UI

/// Pops its object in, between one and two seconds after it is enabled.
class StaggeredScaleUp : public Component {
private:
    void OnEnable() override;
};

/// Turns its object, also while the game's time stands still.
class UISpinner : public Component {
public:
    static void Describe(Type<UISpinner>& type);

private:
    void OnUpdate() override;

    /// Degrees a second; negative is clockwise.
    float m_rotateSpeed = -180;
};

class ResetAnimationWhenEnabled : public Component {
public:
    static void Describe(Type<ResetAnimationWhenEnabled>& type);

private:
    void OnEnable() override;

    Handle<Animator> m_animator;
    std::string m_stateName;
};

/// Restarts a text's reveal.
class SmartTextEffectWhenEnabled : public Component {
public:
    static void Describe(Type<SmartTextEffectWhenEnabled>& type);

private:
    void OnEnable() override;

    Handle<Ombrel::UI::SmartTextFadeController> m_fadeController;
    Handle<Ombrel::UI::SmartTextFadeFX> m_fadeFX;
};

namespace UI::Popups {

/// Lets the visitor popup draw the eye to its collect button.
class VisitorCatPopupAnim : public Component {
public:
    static void Describe(Type<VisitorCatPopupAnim>& type);

    void TriggerCTA();
};

}  // namespace UI::Popups
