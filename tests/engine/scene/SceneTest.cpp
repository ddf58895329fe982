/*
 * Tests the life of components, objects and scenes by building them, stepping frames by hand and
 * comparing what ran with what should have run. Witness components append their hook calls to one
 * shared string, which Trace reads and empties, so an expectation covers only the calls since the
 * last Trace. Meddler instead runs a function of the test's choice inside a hook, to change the
 * tree in the middle of another change. The routines that load scenes count their steps in a
 * shared integer, which shows how far they came in each frame.
 */
#include "engine/assets/Type.h"
#include "engine/async/Routine.h"
#include "engine/async/Waits.h"
#include "engine/base/Clock.h"
#include "engine/scene/Binding.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scenes.h"
#include "support/EngineTest.h"

namespace {

std::string s_trace;

class Witness : public Component {
public:
    static void Describe(Type<Witness>& type) {
        // Scene text sets these fields by the names given here, so `other` is written as "friend".
        // Note is listed so that a binding such as 'Tail:Witness.Note(poked)' can call it.
        type.Optional("order", &Witness::order)
            .Optional("friend", &Witness::other)
            .Optional("onPoke", &Witness::onPoke)
            .Method("Note", &Witness::Note);
    }

    int ExecutionOrder() const override { return order; }
    void Note(const std::string& what) { s_trace += Object().Name() + ":" + what + " "; }

