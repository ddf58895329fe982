/*
 * Gathers the screen rectangles that the guide's bubble has to avoid. GuideKeepsClear builds the
 * list afresh on each call, from the tutorial overlay, then the staged cats, then the marked
 * elements. Marks enter a shared static list when enabled and leave it when disabled, and Shown
 * filters that list by what is active. Interface elements pass through AddShown, while cats are
 * added directly with their flag set.
 */
#include "game/tutorial/overlay/TutorialKeepClear.h"

#include <algorithm>

#include "engine/assets/Type.h"
#include "engine/canvas/RectTransform.h"
#include "engine/render/scene/Camera.h"
#include "game/app/GameContext.h"
#include "game/photo/edit/PhotoEditFraming.h"
#include "game/photo/edit/PhotoEditScreen.h"
#include "game/photo/scoring/PhotoSubmitScreen.h"
#include "game/photo/studio/PhotoCustomiseCatManager.h"
#include "game/photo/studio/PhotoCustomiseScreen.h"
#include "game/tutorial/overlay/VOSKTutorialViewController.h"

namespace Ombrel::Tutorial {

VELMORA_TYPE(TutorialKeepClear)

namespace {

// Built on first use, so it exists whenever the first mark is enabled. It returns a reference
// because OnEnable and OnDisable change the list itself.
std::vector<Handle<TutorialKeepClear>>& Marked() {
    static std::vector<Handle<TutorialKeepClear>> marked;
    return marked;
}

// Adds nothing for an object that is inactive, has no RectTransform or covers no area. The Cat
// flag keeps its default of false.
void AddShown(std::vector<KeptClear>& rects, const SceneObject& object) {
    if (!object.IsActiveInHierarchy()) return;
    const auto* transform = object.Peek<RectTransform>();
    if (!transform) return;
    const Rect rect = transform->ScreenRect();
    if (!rect.IsEmpty()) rects.push_back({rect});
}

/// The cats staged in the studio, where the main camera shows them, and those of the photo taken, on the edit screen
/// and on the score. While the photo is being framed the edit screen frames its cats beside the bubble by itself.
void AddStagedCats(std::vector<KeptClear>& rects) {
    // The screens are tried in order, score, edit, studio, and the first active one answers alone:
    // each branch returns, even when it found no cats, so those of a screen behind it are not
    // added.
    if (const auto& submit = GameContext::Instance()->PhotoSubmitScreen;
        submit && submit->Object().IsActiveInHierarchy()) {
        for (const Rect& cat : submit->CatsOnScreen()) rects.push_back({cat, true});
        return;
    }
    if (const auto edit = PhotoEditScreen::Instance(); edit && edit->Object().IsActiveInHierarchy()) {
        if (edit->CurrentScreenState() == PhotoEditScreen::ScreenState::Capture) return;
        const Rect photo = edit->PhotoOnScreen();
        for (const auto& cat : edit->StagedCatsInPhoto()) {
            // The box is in fractions of the photo and is scaled to its place on screen. With the
            // photo at x 100 and 800 wide, a box at 0.25 and 0.5 wide starts at 300 and is 400
            // wide.
            rects.push_back({{photo.x + cat.Box.x * photo.width, photo.y + cat.Box.y * photo.height,
                              cat.Box.width * photo.width, cat.Box.height * photo.height},
                             true});
        }
        return;
    }
    const auto& studio = GameContext::Instance()->PhotoCustomiseScreen;
    if (!studio || !studio->Object().IsActiveInHierarchy() || !studio->CatManager()) return;
    const auto camera = Camera::Main();
    if (!camera) return;
    for (const auto& cat : studio->CatManager()->GetCatAgentsEquippedInPhoto()) {
        // Starts as none rather than as an empty rectangle, which would stretch the result to the
        // window's origin.
        std::optional<Rect> seen;
        // The span holds one cat, so each gets its own rectangle instead of one round them all.
        for (const Vec3& point : PhotoEditFraming::Outline(std::span(&cat, 1))) {
            const Vec3 screen = camera->WorldToScreenPoint(point);
            // A point level with the camera or behind it has no usable place on screen.
            if (screen.z <= 0) continue;
            const Rect dot{screen.x, screen.y, 0, 0};
            // Points at (10, 20) and (30, 5) grow the rectangle to run from (10, 5) to (30, 20).
            seen = seen ? Rect::FromMinMax(glm::min(seen->Min(), dot.Min()), glm::max(seen->Max(), dot.Max())) : dot;
        }
        // None if no point lay in front of the camera, and empty if the points span no area.
        if (seen && !seen->IsEmpty()) rects.push_back({*seen, true});
    }
}

}  // namespace

void TutorialKeepClear::Describe(Type<TutorialKeepClear>& /*type*/) {}

std::vector<Handle<TutorialKeepClear>> TutorialKeepClear::Shown() {
    std::vector<Handle<TutorialKeepClear>> shown;
    for (const auto& mark : Marked()) {
        if (mark && mark->Object().IsActiveInHierarchy()) shown.push_back(mark);
    }
    return shown;
}

void TutorialKeepClear::OnEnable() {
    // The search keeps a mark from being listed twice.
    if (std::ranges::find(Marked(), Handle<TutorialKeepClear>(this)) == Marked().end()) Marked().emplace_back(this);
}

void TutorialKeepClear::OnDisable() {
    std::erase(Marked(), Handle<TutorialKeepClear>(this));
}

std::vector<KeptClear> GuideKeepsClear() {
    std::vector<KeptClear> rects;
    if (const auto overlay = VOSKTutorialViewController::Get(); overlay && overlay->Object().IsActiveInHierarchy()) {
        if (const auto& focus = overlay->NUFHitArea(); focus && focus->IsShown() && focus->Opening())
            AddShown(rects, *focus->Opening());
        // Each arrow view lies over its target, with the arrow that points at it beside.
        if (const auto& arrows = overlay->Arrows()) {
            // Goes two levels down and no further: the views, then their direct children. An
            // inactive view is skipped together with its arrows.
            for (const auto& view : arrows->Object().Children()) {
                if (!view->IsActiveInHierarchy()) continue;
                AddShown(rects, *view);
                for (const auto& arrow : view->Children()) AddShown(rects, *arrow);
            }
        }
        if (const auto& darkenator = overlay->VOSKDarkenator(); darkenator && darkenator->IsActiveAndEnabled()) {
            for (const SceneObject* hole : darkenator->ShownHoles()) AddShown(rects, *hole);
        }
    }
    AddStagedCats(rects);
    for (const auto& mark : TutorialKeepClear::Shown()) AddShown(rects, mark->Object());
    return rects;
}

// Holds in every state of the edit screen, Capture included, where no cats are added to the list.
bool GuideBubbleNarrow() {
    const auto edit = PhotoEditScreen::Instance();
    return edit && edit->Object().IsActiveInHierarchy();
}

}  // namespace Ombrel::Tutorial
