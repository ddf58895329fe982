#pragma once

#include <optional>
#include <vector>

#include "engine/async/Tween.h"
#include "engine/canvas/events/PointerEvents.h"
#include "game/tutorial/overlay/TutorialTarget.h"
#include "lib/ui/flow/UIView.h"

class CanvasGroup;
class ImageGraphic;
class RectTransform;
class Sprite;

namespace Ombrel::Tutorial {

enum class VOSKArrowTypes { Pointer = 0, Swipe = 1 };
VELMORA_ENUM(VOSKArrowTypes, Pointer, Swipe)

/// Where a target stands on screen, in the space of `space`, from its bottom left; off screen when there is none. A
/// target that is no interface element stands where the main camera shows it: round what it draws, or at its position.
Rect TargetRectIn(const TutorialTarget* target, const RectTransform& space);

/// Shows the one of an arrow view's four arrows that points at the target from that side: below it the arrow points
/// up, above it down, at its left to the right.
void PointArrows(HighlightOrientation direction, SceneObject& up, SceneObject& down, SceneObject& left,
                 SceneObject& right);
/// Lays an arrow view over its target, in the space of the view's parent, so that its arrows stand round it.
void CoverTarget(SceneObject& view, const TutorialTarget* target);

/// The first of the arrows whose object is hidden, or else a copy of the template beside it, added to the list.
template <class Arrow>
Handle<Arrow> FreeArrow(const Handle<Arrow>& highlightTemplate, std::vector<Handle<Arrow>>& instances) {
    for (const auto& arrow : instances) {
        if (arrow && !arrow->Object().IsActiveSelf()) return arrow;
    }
    SceneObject& original = highlightTemplate->Object();
    auto arrow = original.Clone(original.Parent())->template GetComponent<Arrow>();
    instances.push_back(arrow);
    return arrow;
}

/// A view that follows one target on screen. It looks the target up once, when given its tag, and places itself
/// round it every frame until it is hidden.
class ATutorialView : public Component {
public:
    static void Describe(Type<ATutorialView>& type);

    /// Remembers the tag and index, looks the target up and places the view.
    void SetTarget(const std::string& tag, int index);
    /// Forgets the target.
    virtual void Hide();
    const Handle<TutorialTarget>& CurrentTarget() const { return m_currentTarget; }
    const std::string& CurrentTargetTag() const { return m_currentTargetTag; }

protected:
    /// Looks the remembered tag and index up without a log line; none for an empty tag.
    virtual void GetTarget();
    virtual void OnTargetChanged() {}
    virtual void Position() = 0;
    void OnLateUpdate() override;

    Handle<TutorialTarget> m_currentTarget;
    std::string m_currentTargetTag;
    int m_currentTargetIndex = -1;
};

/// The game's own views: as above, and a target that cannot be found is logged.
class VOSKTutorialView : public ATutorialView {
public:
    static void Describe(Type<VOSKTutorialView>& type);

protected:
    void GetTarget() override;
};

/// The darkening layer that pulses when the player touches outside the focus: a fill with one hole round the target,
/// of the target's shape.
class TutorialDarkenator : public ATutorialView {
public:
    static void Describe(Type<TutorialDarkenator>& type);

    /// At most one pulse in `2 × fade + hold + cooldown` seconds: false when it is too soon.
    bool Pulse();
    /// Darkens at once, in full.
    void ShowSolid();
    void Hide() override;
    /// Stops a pulse where it stands, and lets the next one start at once.
    void HideTweens();
    float Alpha() const;
    /// The one hole that shows, or null.
    SceneObject* ShownHole() const;

protected:
    void OnCreate() override;
    void Position() override;

private:
    float m_borderPadding = 50;
    Handle<SceneObject> m_darkenatorBoxHole;
    Handle<SceneObject> m_darkenatorCircleHole;
    Handle<SceneObject> m_darkenatorBoxHole2;
    Handle<CanvasGroup> m_colourGroup;
    float m_pulseFadeDuration = 0.5f;
    float m_pulseHoldDuration = 0.5f;
    float m_pulseCooldown = 2;
    double m_lastPulse = -1e9;
    Tween m_currentSequence;
};

/// A darkening layer with a hole round each of several targets at once, each hole of its target's shape.
class VOSKDarkenator : public Component {
public:
    static void Describe(Type<VOSKDarkenator>& type);

