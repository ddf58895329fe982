#pragma once

#include <string>
#include <vector>

#include "game/tutorial/overlay/TutorialControllers.h"
#include "game/tutorial/overlay/VOSKTutorialViewController.h"
#include "lib/core/Singleton.h"

// The tutorial library's own overlay: a darkening layer with one hole and plain arrows, each following its target,
// and the steps that drive them. The game draws its own overlay instead; these stand ready for any scene that places
// them.

namespace Ombrel::Tutorial {

/// One arrow view: it covers its target, and shows the one of its four arrows that points at it.
class TutorialArrow : public ATutorialView {
public:
    static void Describe(Type<TutorialArrow>& type);

    void Show(HighlightOrientation direction, const std::string& targetTag, int targetIndex);

protected:
    void Position() override;

private:
    Handle<SceneObject> m_upArrow, m_downArrow, m_leftArrow, m_rightArrow;
};

/// Arrows copied from one template as more are needed at once, and reused once hidden.
class TutorialArrowController : public Component {
public:
    static void Describe(Type<TutorialArrowController>& type);

    /// The first hidden arrow, or a new copy of the template.
    Handle<TutorialArrow> GetHightlight();
    void Show(HighlightOrientation direction, const std::string& targetTag, int targetIndex);
    /// Hides every arrow.
    void Hide();
    const std::vector<Handle<TutorialArrow>>& Instances() const { return m_instances; }

protected:
    void OnCreate() override;

private:
    Handle<TutorialArrow> m_highlightTemplate;
    std::vector<Handle<TutorialArrow>> m_instances;
};

/// Holds the library's darkening layer and arrows. Either may be left unset. It stays where its scene places it, among
/// the views it holds.
class TutorialViewController
    : public Core::BaseSingleton<TutorialViewController, Core::CreationFlags::AllowFindObjects> {
public:
    static void Describe(Type<TutorialViewController>& type);
    /// Null while no scene holds one.
    static Handle<TutorialViewController> Get() { return Exists() ? Instance() : nullptr; }

    const Handle<TutorialDarkenator>& Darkenator() const { return m_darkenator; }
    const Handle<TutorialArrowController>& Arrows() const { return m_arrows; }

    virtual void HideAll();

protected:
    void OnCreate() override;

private:
    Handle<TutorialDarkenator> m_darkenator;
    Handle<TutorialArrowController> m_arrows;
};

/// Shows or hides the target's object.
class SetActiveAction : public ATutorialTargetAction {
public:
    static void Describe(Type<SetActiveAction>& type);

protected:
    void PerformInstant() override;

private:
    bool m_isActive = true;
};

/// Makes the control on the target's object interactable, or not.
class SetInteractableAction : public ATutorialTargetAction {
public:
    static void Describe(Type<SetInteractableAction>& type);

protected:
    void PerformInstant() override;

private:
    bool m_isInteractable = true;
};

/// Darkens the screen in full round the target, with the library's layer.
class ShowDarkenatorAction : public ATutorialTargetAction {
public:
    static void Describe(Type<ShowDarkenatorAction>& type);

protected:
    void PerformInstant() override;
};

class HideDarkenatorAction : public AInstantAction {
public:
    static void Describe(Type<HideDarkenatorAction>& type);

protected:
    void PerformInstant() override;
};

/// Points one more of the library's arrows at the target.
class ShowArrowAction : public ATutorialTargetAction {
public:
    static void Describe(Type<ShowArrowAction>& type);

protected:
    void PerformInstant() override;

private:
    HighlightOrientation m_orientation = HighlightOrientation::Above;
};

/// Hides every one of the library's arrows.
class HideArrowAction : public AInstantAction {
public:
    static void Describe(Type<HideArrowAction>& type);

protected:
    void PerformInstant() override;
};

/// Keeps touches to the target, with the game overlay's hit area.
class LockHitArea : public ATutorialTargetAction {
public:
    static void Describe(Type<LockHitArea>& type);

protected:
    void PerformInstant() override;
};

/// Lets touches reach the whole screen again.
class UnlockHitArea : public AInstantAction {
public:
    static void Describe(Type<UnlockHitArea>& type);

protected:
    void PerformInstant() override;
};

}  // namespace Ombrel::Tutorial
