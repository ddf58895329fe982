/*
 * Answers questions about the running scene as a player would meet it: which views are open, which
 * texts can be seen, where a target can be touched, and what looks wrong. Two tests carry most of
 * the work: VisiblePart clips an object to the screen and its masks, and WouldReceive asks the
 * event system who would take a touch at the middle of that part. Targets are written as a quoted
 * text, an object path or, in PointOf alone, a pair of coordinates. Nothing read from the scene is
 * kept between calls, so an answer holds only until the scene next changes.
 */
#include "driver/Screen.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <regex>

#include <fmt/format.h>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Masks.h"
#include "engine/canvas/controls/ScrollView.h"
#include "engine/canvas/controls/Selectable.h"
#include "engine/canvas/events/EventSystem.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/render/Rendering.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/Scenes.h"
#include "lib/text/SmartText.h"
#include "lib/ui/flow/FlowManager.h"

namespace Drive::Screen {
namespace {

constexpr float FaintestVisible = 0.05f;

Rect WholeScreen() {
    return Rect::FromMinMax({}, Rendering::ScreenSize().ToVec2());
}

// Says nothing of position: a component scrolled out of its mask or lying off the screen still
// passes, and callers that care also look at VisiblePart.
bool IsShown(const Component& component) {
    const Canvas* canvas = Canvas::RootOf(component.Object());
    return component.IsActiveAndEnabled() && canvas && canvas->IsOnScreen() &&
           CanvasGroup::EffectOn(&component.Object()).alpha > FaintestVisible;
}

// The object needs a RectTransform, so callers that may hold a plain scene object check for one
// first. The result is empty when the object lies wholly outside the screen or a mask.
Rect VisiblePart(SceneObject& object) {
    Rect rect = RectTransform::Of(object).ScreenRect().Intersection(WholeScreen());
    // A canvas of its own sorting, such as a tooltip's, is drawn apart from the masks above it.
    for (const SceneObject* above = &object; above; above = above->Parent()) {
        if (const auto* mask = above->Peek<RectMask>(); mask && mask->IsEnabled())
            rect = rect.Intersection(RectTransform::Of(*mask).ScreenRect());
        // Checked after the mask on the same object, so a mask that sits beside such a canvas
        // still clips, while those further up do not.
        if (const auto* canvas = above->Peek<Canvas>(); canvas && canvas->IsEnabled() && canvas->OverridesSorting())
            break;
    }
    return rect;
}

std::vector<Handle<TextGraphic>> VisibleTexts() {
    auto texts = Scenes::FindComponents<TextGraphic>();
    std::erase_if(texts, [](const auto& text) {
        return !IsShown(*text) || text->Alpha() < FaintestVisible || text->Text().empty() ||
               VisiblePart(text->Object()).IsEmpty();
    });
    return texts;
}

bool InputIsOn() {
    return EventSystem::Current() && EventSystem::Current()->IsActiveAndEnabled();
}

// True if a touch at the object's centre would reach the object itself, something inside it, or a
// control it is part of. The centre is (-1, -1) for a scene object when there is no main camera,
// which the screen test rejects.
bool WouldReceive(SceneObject& object) {
    const Vec2 point = CentreOf(object);
    if (!InputIsOn() || !WholeScreen().Contains(point)) return false;
    // An object of the scene rather than of the interface has no rectangle to hit, so it counts as
    // reachable when no interface lies over its point.
    if (!object.Peek<RectTransform>()) return !EventSystem::IsOverInterface(point);
    // A list parks the cells that it does not need outside its mask, where the list itself would take the touch.
    if (VisiblePart(object).IsEmpty()) return false;

    const auto hit = EventSystem::ObjectAt(point);
    auto handler = EventSystem::HandlerOf<IPressHandler>(hit);
    if (!handler) handler = EventSystem::HandlerOf<IClickHandler>(hit);
    if (!handler) handler = EventSystem::HandlerOf<IDragHandler>(hit);
    // The first half accepts a button whose label is what was hit; the second accepts a label
    // named as the target when the button around it handles the touch. A handler elsewhere, such
    // as a popup lying on top, fails both.
    if (!handler || !(hit->IsWithin(object) || object.IsWithin(*handler))) return false;
    const auto control = handler->GetComponent<Selectable>();
    // A handler without a Selectable has no state that could disable it, so it passes.
    return !control || control->IsInteractable();
}

int SortOrderOf(const UIView& view) {
    const Canvas* canvas = Canvas::RootOf(view.Object());
    // A view without a canvas sorts below all others, so it cannot cover one that has a canvas.
    return canvas ? canvas->SortOrder() : std::numeric_limits<int>::min();
}

/// While it is shown over the top view, it hides that view and takes its touches; once it fades, it lets them through.
Handle<UIScreen> CoveringLoadingScreen() {
    const auto flow = FlowManager::Instance();
    const auto loading = flow ? flow->GetUIScreen("Loading") : nullptr;
    if (!loading || !loading->Object().IsActiveInHierarchy()) return nullptr;
    if (!CanvasGroup::EffectOn(&loading->Object()).blocksRaycasts) return nullptr;
    const auto top = flow->CurrentView();
    // With no current view there is nothing to compare with, and the loading screen counts as
    // covering. An equal sort order does not.
    return !top || SortOrderOf(*loading) > SortOrderOf(*top) ? loading : nullptr;
}

bool LooksLikeAMissingKey(const std::string& text) {
    for (size_t mark = text.find('#'); mark != std::string::npos; mark = text.find('#', mark + 1)) {
        // Without a following space, find gives npos and the huge length is cut at the end of the
        // text. In "#3 of #Title" the first word is "3", which is passed over as a number, and the
        // second is "Title", which is reported.
        const std::string word = text.substr(mark + 1, text.find(' ', mark) - mark - 1);
        if (!word.empty() && std::isalpha(static_cast<unsigned char>(word[0]))) return true;
    }
    return false;
}

/// A placeholder such as "{0}" or "{1:N0}" that no parameter has filled.
bool ShowsAPlaceholder(const std::string& text) {
    static const std::regex placeholder(R"(\{\d+(,-?\d+)?(:[^}]*)?\})");
    return std::regex_search(text, placeholder);
}

// A quoted target must equal the whole visible text, quotes included. The two kinds differ at the
// edges: texts with no visible part are already dropped, but an object found by path is returned
// even when its visible part is empty.
std::vector<Handle<SceneObject>> ShownObjects(const std::string& target) {
    std::vector<Handle<SceneObject>> objects;
    if (target.starts_with('"')) {
        for (const auto& text : VisibleTexts()) {
            if ('"' + text->VisibleText() + '"' == target) objects.emplace_back(&text->Object());
        }
        return objects;
    }
    for (const auto& object : Scenes::FindObjects(target)) {
        const auto* rect = object->Peek<RectTransform>();
        if (rect && object->IsActiveInHierarchy() && IsShown(*rect)) objects.push_back(object);
    }
    return objects;
}

/// How much the object and its parents below its canvas scale what they draw: a text laid out at 40 in a cell scaled
/// by a half reads as 20.
float ScaleBelowCanvas(const SceneObject& object) {
    const Canvas* canvas = Canvas::RootOf(object);
    float scale = 1;
    // Stops short of the root canvas's own object, whose scale is accounted for separately by
    // ScaleFactor in SizesOf. The absolute value keeps a mirrored object from giving a negative
    // size.
    for (const SceneObject* at = &object; at && (!canvas || at != &canvas->Object()); at = at->Parent())
        scale *= std::abs(at->LocalScale().y);
    return scale;
}

/// Something scaled away to nothing is not there to overlap or to be cut.
bool IsNothing(const Rect& rect) {
    return rect.width < 1 || rect.height < 1;
}

/// The guide's pointers that lie over a label of the screens beneath them, with that label.
std::vector<std::pair<std::string, std::string>> ArrowsOverLabels() {
    std::vector<std::pair<std::string, std::string>> covered;
    for (const auto& view : Scenes::FindObjects("Arrows/Pointer")) {
        const Canvas* overlay = Canvas::RootOf(*view);
        if (!view->IsActiveInHierarchy() || !overlay) continue;
        for (const auto& arrow : view->Children()) {
            if (!arrow->IsActiveInHierarchy()) continue;
            const Rect at = VisiblePart(*arrow);
            for (const auto& text : VisibleTexts()) {
                const Canvas* beneath = Canvas::RootOf(text->Object());
                // Leaves out labels on the pointer's own canvas and on those sorted level with it
                // or above.
                if (!beneath || beneath->SortOrder() >= overlay->SortOrder()) continue;
                // Measures the drawn letters rather than the text's box, so an arrow over the
                // empty part of a wide box is not reported.
                const auto drawn = text->MeshScreenRect();
                if (drawn && drawn->Overlaps(at)) covered.emplace_back(arrow->Path(), text->VisibleText());
            }
        }
    }
    return covered;
}

}  // namespace

std::vector<std::string> Views() {
    std::vector<std::string> views;
    const auto flow = FlowManager::Instance();
    if (!flow) return views;
    if (flow->CurrentScreen()) views.push_back(flow->CurrentScreen()->ViewName());
    for (const auto& popup : flow->PopupStack()) views.push_back(popup->ViewName());
    // Goes last, after the screen and the popups, because it lies over them.
    if (const auto loading = CoveringLoadingScreen()) views.push_back(loading->ViewName());
    return views;
}

// Without a FlowManager there is no transition or loading screen to wait for, and the event system
// alone decides.
bool TakesInput() {
    return InputIsOn() && !(FlowManager::Instance() && FlowManager::Instance()->IsTransitioning()) &&
           !CoveringLoadingScreen();
}

std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const auto& text : VisibleTexts()) texts.push_back(text->VisibleText());
    return texts;
}

