#pragma once

#include <vector>

#include "engine/base/Maths.h"
#include "engine/scene/Component.h"

namespace Ombrel::Tutorial {

/// Marks an element that the guide's bubble leaves clear whenever both show, such as a task's title or a hint that the
/// guide speaks of.
class TutorialKeepClear : public Component {
public:
    static void Describe(Type<TutorialKeepClear>& type);

    /// The marked elements that show now.
    static std::vector<Handle<TutorialKeepClear>> Shown();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// A place that the guide's bubble leaves clear, in window pixels from the bottom left.
struct KeptClear {
    Rect Area;
    /// A staged cat, round the reach of its bones, which is wider than what it draws.
    bool Cat = false;
};

/// What the guide's bubble must leave clear now: the focused target, the arrows and what they point at, the holes of
/// the darkening layer, the cats staged in the studio or in the photo taken, and the marked elements.
std::vector<KeptClear> GuideKeepsClear();
/// Whether the guide's bubble stands narrower than it was made: on the photo edit screen, where the photo fills most of
/// the window and the cats are framed beside the bubble.
bool GuideBubbleNarrow();

}  // namespace Ombrel::Tutorial