    /// Adds a hole round the target, after emptying the list when `clear`.
    void SetTarget(const std::string& targetID, int index, bool clear);
    /// Adds holes round the tag's targets 0 to `count` - 1, after emptying the list when `clear`.
    void SetTargets(const std::string& targetID, int count, bool clear);
    void Hide();
    /// The holes that show.
    std::vector<SceneObject*> ShownHoles() const;

protected:
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    void Position();
    const std::shared_ptr<Sprite>& GetSprite(TargetShape shape) const;

    float m_borderPadding = 50;
    Handle<ImageGraphic> m_image;
    std::shared_ptr<Sprite> m_box;
    std::shared_ptr<Sprite> m_circle;
    Handle<SceneObject> m_fill;
    std::vector<Handle<ImageGraphic>> m_images;
    std::vector<Handle<TutorialTarget>> m_targets;
};

/// One arrow view: it covers its target, and shows the one of its four arrows that points at it. A pointer that keeps
/// off labels stands on the side that its step names unless its arrow would cover a text of the screens beneath or
/// leave the window there; it then takes the first side clear of both, the opposite one first.
class VOSKTutorialArrow : public VOSKTutorialView {
public:
    static void Describe(Type<VOSKTutorialArrow>& type);

    void Show(HighlightOrientation direction, const std::string& targetTag, int targetIndex);
    /// The side it stands on now.
    HighlightOrientation Side() const { return m_side; }

protected:
    void OnTargetChanged() override;
    void Position() override;

private:
    SceneObject& ArrowOn(HighlightOrientation side) const;
    void StandClearOfLabels();

    Handle<SceneObject> m_upArrow, m_downArrow, m_leftArrow, m_rightArrow;
    bool m_keepOffLabels = false;
    HighlightOrientation m_named = HighlightOrientation::Above;
    HighlightOrientation m_side = HighlightOrientation::Above;
    /// Labels come and go: the sides are weighed again a few times a second, not every frame.
    float m_nextLook = 0;
};

/// Arrows of each kind, copied from their template as more are needed and reused once hidden.
class VOSKTutorialArrowController : public Component {
public:
    struct VOSKArrowTypeTemplate {
        static void Describe(Type<VOSKArrowTypeTemplate>& type);

        VOSKArrowTypes ArrowType = VOSKArrowTypes::Pointer;
        Handle<VOSKTutorialArrow> HighlightTemplate;
        std::vector<Handle<VOSKTutorialArrow>> Instances;
    };

    static void Describe(Type<VOSKTutorialArrowController>& type);

    void Show(HighlightOrientation direction, VOSKArrowTypes pointerType, const std::string& targetTag,
              int targetIndex);
    void Hide();
    /// The arrows on show.
    int ShownCount() const;

protected:
    void OnCreate() override;

private:
    Handle<VOSKTutorialArrow> GetHighlight(VOSKArrowTypes arrowType);

    std::vector<VOSKArrowTypeTemplate> m_arrowTypeTemplates;
};

/// Lets touches through to the focused target only: four panels cover the rest of the screen, following the target
/// every frame. A touch on them pulses the darkening layer and shakes the target.
class VOSKNUFHitArea : public Component {
public:
    static void Describe(Type<VOSKNUFHitArea>& type);

    /// `askedAt`, in real seconds, is when the step asked for the focus; below 0, now.
    void Show(const Handle<TutorialTarget>& target, const std::string& targetTag, int targetIndex, double askedAt = -1);
    /// Switches it off; the target stays, to be followed again at the next `Show`.
    void Hide();
    void HideDarkenator() { Hide(); }
    void ShowDarkenator();
    const Handle<TutorialTarget>& Target() const { return m_target; }
    bool IsShown() const;
    /// The opening round the target, which the panels frame.
    const Handle<SceneObject>& Opening() const { return m_rect; }

protected:
    void OnLateUpdate() override;

private:
    void Position();