std::vector<int> LinesOf(const std::string& text) {
    std::vector<int> lines;
    for (const auto& shown : VisibleTexts()) {
        // Other kinds of text do not match the cast and are skipped, so a text can be visible and
        // still yield no lines here.
        auto* smart = dynamic_cast<Ombrel::UI::SmartText*>(shown.Get());
        if (smart && smart->VisibleText().find(text) != std::string::npos) lines.push_back(smart->LineCount());
    }
    return lines;
}

std::vector<std::pair<std::string, float>> SizesOf(const std::string& text) {
    std::vector<std::pair<std::string, float>> sizes;
    for (const auto& shown : VisibleTexts()) {
        auto* smart = dynamic_cast<Ombrel::UI::SmartText*>(shown.Get());
        if (!smart || smart->VisibleText().find(text) == std::string::npos) continue;
        // The font is chosen in whole pixels, so a text may be drawn up to a pixel under its size in units.
        const float pixels = static_cast<float>(smart->DrawnFontPixels() + 1) * ScaleBelowCanvas(smart->Object());
        // Drawn at 59 font pixels in a cell scaled by 0.5, with a scale factor of 2, a text counts
        // as (59 + 1) * 0.5 / 2 = 15 units.
        sizes.emplace_back(smart->VisibleText(), pixels / smart->ScaleFactor());
    }
    return sizes;
}