    int order = 0;
    Handle<Witness> other;
    Binding onPoke;

private:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnFirstFrame() override { Note("first"); }
    void OnUpdate() override {
        // A negative order thus does two things: it sorts the component ahead of the default 0 and
        // makes its update fail before the note.
        if (order < 0) throw std::runtime_error("hairball");
        Note("update");
    }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnPause(bool) override { Note("pause"); }
};
VELMORA_TYPE(Witness)

class SceneTree : public EngineTest {
protected:
    SceneTree() { s_trace.clear(); }
    static std::string Trace() { return std::exchange(s_trace, ""); }
};

TEST_F(SceneTree, HooksRunInExecutionOrderAndSurviveAnException) {
    const auto root =
        Build("{name: A, components: [Witness], children: [{name: B, components: [Witness: {order: -1}]}]}");
    EXPECT_EQ(Trace(), "B:create B:enable A:create A:enable ");

    RunFrames();
    // B's update throws before it is noted, and A's still runs in the same frame.
    EXPECT_EQ(Trace(), "B:first A:first A:update ");
    EXPECT_EQ(Logged("hairball (in Witness on A/B)"), 1);

    Frame::SetPaused(true);
    EXPECT_EQ(Trace(), "B:pause A:pause ");

    root->DestroyImmediate();
    // The whole subtree is disabled before the first OnDestroy runs.
    EXPECT_EQ(Trace(), "B:disable A:disable B:destroy A:destroy ");
    EXPECT_THROW(root->Name(), std::logic_error);
}

// Among many objects, each of its own, a class that is listed twice on one object gives two components.
TEST_F(SceneTree, AClassListedTwiceOnAnObjectGivesItTwoComponentsEachWithItsFields) {
    std::string children;
    for (int child = 0; child < 200; ++child)
        children += fmt::format("{{name: C{0}, components: [Witness: {{order: {0}}}]}},", child);
    const auto root = Build(fmt::format(
        "{{name: Twins, components: [Witness: {{order: 1}}, Witness: {{order: 2}}], children: [{}]}}", children));
    const auto orders = [](const SceneObject& object) {
        std::vector<int> found;
        for (const auto& witness : object.GetComponents<Witness>()) found.push_back(witness->order);
        return found;
    };
    EXPECT_EQ(orders(*root), (std::vector<int>{1, 2}));
    ASSERT_EQ(root->Children().size(), 200);
    EXPECT_EQ(orders(*root->Find("C0")), std::vector<int>{0});
    EXPECT_EQ(orders(*root->Find("C199")), std::vector<int>{199});
}

TEST_F(SceneTree, AnInactiveObjectIsCreatedWhenItIsFirstActivated) {
    const auto root = Build("{name: A, active: false, components: [Witness]}");
    RunFrames();
    EXPECT_EQ(Trace(), "");

    root->SetActive(true);
    root->SetActive(false);
    RunFrames();
    root->SetActive(true);
    RunFrames();
    // The first activation ended before a frame ran, so OnFirstFrame is still owed after the
    // second, while OnCreate is not repeated.
    EXPECT_EQ(Trace(), "A:create A:enable A:disable A:enable A:first A:update ");
}

TEST_F(SceneTree, AClonesInnerReferencesPointIntoTheCloneAndOuterOnesStay) {
    const auto root = Build(R"(
        name: Room
        components: [Witness]
        children:
          - name: Cat
            components: [Witness: {friend: Tail, onPoke: 'Tail:Witness.Note(poked)'}]
            children: [{name: Tail, components: [Witness: {friend: Room}]}])");
    const auto clone = Instantiate(root->Find("Cat")->GetComponent<Witness>());
    // The new name tells the clone's Tail from the original, and shows that the references follow
    // the object and not the name in the text.
    clone->Object().Find("Tail")->SetName("NewTail");
    Trace();

    clone->onPoke.Invoke();

    EXPECT_EQ(Trace(), "NewTail:poked ");
    EXPECT_EQ(clone->other->Object().Name(), "NewTail");
    EXPECT_EQ(clone->other->other, root->GetComponent<Witness>());
}

TEST_F(SceneTree, AComponentWithOnlyALateUpdateKeepsItThroughADisable) {
    struct LateOnly : Component {
        void OnLateUpdate() override { ++calls; }
        int calls = 0;
    };
    struct Idle : Component {};
    const auto object = SceneObject::Create("A");
    object->AddComponent<Idle>();
    const auto late = object->AddComponent<LateOnly>();
    RunFrames(3);
    late->SetEnabled(false);
    RunFrames();
    late->SetEnabled(true);
    RunFrames(2);
    // Three frames before the disable, none during it and two after make 5.
    EXPECT_EQ(late->calls, 5);
}

TEST_F(SceneTree, ReparentingCanKeepTheWorldPose) {
    const auto parent =
        Build("{position: [1, 2, 3], rotation: [0, 90, 0], scale: 2, children: [{name: Child, position: [0, 0, 1]}]}");
    const auto child = parent->Find("Child");
    // The child's z of 1 is doubled by the scale and turned onto x by the rotation: (1, 2, 3) +
    // (2, 0, 0) = (3, 2, 3).
    EXPECT_LT(glm::distance(child->Position(), Vec3(3, 2, 3)), 1e-5f);

    // This takes the child out of its parent, so its local pose afterwards has to equal the former
    // world pose, the scale of 2 included.
    child->KeepAcrossScenes();
    const auto unloading = Scenes::UnloadAsync(&parent->GetScene());
    EXPECT_TRUE(parent);
    RunFrames();

    EXPECT_TRUE(unloading->IsComplete());
    EXPECT_FALSE(parent);
    EXPECT_LT(glm::distance(child->LocalPosition(), Vec3(3, 2, 3)), 1e-5f);
    EXPECT_EQ(child->LocalScale(), Vec3(2));
}

TEST_F(SceneTree, LoadingAnUnknownSceneCompletesWithNone) {
    const auto loading = Scenes::LoadAsync("Nowhere");
    RunFrames();
    EXPECT_TRUE(loading->IsComplete());
    EXPECT_FALSE(loading->GetScene());
    EXPECT_EQ(Logged("scenes/Nowhere"), 1);
}

/// Loads the scenes one after another, as a phase loads its views, and leaves the frame's time spent after the first
/// when asked to.
Routine LoadInTurn(std::vector<std::string> names, std::shared_ptr<int> loaded, bool spendTheFrame) {
    // The parameters are copies held by the coroutine, so the names and the counter outlast the
    // caller's while a load is awaited. References could dangle there.
    for (const std::string& name : names) {
        co_await Scenes::LoadAsync(name, true);
        ++*loaded;
        if (spendTheFrame) Clock::Advance(1);
    }
}

TEST_F(SceneTree, ScenesThatARoutineAsksForInTurnLoadInTheFrameWhileItHasTime) {
    const auto loaded = std::make_shared<int>(0);
    Routines::Start(LoadInTurn({"First", "Second", "Third"}, loaded, false));
    EXPECT_EQ(*loaded, 0);
    RunFrames();
    EXPECT_EQ(*loaded, 3);

    // A frame that has had its time leaves the next load to the next frame.
    *loaded = 0;
    Routines::Start(LoadInTurn({"Fourth", "Fifth"}, loaded, true));
    RunFrames();
    EXPECT_EQ(*loaded, 1);
    RunFrames();
    EXPECT_EQ(*loaded, 2);
    // None of the five scenes exists, and each is logged once; a failed load still completes and
    // lets the routine go on.
    EXPECT_EQ(Logged("scenes/"), 5);
}

/// Loads a scene that may come this frame, unloads another, then loads one that may too, and one that waits.
Routine LoadUnloadLoad(Handle<Scene> old, std::shared_ptr<int> steps) {
    co_await Scenes::LoadAsync("First", true);
    ++*steps;
    co_await Scenes::UnloadAsync(old);
    ++*steps;
    co_await Scenes::LoadAsync("Second", true);
    ++*steps;
    co_await Scenes::LoadAsync("Third");
    ++*steps;
}

TEST_F(SceneTree, AnUnloadingOrALoadThatMayNotComeThisFrameWaitsForTheNextFrame) {
    const Handle<Scene> old = Scenes::CreateEmpty("Old");
    const auto steps = std::make_shared<int>(0);
    Routines::Start(LoadUnloadLoad(old, steps));
    RunFrames();
    // "First" comes within the frame, but the unloading is only asked for, so "Old" is still
    // there.
    EXPECT_EQ(*steps, 1);
    EXPECT_TRUE(Scenes::Find("Old"));
    RunFrames();
    // The unloading completes and leaves time for "Second" in the same frame. "Third", asked for
    // without the flag, has to wait for another.
    EXPECT_EQ(*steps, 3);
    EXPECT_FALSE(Scenes::Find("Old"));
    RunFrames();
    EXPECT_EQ(*steps, 4);
    EXPECT_EQ(Logged("scenes/"), 3);
}

class Meddler : public Component {
public:
    Routine Wait() { co_await WaitSeconds(100); }

