// Touches that the tutorial's hit area receives, handed on to the object behind it.

#include "engine/scene/SceneObject.h"
#include "game/tutorial/overlay/VOSKTutorialViewController.h"
#include "support/EngineTest.h"

namespace {

using namespace Ombrel::Tutorial;

/// Counts the touches that reach its own object.
class Touched : public Component, public IPressHandler, public IClickHandler {
public:
    // The finger's id is recorded to prove that the event's data arrives too. The trailing spaces
    // keep successive touches apart, so one string shows both their kind and their order.
    void OnPointerDown(PointerEvent& event) override { seen += "down@" + std::to_string(event.fingerId) + " "; }
    void OnPointerUp(PointerEvent&) override { seen += "up "; }
    void OnPointerClick(PointerEvent&) override { seen += "click "; }

    std::string seen;
};

using HitAreaForwarder = EngineTest;

TEST_F(HitAreaForwarder, HandsEachKindOfTouchToItsTargetAloneAndNothingWithoutOne) {
    const auto parent = Build("{name: Parent, children: [{name: Target}]}");
    // The parent listens as well, so an event that climbed from the target to its ancestors would
    // be noticed.
    const auto onParent = parent->AddComponent<Touched>();
    const auto onTarget = parent->FindAll("Target").at(0)->AddComponent<Touched>();
    // The forwarder stands on an unrelated object, so its Target pointer is the only link to the
    // listeners.
    const auto forwarder = Build("{name: Panel}")->AddComponent<VOSKNUFHitAreaEventForwarder>();

    PointerEvent event;
    event.fingerId = 3;
    forwarder->OnPointerDown(event);
    forwarder->OnPointerClick(event);
    EXPECT_EQ(onTarget->seen, "") << "no target: nothing is forwarded";

    forwarder->Target = &onTarget->Object();
    forwarder->OnPointerDown(event);
    forwarder->OnPointerUp(event);
    forwarder->OnPointerClick(event);
    EXPECT_EQ(onTarget->seen, "down@3 up click ") << "the same kind of event, with the same data";
    EXPECT_EQ(onParent->seen, "") << "only the target's own handlers";

    // Only the component is disabled; its object stays active and is still the forwarder's target.
    // The unchanged string shows that the click was dropped.
    onTarget->SetEnabled(false);
    forwarder->OnPointerClick(event);
    EXPECT_EQ(onTarget->seen, "down@3 up click ") << "a disabled handler hears nothing";
}

}  // namespace