bool DrawnAtLeast(const std::string& text, int units) {
    const auto sizes = SizesOf(text);
    // The check for emptiness matters: all_of is true of an empty list, so a text that is not
    // shown would otherwise pass.
    return !sizes.empty() && std::ranges::all_of(sizes, [&](const auto& size) { return size.second >= units; });
}

std::vector<Handle<SceneObject>> Tappable() {
    std::vector<Handle<SceneObject>> objects;
    for (const auto& control : Scenes::FindComponents<Selectable>()) {
        if (IsShown(*control) && WouldReceive(control->Object())) objects.emplace_back(&control->Object());
    }
    return objects;
}

Vec2 CentreOf(SceneObject& object) {
    // Takes the middle of the visible part, not of the whole, so a button half scrolled out of its
    // list is touched where it can be seen.
    if (object.Peek<RectTransform>()) return VisiblePart(object).Centre();
    return Camera::Main() ? Vec2(Camera::Main()->WorldToScreenPoint(object.Position())) : Vec2(-1);
}

// Keeps empty and tiny rectangles, which RectsOf leaves out.
std::vector<Rect> ShownRects(const std::string& target) {
    std::vector<Rect> rects;
    for (const auto& object : ShownObjects(target)) {
        rects.push_back(VisiblePart(*object));
    }
    return rects;
}