    std::function<void()> onDisable = [] {}, onDestroy = [] {};

private:
    void OnDisable() override {
        // The function is taken out before it is called, so it runs once. A later disabling, as
        // when the object is destroyed, must not call again a lambda that refers to a test's
        // locals.
        std::exchange(onDisable, [] {})();
    }
    void OnDestroy() override { onDestroy(); }
};

TEST_F(SceneTree, AChildThatADestructionHookMovesAwayLivesOn) {
    const auto root = Build("{name: A, children: [{name: B, components: [Witness]}]}");
    const auto child = root->Find("B");
    root->AddComponent<Meddler>()->onDestroy = [child] { child->SetParent(nullptr); };
    Trace();

    root->DestroyImmediate();
    RunFrames();
    // Destroying A disables B first, and the hook then moves B out, which enables it again. No
    // destroy follows, and the next frame gives B its first update.
    EXPECT_EQ(Trace(), "B:disable B:enable B:first B:update ");
}

TEST_F(SceneTree, DeactivationEndsOnlyTheRoutinesFromBeforeIt) {
    const auto meddler = SceneObject::Create("A")->AddComponent<Meddler>();
    const RoutineHandle before = meddler->StartRoutine(meddler->Wait());
    RoutineHandle after;
    // The hook reactivates the object and starts a routine while the deactivation is still under
    // way. Ending the old routines must pass the new one over; neither can finish by itself, as no
    // frame runs here.
    meddler->onDisable = [&] {
        meddler->Object().SetActive(true);
        after = meddler->StartRoutine(meddler->Wait());
    };

    meddler->Object().SetActive(false);
    EXPECT_TRUE(before->IsComplete());
    EXPECT_FALSE(after->IsComplete());
}

TEST_F(SceneTree, ASceneThatAHookUnloadsAgainIsUnloadedOnce) {
    const auto root = Build("{name: A}");
    const Handle<Scene> scene = &root->GetScene();
    // Unloading destroys A, whose hook asks to unload the same scene again; this inner call must
    // add no second message.
    root->AddComponent<Meddler>()->onDestroy = [scene] { Scenes::Unload(scene); };
    Scenes::OnUnloaded().Subscribe(nullptr, [](const std::string&) { s_trace += "unloaded "; });

    Scenes::Unload(scene);
    EXPECT_FALSE(scene);
    EXPECT_EQ(Trace(), "unloaded ");
}

}  // namespace
