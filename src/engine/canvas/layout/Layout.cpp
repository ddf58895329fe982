/*
 * Collects the objects whose layout may have changed and lays their trees out again. A mark climbs
 * to the topmost controller above it, and from there `Control` walks down, parents before
 * children, first for widths and then for heights. Controllers ask `SizesOf` what an object wants,
 * which merges the answers of its components by priority. Sizes set on the way may add marks,
 * which wait for the next round.
 */
#include "engine/canvas/layout/Layout.h"

#include "engine/assets/Type.h"
#include "engine/base/Statics.h"

void ALayoutController::Describe(Type<ALayoutController>& type) {
    type.Needs<RectTransform>();
}

void ALayoutController::SetDirty() {
    Layout::MarkDirty(Object());
}

namespace Layout {
namespace {

/// A rebuild that changes sizes marks more; a layout that never settles is cut off and goes on in the next frame.
constexpr int MaxRounds = 6;

Resettable<std::vector<Handle<SceneObject>>> s_marked;

bool HasController(const SceneObject& object) {
    return std::ranges::any_of(object.Components(), [](const auto& component) {
        return component->IsActiveAndEnabled() && dynamic_cast<ALayoutController*>(component.get());
    });
}

// Runs the object's own controllers before its children's, because a child's layout works within
// the size its parent has just given it. Groups come second, as they share out the size that the
// first kind sets.
void Control(SceneObject& object, Axis axis, bool everything) {
    bool controlled = false;
    for (const bool groups : {false, true}) {
        for (size_t i = 0; i < object.Components().size(); ++i) {
            auto* controller = dynamic_cast<ALayoutController*>(object.Components()[i].get());
            if (!controller || !controller->IsActiveAndEnabled() || controller->IsGroup() != groups) continue;
            controller->SetLayout(axis);
            controlled = true;
        }
    }
    // Without `everything` the walk ends at an object that controls nothing; a layout further down
    // is then a root of its own.
    if (!controlled && !everything) return;
    for (int i = 0; i < object.ChildCount(); ++i) {
        if (object.Child(i).IsActiveSelf()) Control(object.Child(i), axis, everything);
    }
}

}  // namespace

LayoutSizes SizesOf(const SceneObject& object, Axis axis) {
    struct Choice {
        float value = 0;
        int priority = std::numeric_limits<int>::min();

        void Offer(float offered, int offeredPriority) {
            // Negative means unset. Equal priorities keep the larger value and a higher one
            // replaces it: 50 and 80 at priority 0, then 30 at 2, give 30.
            if (offered < 0 || offeredPriority < priority) return;
            value = offeredPriority > priority ? offered : std::max(value, offered);
            priority = offeredPriority;
        }
    } min, preferred, flexible;

    const auto* rect = object.Peek<RectTransform>();
    const float wanted = rect ? rect->WantedSize()[axis] : 0;
    // A size given on the rectangle counts as priority 1: it outranks elements at the default 0
    // but yields to a `LayoutElement` at 2.
    if (wanted > 0) {
        min.Offer(wanted, 1);
        preferred.Offer(wanted, 1);
        flexible.Offer(0, 1);
    }
    for (const auto& component : object.Components()) {
        auto* element = component->IsActiveAndEnabled() ? dynamic_cast<ILayoutElement*>(component.get()) : nullptr;
        // These offers would lose to the wanted size anyway, so the measuring is spared.
        if (!element || (wanted > 0 && element->LayoutPriority() < 1)) continue;
        const LayoutSizes sizes = element->Measure(axis);
        min.Offer(sizes.min, element->LayoutPriority());
        preferred.Offer(sizes.preferred, element->LayoutPriority());
        flexible.Offer(sizes.flexible, element->LayoutPriority());
    }
    return {min.value, std::max(min.value, preferred.value), flexible.value};
}

void MarkDirty(SceneObject& object) {
    if (!object.IsActiveInHierarchy()) return;
    // Compares with the last mark only, which catches runs of the same object; other repeats merge
    // when their roots are found.
    if (s_marked->empty() || s_marked->back().Get() != &object) s_marked->emplace_back(&object);
}

// Reaches layouts below objects without a controller too, and leaves the list of marks as it is.
void RebuildNow(SceneObject& object) {
    for (const Axis axis : {Horizontal, Vertical}) Control(object, axis, true);
}

void RebuildMarked() {
    for (int round = 0; round < MaxRounds && !s_marked->empty(); ++round) {
        std::vector<Handle<SceneObject>> roots;
        // The list is emptied first, so that marks made during this round are kept for the next.
        for (const auto& marked : std::exchange(*s_marked, {})) {
            SceneObject* root = marked.Get();
            if (!root || !root->IsActiveInHierarchy()) continue;
            while (root->Parent() && HasController(*root->Parent())) root = root->Parent();
            if (HasController(*root) && std::ranges::find(roots, root, &Handle<SceneObject>::Get) == roots.end())
                roots.emplace_back(root);
        }
        for (const auto& root : roots) {
            // Heights can depend on widths, as in rows that wrap, so the whole tree gets its
            // widths first. The handle is tested before each pass, as the one before may have run
            // arbitrary controllers.
            for (const Axis axis : {Horizontal, Vertical}) {
                if (root) Control(*root, axis, false);
            }
        }
    }
}

}  // namespace Layout