std::vector<Rect> RectsOf(const std::string& target) {
    std::vector<Rect> rects;
    for (const auto& object : ShownObjects(target)) {
        if (const Rect seen = VisiblePart(*object); !IsNothing(seen)) rects.push_back(seen);
    }
    return rects;
}

std::vector<Rect> CutRectsOf(const std::string& target) {
    std::vector<Rect> cut;
    for (const auto& object : ShownObjects(target)) {
        const Rect whole = RectTransform::Of(*object).ScreenRect(), seen = VisiblePart(*object);
        // A loss of up to 1 on either axis is tolerated as rounding: a height of 40 seen as 39 is
        // whole, seen as 38 is cut. The full rectangle is returned, not the part that remains.
        if (!IsNothing(whole) && glm::any(glm::greaterThan(whole.Size() - seen.Size(), Vec2(1)))) cut.push_back(whole);
    }
    return cut;
}

std::optional<Vec2> PointOf(const std::string& target) {
    // Coordinates such as "540,960" are returned as they stand, without asking whether anything
    // there would take a touch.
    if (Vec2 point; std::sscanf(target.c_str(), "%f,%f", &point.x, &point.y) == 2) return point;

    std::vector<Handle<SceneObject>> candidates;
    if (target.starts_with('"')) {
        for (const auto& text : VisibleTexts()) {
            if ('"' + text->VisibleText() + '"' == target) candidates.emplace_back(&text->Object());
        }
    } else {
        candidates = Scenes::FindObjects(target);
    }
    for (const auto& candidate : candidates) {
        // When several objects match, the first that can be touched wins, so hidden or covered
        // duplicates do no harm.
        if (WouldReceive(*candidate)) return CentreOf(*candidate);
    }
    return std::nullopt;
}

std::vector<std::string> Flaws() {
    std::vector<std::string> flaws;
    for (const auto& text : VisibleTexts()) {
        const auto note = [&](std::string_view flaw) {
            flaws.push_back(fmt::format("{}: \"{}\" {}", text->Object().Path(), text->VisibleText(), flaw));
        };
        if (LooksLikeAMissingKey(text->VisibleText())) note("lacks a translation");
        if (ShowsAPlaceholder(text->VisibleText())) note("shows a placeholder");
        if (text->IsSpilling()) note("spills from its box");
    }
    for (const auto& [arrow, text] : ArrowsOverLabels()) {
        flaws.push_back(fmt::format("the guide's arrow {} covers \"{}\"", arrow, text));
    }
    for (const auto& control : Scenes::FindComponents<Selectable>()) {
        // Controls inside a ScrollView are skipped, since a list normally has some of them partly
        // past its edge.
        if (!IsShown(*control) || !control->IsInteractable() || control->GetComponentInParent<ScrollView>()) continue;
        // Clips to the screen alone, not to masks. A button 200 wide starting at x = -20 shows 180
        // of its width and is reported.
        const Rect rect = RectTransform::Of(*control).ScreenRect(), seen = rect.Intersection(WholeScreen());
        // One that is wholly outside has been slid away on purpose, and one that covers the screen is a backdrop.
        const bool cut =
            !seen.IsEmpty() && seen != WholeScreen() && glm::any(glm::greaterThan(rect.Size() - seen.Size(), Vec2(1)));
        if (cut) flaws.push_back(control->Object().Path() + " is partly off the screen");
    }
    return flaws;
}

}  // namespace Drive::Screen
