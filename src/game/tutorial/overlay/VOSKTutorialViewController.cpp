/*
 * Draws the tutorial overlay above the game's screens: arrows, darkness with holes, and panels
 * that take touches outside the target. TargetRectIn turns a target, on the interface or in the
 * world, into a rectangle of a view's own space, and the views ask for it again in late update to
 * follow targets that move. A tap on a panel reaches VOSKNUFHitArea, which pulses its darkenator
 * and, if a pulse starts, has the controller shake the target. Other code finds the controller
 * through Get, which is empty while none exists.
 */
#include "game/tutorial/overlay/VOSKTutorialViewController.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/assets/Type.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/base/Statics.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/ImageGraphic.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/render/Rendering.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Renderer.h"
#include "engine/scene/Scenes.h"
#include "game/app/LogID.h"
#include "lib/ui/flow/FlowDefinitions.h"
#include "lib/ui/flow/FlowManager.h"
#include "lib/ui/flow/UIView.h"

namespace Ombrel::Tutorial {

VELMORA_TYPE(ATutorialView)
VELMORA_TYPE(VOSKTutorialView)
VELMORA_TYPE(TutorialDarkenator)
VELMORA_TYPE(VOSKDarkenator)
VELMORA_TYPE(VOSKTutorialArrow)
VELMORA_TYPE(VOSKTutorialArrowController)
VELMORA_TYPE(VOSKNUFHitArea)
VELMORA_TYPE(VOSKNUFHitAreaPanel)
VELMORA_TYPE(VOSKNUFHitAreaEventForwarder)
VELMORA_TYPE(VOSKTutorialViewController)
VELMORA_TYPE(ATutorialArrowMotion)
VELMORA_TYPE(TutorialArrowBob)
VELMORA_TYPE(TutorialSwipeStroke)

namespace {

Resettable<Handle<VOSKTutorialViewController>> s_instance;

// An empty rectangle below and left of the space, so that callers can place a view for a missing
// target without a case of its own.
constexpr Rect OffScreen{-1000, -1000, 0, 0};

/// Places a child with bottom-left anchors at a rectangle of its parent's space.
void Place(SceneObject& object, const Rect& rect) {
    // With both anchors on the parent's bottom-left corner the offsets are plain positions: a
    // rectangle at 10, 20 of 30 by 40 gives offsets 10, 20 and 40, 60.
    RectTransform& transform = RectTransform::Of(object);
    transform.SetAnchors(Vec2(0), Vec2(0));
    transform.SetPivot(Vec2(0));
    transform.SetOffsets(rect.Min(), rect.Max());
}

/// Where the main camera shows an object that is no interface element, in window pixels: round the bounds of what it
/// and its children draw, or else a point at its position. None when it is all behind the camera.
std::optional<Rect> WorldScreenRect(const SceneObject& object) {
    const auto camera = Camera::Main();
    if (!camera) return std::nullopt;
    std::vector<Vec3> corners;
    for (const auto& renderer : object.GetComponentsInChildren<Renderer>()) {
        const Bounds bounds = renderer->WorldBounds();
        if (bounds.IsEmpty()) continue;
        for (int i = 0; i < 8; ++i) {
            // The bits of i pick the corner: 5 is binary 101, which takes the largest x, the
            // smallest y and the largest z.
            corners.push_back({i & 1 ? bounds.max.x : bounds.min.x, i & 2 ? bounds.max.y : bounds.min.y,
                               i & 4 ? bounds.max.z : bounds.min.z});
        }
    }
    if (corners.empty()) corners.push_back(object.Position());
    std::optional<Vec2> low, high;
    for (const Vec3& corner : corners) {
        const Vec3 screen = camera->WorldToScreenPoint(corner);
        // A point behind the camera projects mirrored and would stretch the rectangle, so just the
        // corners in front count.
        if (screen.z <= 0) continue;
        low = low ? glm::min(*low, Vec2(screen)) : Vec2(screen);
        high = high ? glm::max(*high, Vec2(screen)) : Vec2(screen);
    }
    if (!low) return std::nullopt;
    return Rect{low->x, low->y, high->x - low->x, high->y - low->y};
}

}  // namespace

// The result is measured from the bottom-left corner of `space`, as Place expects. A missing or
// disabled target, no main camera, a target all behind the camera, or a screen point that does not
// map into `space` gives OffScreen.
Rect TargetRectIn(const TutorialTarget* target, const RectTransform& space) {
    if (!target || !target->IsActiveAndEnabled()) return OffScreen;
    // Asking an object for its interface rectangle would give it one: a target in the world is only looked at.
    SceneObject& object = target->Object();
    const bool onInterface = object.Peek<RectTransform>() || object.GetComponentInParent<Canvas>();
    const auto screen = onInterface ? std::optional(RectTransform::Of(object).ScreenRect()) : WorldScreenRect(object);
    if (!screen) return OffScreen;
    const auto min = space.ScreenToLocal(screen->Min());
    const auto max = space.ScreenToLocal(screen->Max());
    if (!min || !max) return OffScreen;
    const Rect bounds = space.GetRect();
    // Local coordinates count from the pivot, so the corner of the space's own rectangle is taken
    // off. In a space 200 wide with its pivot in the middle, bounds.x is -100 and a local x of -60
    // becomes 40.
    return {min->x - bounds.x, min->y - bounds.y, max->x - min->x, max->y - min->y};
}

// The direction names the side of the target on which the arrow stands, so Above shows the arrow
// that points down. ArrowOn holds the same pairs, and the two must change together.
void PointArrows(HighlightOrientation direction, SceneObject& up, SceneObject& down, SceneObject& left,
                 SceneObject& right) {
    up.SetActive(direction == HighlightOrientation::Below);
    down.SetActive(direction == HighlightOrientation::Above);
    left.SetActive(direction == HighlightOrientation::Left);
    right.SetActive(direction == HighlightOrientation::Right);
}

/// Where the texts that the screens beneath `overlay` show are drawn, in window pixels.
std::vector<Rect> LabelsBeneath(const Canvas& overlay) {
    constexpr float Faintest = 0.05f;
    std::vector<Rect> labels;
    for (const auto& text : Scenes::FindComponents<TextGraphic>()) {
        const Canvas* canvas = Canvas::RootOf(text->Object());
        // Comparing with "at or above" also leaves out the texts on the overlay's own canvas,
        // which an arrow need not avoid.
        if (!canvas || canvas->SortOrder() >= overlay.SortOrder() || !canvas->IsOnScreen()) continue;
        if (text->Text().empty() || text->Alpha() < Faintest || CanvasGroup::EffectOn(&text->Object()).alpha < Faintest)
            continue;
        // A text is laid out as it is drawn, which a frame may not have done yet.
        if (text->VerticesDirty()) text->Rebuild();
        if (const auto drawn = text->MeshScreenRect(); drawn && !drawn->IsEmpty()) labels.push_back(*drawn);
    }
    return labels;
}

// A view without a parent has no space to be placed in and stays where it is.
void CoverTarget(SceneObject& view, const TutorialTarget* target) {
    SceneObject* parent = view.Parent();
    if (parent) Place(view, TargetRectIn(target, RectTransform::Of(*parent)));
}

void ATutorialView::Describe(Type<ATutorialView>& /*type*/) {}

// The tag and index are stored first because GetTarget, which derived views may replace, reads
// them. Position then runs at once, so the view is right in the same frame.
void ATutorialView::SetTarget(const std::string& tag, int index) {
    m_currentTargetTag = tag;
    m_currentTargetIndex = index;
    GetTarget();
    Position();
}

// The lookup itself is quiet about a miss; derived views report it in their own way.
// OnTargetChanged runs after each lookup, also when the result is null or the same as before.
void ATutorialView::GetTarget() {
    m_currentTarget = m_currentTargetTag.empty()
                          ? nullptr
                          : TutorialTarget::GetTarget(m_currentTargetTag, m_currentTargetIndex, true);
    OnTargetChanged();
}

// Clearing the tag is what stops OnLateUpdate from placing the view. The object itself stays
// active here; switching it off is left to the owner.
void ATutorialView::Hide() {
    m_currentTarget = nullptr;
    m_currentTargetTag.clear();
    m_currentTargetIndex = -1;
}

// The test is on the tag and not on the target, so a view whose target has gone is still moved,
// off the screen. The target is not looked up again here: one that is enabled later needs a new
// SetTarget.
void ATutorialView::OnLateUpdate() {
    if (!m_currentTargetTag.empty()) Position();
}

void VOSKTutorialView::Describe(Type<VOSKTutorialView>& type) {
    type.Base<ATutorialView>();
}

// The base runs OnTargetChanged before this error is logged, so a miss on a VOSKTutorialArrow
// writes two lines: its own note first, then this one.
void VOSKTutorialView::GetTarget() {
    ATutorialView::GetTarget();
    if (!m_currentTarget) {
        Log::Error(LogID::NUF, "Cannot find Tutorial Target {0}:{1}", m_currentTargetTag, m_currentTargetIndex);
    }
}

void TutorialDarkenator::Describe(Type<TutorialDarkenator>& type) {
    type.Base<ATutorialView>()
        .Optional("borderPadding", &TutorialDarkenator::m_borderPadding)
        .Required("darkenatorBoxHole", &TutorialDarkenator::m_darkenatorBoxHole)
        .Required("darkenatorCircleHole", &TutorialDarkenator::m_darkenatorCircleHole)
        .Required("darkenatorBoxHole2", &TutorialDarkenator::m_darkenatorBoxHole2)
        .Required("colourGroup", &TutorialDarkenator::m_colourGroup)
        .Optional("pulseFadeDuration", &TutorialDarkenator::m_pulseFadeDuration)
        .Optional("pulseHoldDuration", &TutorialDarkenator::m_pulseHoldDuration)
        .Optional("pulseCooldown", &TutorialDarkenator::m_pulseCooldown);
}

void TutorialDarkenator::OnCreate() {
    m_colourGroup->SetAlpha(0);
}

float TutorialDarkenator::Alpha() const {
    return m_colourGroup->Alpha();
}

// Position leaves just one hole active, so the first active one found is the answer.
SceneObject* TutorialDarkenator::ShownHole() const {
    for (const auto& hole : {m_darkenatorBoxHole, m_darkenatorCircleHole, m_darkenatorBoxHole2}) {
        if (hole->IsActiveSelf()) return hole.Get();
    }
    return nullptr;
}

// Without a usable target the shape falls back to Box, and that hole is placed from the OffScreen
// rectangle.
void TutorialDarkenator::Position() {
    const TutorialTarget* target = m_currentTarget.Get();
    const Rect rect = TargetRectIn(target, RectTransform::Of(Object()));
    const TargetShape shape = target && target->IsActiveAndEnabled() ? target->Shape() : TargetShape::Box;
    const Handle<SceneObject>& hole = shape == TargetShape::Box2     ? m_darkenatorBoxHole2
                                      : shape == TargetShape::Circle ? m_darkenatorCircleHole
                                                                     : m_darkenatorBoxHole;
    const float p = m_borderPadding;
    // The padding widens the hole on all four sides: with 10, a target at 100, 50 of 200 by 80
    // gets a hole at 90, 40 of 220 by 100.
    Place(*hole, {rect.x - p, rect.y - p, rect.width + 2 * p, rect.height + 2 * p});
    for (const auto& each : {m_darkenatorBoxHole, m_darkenatorCircleHole, m_darkenatorBoxHole2}) {
        each->SetActive(each == hole);
    }
}

// Returns true only when a new pulse starts, which callers use to time what goes with it. The wait
// counts from the start of the last pulse: with fades of 0.25, a hold of 0.5 and a cooldown of 1,
// calls up to 2 seconds after it return false.
bool TutorialDarkenator::Pulse() {
    const double now = Clock::Time();
    if (now <= m_lastPulse + 2 * m_pulseFadeDuration + m_pulseHoldDuration + m_pulseCooldown) return false;
    // The old sequence must stop before the alpha is set, or both sequences would write to the
    // same group.
    m_currentSequence.Kill();
    m_colourGroup->SetAlpha(0.003f);
    m_lastPulse = now;
    // The callback holds the group's own handle, so it can test whether the group still exists
    // when the sequence ends. The fade stops at 0.003, and that callback takes the alpha down to
    // 0.
    const Handle<CanvasGroup> group = m_colourGroup;
    m_currentSequence = Tween::Sequence(this)
                            .Append(Tween::Alpha(group, 1, m_pulseFadeDuration))
                            .AppendInterval(m_pulseHoldDuration)
                            .Append(Tween::Alpha(group, 0.003f, m_pulseFadeDuration))
                            .OnComplete([group] {
                                if (group) group->SetAlpha(0);
                            });
    return true;
}

void TutorialDarkenator::ShowSolid() {
    m_colourGroup->SetAlpha(1);
}

void TutorialDarkenator::HideTweens() {
    m_currentSequence.Kill();
    // Puts the last pulse so far back that no cooldown is left: the first Pulse after a Hide
    // starts at once.
    m_lastPulse = -1e9;
}

void TutorialDarkenator::Hide() {
    ATutorialView::Hide();
    // The sequence is stopped before the alpha goes to 0; one still running would raise it again.
    HideTweens();
    m_colourGroup->SetAlpha(0);
    for (const auto& hole : {m_darkenatorBoxHole, m_darkenatorCircleHole, m_darkenatorBoxHole2}) hole->SetActive(false);
}

void VOSKDarkenator::Describe(Type<VOSKDarkenator>& type) {
    type.Optional("borderPadding", &VOSKDarkenator::m_borderPadding)
        .Required("image", &VOSKDarkenator::m_image)
        .Optional("box", &VOSKDarkenator::m_box)
        .Optional("circle", &VOSKDarkenator::m_circle)
        .Required("fill", &VOSKDarkenator::m_fill);
}

// The template serves as the first hole, and later holes are cloned from it when there are more
// targets than images.
void VOSKDarkenator::OnCreate() {
    m_images = {m_image};
    m_image->Object().SetActive(false);
}

// With `clear` false the target is added to those already shown, each with its own hole. A target
// that is not found still takes its place in the list, so that hole i keeps belonging to target i;
// the miss is logged by the lookup.
void VOSKDarkenator::SetTarget(const std::string& targetID, int index, bool clear) {
    if (clear) m_targets.clear();
    m_targets.push_back(TutorialTarget::GetTarget(targetID, index, false));
    Object().SetActive(true);
    Position();
}

// Takes elements 0 to count - 1 of the tag's list. A count of 0 with `clear` activates the layer
// with no holes.
void VOSKDarkenator::SetTargets(const std::string& targetID, int count, bool clear) {
    if (clear) m_targets.clear();
    for (int i = 0; i < count; ++i) m_targets.push_back(TutorialTarget::GetTarget(targetID, i, false));
    Object().SetActive(true);
    Position();
}

void VOSKDarkenator::Hide() {
    m_targets.clear();
    Object().SetActive(false);
}

std::vector<SceneObject*> VOSKDarkenator::ShownHoles() const {
    std::vector<SceneObject*> shown;
    // Hide switches off the layer's object but not the hole images, so their own active flags mean
    // nothing while the layer is off.
    if (!Object().IsActiveSelf()) return shown;
    for (const auto& image : m_images) {
        if (image && image->Object().IsActiveSelf()) shown.push_back(&image->Object());
    }
    return shown;
}

const std::shared_ptr<Sprite>& VOSKDarkenator::GetSprite(TargetShape shape) const {
    return shape == TargetShape::Box2 ? m_circle : m_box;
}

void VOSKDarkenator::OnLateUpdate() {
    if (!m_targets.empty()) Position();
}

void VOSKDarkenator::Position() {
    const RectTransform& space = RectTransform::Of(Object());
    const float p = m_borderPadding;
    for (size_t i = 0; i < m_targets.size(); ++i) {
        // A target that is gone or hidden keeps its hole where it last stood.
        const TutorialTarget* target = m_targets[i].Get();
        if (!target || !target->IsActiveAndEnabled()) continue;
        // A loop and not a single test: when earlier targets were skipped, several images may be
        // missing. If the first valid target is number 2 and only the template exists, two clones
        // are made here.
        while (m_images.size() <= i) {
            m_images.push_back(m_image->Object().Clone(m_image->Object().Parent())->GetComponent<ImageGraphic>());
        }
        // The fill closes the holes drawn before it.
        m_fill->SetAsLastSibling();
        ImageGraphic& image = *m_images[i];
        image.Object().SetActive(true);
        image.SetSprite(GetSprite(target->Shape()));
        const Rect rect = TargetRectIn(target, space);
        Place(image.Object(), {rect.x - p, rect.y - p, rect.width + 2 * p, rect.height + 2 * p});
    }
    // Images left from a longer list are hidden and kept for the next one.
    for (size_t i = m_targets.size(); i < m_images.size(); ++i) {
        if (m_images[i]) m_images[i]->Object().SetActive(false);
    }
}

void VOSKTutorialArrow::Describe(Type<VOSKTutorialArrow>& type) {
    type.Base<VOSKTutorialView>()
        .Required("upArrow", &VOSKTutorialArrow::m_upArrow)
        .Required("downArrow", &VOSKTutorialArrow::m_downArrow)
        .Required("leftArrow", &VOSKTutorialArrow::m_leftArrow)
        .Required("rightArrow", &VOSKTutorialArrow::m_rightArrow)
        .Optional("keepOffLabels", &VOSKTutorialArrow::m_keepOffLabels);
}

// m_named keeps the side asked for, while m_side is the one the arrow stands on now. Setting
// m_nextLook to 0 lets the first Position check the labels at once. PointArrows must come before
// SetTarget, whose Position may already move the arrow to another side; run afterwards, it would
// undo that.
void VOSKTutorialArrow::Show(HighlightOrientation direction, const std::string& targetTag, int targetIndex) {
    m_named = m_side = direction;
    m_nextLook = 0;
    PointArrows(direction, *m_upArrow, *m_downArrow, *m_leftArrow, *m_rightArrow);
    SetTarget(targetTag, targetIndex);
}

void VOSKTutorialArrow::OnTargetChanged() {
    if (!m_currentTarget) Log::Info(LogID::UI, "NUF - Was unable to find tag: {0}", m_currentTargetTag);
}

void VOSKTutorialArrow::Position() {
    // The view is placed first, because the label check measures the arrows where they stand
    // around it.
    CoverTarget(Object(), m_currentTarget.Get());
    if (m_keepOffLabels && m_currentTarget && m_currentTarget->IsActiveAndEnabled()) StandClearOfLabels();
}

SceneObject& VOSKTutorialArrow::ArrowOn(HighlightOrientation side) const {
    switch (side) {
        case HighlightOrientation::Above: return *m_downArrow;
        case HighlightOrientation::Below: return *m_upArrow;
        case HighlightOrientation::Left: return *m_leftArrow;
        case HighlightOrientation::Right: return *m_rightArrow;
    }
    // Reached only by a value outside the enum; it gives the same arrow as Above.
    return *m_downArrow;
}

// Tries the sides in order and takes the first whose arrow lies wholly inside the window and
// overlaps no label. If none passes, the arrow goes to the side asked for. Each check starts from
// m_named and not from m_side, so the arrow returns to its first choice once that is free.
void VOSKTutorialArrow::StandClearOfLabels() {
    // Going through the texts of all scenes is costly, so it happens at most four times a second.
    // Unscaled time keeps the checks going while game time stands still.
    if (Clock::UnscaledTime() < m_nextLook) return;
    m_nextLook = Clock::UnscaledTime() + 0.25f;
    const Canvas* overlay = Canvas::RootOf(Object());
    if (!overlay) return;
    const std::vector<Rect> labels = LabelsBeneath(*overlay);
    const Rect window = Rect::FromMinMax({}, Rendering::ScreenSize().ToVec2());
    using enum HighlightOrientation;
    const bool upright = m_named == Above || m_named == Below;
    const HighlightOrientation opposite =
        upright ? (m_named == Above ? Below : Above) : (m_named == Left ? Right : Left);
    // The opposite side comes second and the two crosswise sides last: Left gives Left, Right,
    // Above, Below, and Above gives Above, Below, Right, Left.
    const std::array sides =
        upright ? std::array{m_named, opposite, Right, Left} : std::array{m_named, opposite, Above, Below};
    HighlightOrientation chosen = m_named;
    for (const HighlightOrientation side : sides) {
        const Rect arrow = RectTransform::Of(ArrowOn(side)).ScreenRect();
        // The part shared with the window equals the arrow itself only when nothing of the arrow
        // sticks out.
        const bool inside = arrow.Intersection(window) == arrow;
        if (inside && std::ranges::none_of(labels, [&](const Rect& label) { return label.Overlaps(arrow); })) {
            chosen = side;
            break;
        }
    }
    if (chosen == m_side && ArrowOn(chosen).IsActiveSelf()) return;
    m_side = chosen;
    PointArrows(chosen, *m_upArrow, *m_downArrow, *m_leftArrow, *m_rightArrow);
}

void VOSKTutorialArrowController::VOSKArrowTypeTemplate::Describe(Type<VOSKArrowTypeTemplate>& type) {
    type.Required("arrowType", &VOSKArrowTypeTemplate::ArrowType)
        .Required("highlightTemplate", &VOSKArrowTypeTemplate::HighlightTemplate);
}

void VOSKTutorialArrowController::Describe(Type<VOSKTutorialArrowController>& type) {
    type.Required("arrowTypeTemplates", &VOSKTutorialArrowController::m_arrowTypeTemplates);
}

// Each arrow type has a pool of its own, which starts with its hidden template. The loop goes by
// reference so that the lists are filled in the stored entries and not in copies.
void VOSKTutorialArrowController::OnCreate() {
    for (auto& kind : m_arrowTypeTemplates) {
        kind.HighlightTemplate->Object().SetActive(false);
        kind.Instances = {kind.HighlightTemplate};
    }
}

// The first entry of the type is used, so a second entry with the same type has no effect.
Handle<VOSKTutorialArrow> VOSKTutorialArrowController::GetHighlight(VOSKArrowTypes arrowType) {
    for (auto& kind : m_arrowTypeTemplates) {
        if (kind.ArrowType == arrowType) return FreeArrow(kind.HighlightTemplate, kind.Instances);
    }
    Log::Error(LogID::UI, "Requested template for {0} not found", EnumName(arrowType));
    return nullptr;
}

void VOSKTutorialArrowController::Show(HighlightOrientation direction, VOSKArrowTypes pointerType,
                                       const std::string& targetTag, int targetIndex) {
    const auto arrow = GetHighlight(pointerType);
    // GetHighlight has already logged the missing type.
    if (!arrow) return;
    arrow->Object().SetActive(true);
    arrow->Show(direction, targetTag, targetIndex);
}

void VOSKTutorialArrowController::Hide() {
    for (auto& kind : m_arrowTypeTemplates) {
        for (const auto& arrow : kind.Instances) {
            if (arrow) arrow->Object().SetActive(false);
        }
    }
}

int VOSKTutorialArrowController::ShownCount() const {
    int count = 0;
    for (const auto& kind : m_arrowTypeTemplates) {
        for (const auto& arrow : kind.Instances) count += arrow && arrow->Object().IsActiveSelf();
    }
    return count;
}

void VOSKNUFHitArea::Describe(Type<VOSKNUFHitArea>& type) {
    type.Required("rect", &VOSKNUFHitArea::m_rect)
        .Required("hitAreaDarkenator", &VOSKNUFHitArea::m_hitAreaDarkenator)
        .Required("top", &VOSKNUFHitArea::m_top)
        .Required("bottom", &VOSKNUFHitArea::m_bottom)
        .Required("left", &VOSKNUFHitArea::m_left)
        .Required("right", &VOSKNUFHitArea::m_right);
}

// A null target is logged and changes nothing, so an earlier lock stays in force. A negative
// `askedAt` stands for the moment of this call. Clearing m_reported makes the next late update
// with a reachable target log its delay once more.
void VOSKNUFHitArea::Show(const Handle<TutorialTarget>& target, const std::string& targetTag, int targetIndex,
                          double askedAt) {
    if (!target) {
        Log::Error(LogID::NUF, "Target is null, unable to find target with tag {0}", targetTag);
        return;
    }
    Object().SetActive(true);
    m_requestedAt = askedAt < 0 ? Clock::RealSeconds() : askedAt;
    m_reported = false;
    m_target = target;
    m_targetTag = targetTag;
    m_targetIndex = targetIndex;
    Position();
}

void VOSKNUFHitArea::Hide() {
    Object().SetActive(false);
    m_hitAreaDarkenator->Hide();
}

bool VOSKNUFHitArea::IsShown() const {
    return Object().IsActiveSelf();
}

namespace {

/// Whether the player can reach the target now: it shows, on the screen in front, on an open popup, or on a view that
/// always stands beside the others, such as the HUD.
bool Reachable(const TutorialTarget& target) {
    // Being active is needed in each case, and it is enough when there is no flow manager to ask
    // about screens.
    if (!target.Object().IsActiveInHierarchy()) return false;
    const auto flow = FlowManager::Instance();
    if (!flow) return true;
    const auto view = target.Object().GetComponentInParent<UIView>();
    const auto* definition = view ? view->ViewDefinition() : nullptr;
    // A target under no view, or under a view without a definition, belongs to no screen that
    // could be left behind, so it counts as reachable.
    if (!definition || definition->AlwaysEnabled) return true;
    // A popup counts wherever it stands in the stack, not only on top.
    if (const auto popup = view.As<UIPopup>())
        return std::ranges::find(flow->PopupStack(), popup) != flow->PopupStack().end();
    return view.Get() == flow->CurrentScreen().Get();
}

}  // namespace

void VOSKNUFHitArea::OnLateUpdate() {
    // A target that is gone, hidden or on a screen left behind holds nothing back: the player may find the way to it.
    const bool shown = m_target && Reachable(*m_target);
    // Only the panels are switched. Switching off this object instead would stop the late updates
    // that bring them back when the target can be reached again.
    for (const auto& panel : {m_top, m_bottom, m_left, m_right}) {
        if (panel && panel->IsActiveSelf() != shown) panel->SetActive(shown);
    }
    if (!shown) return;
    Position();
    if (!m_reported) {
        // How long the player saw the target without its focus: from the later of the target's showing and the
        // focus being asked for, to this frame, the first that draws the panels round it.
        m_reported = true;
        // A target enabled at 10.0 with its focus asked for at 10.2 and drawn at 10.25 counts from
        // 10.2 and gives 50 ms.
        const double since = std::max(m_target->EnabledAt(), m_requestedAt);
        const auto ms = static_cast<int>(std::lround((Clock::RealSeconds() - since) * 1000.0));
        Log::Info(LogID::NUF, "Focus on {0} shown {1} ms after its target", m_targetTag, ms);
    }
}

// Bottom and top run the full width while left and right are only as tall as the target, so the
// four panels leave just the target open. In a parent of 1000 by 600 with a target at 300, 200 of
// 100 by 50, the bottom is 200 high, the top starts at 250 and is 350 high, the left is 300 wide,
// and the right starts at 400 and is 600 wide. The maximum with 0 keeps a panel from a negative
// size when the target reaches past an edge.
void VOSKNUFHitArea::Position() {
    const RectTransform& parent = RectTransform::Of(Object());
    const Rect r = TargetRectIn(m_target.Get(), parent);
    const Vec2 size = parent.Size();
    Place(*m_rect, r);
    Place(*m_bottom, {0, 0, size.x, std::max(0.0f, r.y)});
    Place(*m_top, {0, r.y + r.height, size.x, std::max(0.0f, size.y - r.y - r.height)});
    Place(*m_left, {0, r.y, std::max(0.0f, r.x), r.height});
    Place(*m_right, {r.x + r.width, r.y, std::max(0.0f, size.x - r.x - r.width), r.height});
}

// The target shakes only when a pulse really starts, so quick taps during a pulse or its cooldown
// move nothing. The hole is aimed again on each tap, before the layer becomes visible.
void VOSKNUFHitArea::ShowDarkenator() {
    m_hitAreaDarkenator->SetTarget(m_targetTag, m_targetIndex);
    if (m_hitAreaDarkenator->Pulse()) {
        if (const auto controller = VOSKTutorialViewController::Get()) controller->Shake(m_target);
    }
}

void VOSKNUFHitAreaPanel::Describe(Type<VOSKNUFHitAreaPanel>& type) {
    type.Required("hitArea", &VOSKNUFHitAreaPanel::m_hitArea);
}

void VOSKNUFHitAreaPanel::OnPointerClick(PointerEvent& /*event*/) {
    m_hitArea->ShowDarkenator();
}

namespace {

/// Calls the handlers of that kind on the object itself, as a touch on it would.
template <class Handler>
void Forward(const Handle<SceneObject>& target, void (Handler::*method)(PointerEvent&), PointerEvent& event) {
    if (!target) return;
    // Walks over a copy of the list, because a handler may add or remove components on the object
    // while it runs.
    for (const auto& component : std::vector(target->Components())) {
        auto* handler = component->IsActiveAndEnabled() ? dynamic_cast<Handler*>(component.get()) : nullptr;
        if (handler) (handler->*method)(event);
    }
}

}  // namespace

void VOSKNUFHitAreaEventForwarder::Describe(Type<VOSKNUFHitAreaEventForwarder>& type) {
    type.Optional("target", &VOSKNUFHitAreaEventForwarder::Target);
}

void VOSKNUFHitAreaEventForwarder::OnPointerDown(PointerEvent& event) {
    Forward(Target, &IPressHandler::OnPointerDown, event);
}

void VOSKNUFHitAreaEventForwarder::OnPointerUp(PointerEvent& event) {
    Forward(Target, &IPressHandler::OnPointerUp, event);
}

void VOSKNUFHitAreaEventForwarder::OnPointerClick(PointerEvent& event) {
    Forward(Target, &IClickHandler::OnPointerClick, event);
}

// The period must be above 0, since both motions divide by it.
void ATutorialArrowMotion::Describe(Type<ATutorialArrowMotion>& type) {
    type.Optional("direction", &ATutorialArrowMotion::m_direction)
        .Optional("distance", &ATutorialArrowMotion::m_distance)
        .Optional("period", &ATutorialArrowMotion::m_period);
}

// Starting from time 0 makes an arrow that is shown again begin its motion afresh, and moving at
// once avoids a frame in the old place.
void ATutorialArrowMotion::OnEnable() {
    m_time = 0;
    Move(0);
}

// Unscaled time keeps the arrow moving while game time is stopped.
void ATutorialArrowMotion::OnUpdate() {
    m_time += Clock::UnscaledDeltaTime();
    Move(m_time);
}

void TutorialArrowBob::Describe(Type<TutorialArrowBob>& type) {
    type.Base<ATutorialArrowMotion>();
}

void TutorialArrowBob::Move(float time) {
    // Towards the target, and back: the arrow points with a little push.
    const float push = m_distance * (0.5f - 0.5f * std::cos(time * 2 * 3.14159265f / m_period));
    // The push follows a cosine: with a distance of 20 and a period of 1 second it is 0 at the
    // start, 10 after a quarter, 20 at half and 0 again at the end.
    RectTransform::Of(Object()).SetAnchoredPosition(-m_direction * push);
}

void TutorialSwipeStroke::Describe(Type<TutorialSwipeStroke>& type) {
    // Move uses the CanvasGroup without a null check, so this need has to stay declared.
    type.Base<ATutorialArrowMotion>().Needs<CanvasGroup>();
}

void TutorialSwipeStroke::Move(float time) {
    // Three quarters of the period on the way, the rest resting unseen at the start.
    const float t = std::fmod(time, m_period) / m_period;
    const float way = std::min(1.0f, t / 0.75f);
    // Fast at first and slower towards the end: halfway through the time, 0.75 of the path is
    // done. The path is centred on the anchor, so with a distance of 100 the stroke runs from -50
    // to 50 and stands at 25 then.
    const float eased = 1 - (1 - way) * (1 - way);
    RectTransform::Of(Object()).SetAnchoredPosition(m_direction * m_distance * (eased - 0.5f));
    // Fades in over the first tenth of the way and out over its last 0.15: the alpha is 0.5 at
    // 0.05 and again at 0.925. The jump back to the start happens while the alpha is 0.
    const float alpha = t >= 0.75f ? 0.0f : std::min({1.0f, way / 0.1f, (1 - way) / 0.15f});
    GetComponent<CanvasGroup>()->SetAlpha(alpha);
}

void VOSKTutorialViewController::Describe(Type<VOSKTutorialViewController>& type) {
    type.Base<UIScreen>()
        .Required("arrows", &VOSKTutorialViewController::m_arrows)
        .Required("darkenator", &VOSKTutorialViewController::m_darkenator)
        .Required("voskDarkenator", &VOSKTutorialViewController::m_voskDarkenator)
        .Required("nufHitArea", &VOSKTutorialViewController::m_nufHitArea)
        .Optional("shakeDuration", &VOSKTutorialViewController::m_shakeDuration)
        .Optional("shakeStrength", &VOSKTutorialViewController::m_shakeStrength);
}

Handle<VOSKTutorialViewController> VOSKTutorialViewController::Get() {
    return *s_instance;
}

// The overlay created last is the one that Get returns.
void VOSKTutorialViewController::OnCreate() {
    UIScreen::OnCreate();
    *s_instance = this;
    HideAll();
}

void VOSKTutorialViewController::OnDestroy() {
    UIScreen::OnDestroy();
    // Clears the handle only if it still points here: when a new overlay is created before the old
    // one is destroyed, the new one stays registered.
    if (s_instance->Get() == this) *s_instance = nullptr;
}

void VOSKTutorialViewController::HideAll() {
    if (m_arrows) m_arrows->Hide();
    if (m_darkenator) m_darkenator->Hide();
    if (m_voskDarkenator) m_voskDarkenator->Hide();
    if (m_nufHitArea) m_nufHitArea->Hide();
}

// This only aims the darkenator: SetTarget places the hole and leaves the alpha alone, so nothing
// darkens until something pulses it or shows it solid.
void VOSKTutorialViewController::SetDarkenateTarget(const Handle<TutorialTarget>& target, const std::string& targetTag,
                                                    int targetIndex) {
    m_darkenateOnInput = true;
    m_darkenator->SetTarget(targetTag, targetIndex);
    m_target = target;
}

void VOSKTutorialViewController::DismissDarkenateTarget() {
    m_darkenator->Hide();
    m_darkenateOnInput = false;
}

void VOSKTutorialViewController::Shake(const Handle<TutorialTarget>& target) {
    if (!target) return;
    // One shake at a time: a new one starts from where the last one began.
    m_shake.Kill(true);
    const Handle<SceneObject> object = &target->Object();
    // Read only after the last shake has been ended at its final position. Taken in the middle of
    // a shake, the origin would hold a stray offset, and the target would drift a little with each
    // new one.
    const Vec3 origin = object->LocalPosition();
    const float strength = m_shakeStrength;
    constexpr int Vibrato = 10;
    constexpr float Randomness = 90;
    // The callback's captures are constant, so the state that changes between its calls sits
    // behind shared pointers. Starting at -1 makes the first call, which is step 0, pick an
    // offset.
    const auto step = std::make_shared<int>(-1);
    const auto offset = std::make_shared<Vec3>(0);
    m_shake = Tween::Run(this, m_shakeDuration, [object, origin, strength, step, offset](float t) {
                  if (!object) return;
                  // The shake is cut into ten steps, and a new offset is drawn only when the step
                  // changes: a t of 0.37 is step 3, whatever the frame rate.
                  const int now = static_cast<int>(t * Vibrato);
                  if (now != *step) {
                      *step = now;
                      // The angle lies within 90 degrees of the right on even steps and is turned
                      // by half a circle on odd ones, so the jolts alternate between right and
                      // left. They shrink as time runs out: a strength of 10 gives 5 at a t of
                      // 0.5.
                      const float angle = Random::Shared().Range(-Randomness, Randomness) * 3.14159265f / 180 +
                                          (now % 2 ? 3.14159265f : 0.0f);
                      *offset = Vec3(std::cos(angle), std::sin(angle), 0) * strength * (1 - t);
                  }
                  // The end sets the stored origin itself, so no part of the last offset remains.
                  object->SetLocalPosition(t >= 1 ? origin : origin + *offset);
              }).SetEase(Ease::Linear);
}

// The lookup is quiet about a miss, and the other overload ignores the null it then gets.
void VOSKTutorialViewController::Shake(const std::string& targetTag, int targetIndex) {
    if (targetTag.empty()) return;
    Shake(TutorialTarget::GetTarget(targetTag, targetIndex, true));
}

}  // namespace Ombrel::Tutorial