    Handle<SceneObject> m_rect;
    Handle<TutorialDarkenator> m_hitAreaDarkenator;
    Handle<SceneObject> m_top, m_bottom, m_left, m_right;
    Handle<TutorialTarget> m_target;
    std::string m_targetTag;
    int m_targetIndex = -1;
    // When the focus was asked for, and whether its panels have shown round the target since.
    double m_requestedAt = 0;
    bool m_reported = false;
};

/// Receives touches on the hit area's panels.
class VOSKNUFHitAreaPanel : public Component, public IClickHandler {
public:
    static void Describe(Type<VOSKNUFHitAreaPanel>& type);
    void OnPointerClick(PointerEvent& event) override;

private:
    Handle<VOSKNUFHitArea> m_hitArea;
};

/// Hands the touches that it receives on to another object, as if they had been made on it.
class VOSKNUFHitAreaEventForwarder : public Component, public IPressHandler, public IClickHandler {
public:
    static void Describe(Type<VOSKNUFHitAreaEventForwarder>& type);

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnPointerClick(PointerEvent& event) override;

    Handle<SceneObject> Target;
};

/// Moves an arrow's picture along a direction, over and over, from when it is enabled.
class ATutorialArrowMotion : public Component {
public:
    static void Describe(Type<ATutorialArrowMotion>& type);

protected:
    ATutorialArrowMotion(float distance, float period) : m_distance(distance), m_period(period) {}

    void OnEnable() override;
    void OnUpdate() override;
    /// Places the picture at `time`, in seconds since it was enabled.
    virtual void Move(float time) = 0;

    Vec2 m_direction{0, 1};
    float m_distance;
    float m_period;

private:
    float m_time = 0;
};

/// Nudges an arrow towards what it points at and back.
class TutorialArrowBob : public ATutorialArrowMotion {
public:
    static void Describe(Type<TutorialArrowBob>& type);
    TutorialArrowBob() : ATutorialArrowMotion(18, 0.9f) {}

protected:
    void Move(float time) override;
};

/// Draws a swipe across what it lies over: it slides along its direction and starts again, fading in as it sets off
/// and out as it arrives.
class TutorialSwipeStroke : public ATutorialArrowMotion {
public:
    static void Describe(Type<TutorialSwipeStroke>& type);
    TutorialSwipeStroke() : ATutorialArrowMotion(200, 1.4f) {}

protected:
    void Move(float time) override;
};

/// The tutorial's overlay: arrows, the pulse and the hit area. Its scene stands beside every view.
class VOSKTutorialViewController : public UIScreen {
public:
    static constexpr std::string_view ShakeTweenID = "tutorial.shake";

    static void Describe(Type<VOSKTutorialViewController>& type);
    /// Null until the overlay's scene has loaded.
    static Handle<VOSKTutorialViewController> Get();

    const Handle<VOSKTutorialArrowController>& Arrows() const { return m_arrows; }
    const Handle<TutorialDarkenator>& Darkenator() const { return m_darkenator; }
    const Handle<::Ombrel::Tutorial::VOSKDarkenator>& VOSKDarkenator() const { return m_voskDarkenator; }
    const Handle<VOSKNUFHitArea>& NUFHitArea() const { return m_nufHitArea; }

    void HideAll();
    /// The pulse layer follows the target, and touches outside the focus darken round it.
    void SetDarkenateTarget(const Handle<TutorialTarget>& target, const std::string& targetTag, int targetIndex);
    void DismissDarkenateTarget();
    bool DarkenatesOnInput() const { return m_darkenateOnInput; }
    void Shake(const Handle<TutorialTarget>& target);
    void Shake(const std::string& targetTag, int targetIndex);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Handle<VOSKTutorialArrowController> m_arrows;
    Handle<TutorialDarkenator> m_darkenator;
    Handle<::Ombrel::Tutorial::VOSKDarkenator> m_voskDarkenator;
    Handle<VOSKNUFHitArea> m_nufHitArea;
    float m_shakeDuration = 1;
    float m_shakeStrength = 5;
    bool m_darkenateOnInput = false;
    Handle<TutorialTarget> m_target;
    Tween m_shake;
};

}  // namespace Ombrel::Tutorial
