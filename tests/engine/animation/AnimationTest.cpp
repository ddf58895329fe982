/*
 * Checks the clip player, the animator and the timeline player on a small object with a child
 * named Arm. Each test writes its content as YAML, steps the player by hand or runs whole frames,
 * then compares the pose and the notes left behind. The notes come from clip events, signals and
 * state behaviours, which all write to one list, so their order can be checked across sources.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/StateBehaviour.h"
#include "engine/animation/TimelinePlayer.h"
#include "engine/assets/Type.h"
#include "engine/async/Tween.h"
#include "support/EngineTest.h"

namespace {

using Notes = std::vector<std::string>;

// The target of the tests' tracks and events. Only what Describe registers can be named in the
// YAML, so a new field or method needs an entry there as well.
class Puppet : public Component {
public:
    static void Describe(Type<Puppet>& type) {
        type.Optional("tint", &Puppet::tint).Method("Note", &Puppet::Note).Method("Vanish", &Puppet::Vanish);
    }

    void Note(std::string text) { notes.push_back(std::move(text)); }
    // Destroys the object at once, while the player that fired the event is still in its update.
    void Vanish() { Object().DestroyImmediate(); }
    // Counts announcements of changed fields, not updates: a value that stays the same adds
    // nothing.
    void OnFieldsAnimated() override { ++changes; }

    Colour tint;
    Notes notes;
    int changes = 0;
};

// Notes a state's entry and exit under the name given as `as`. The animator's object must have a
// Puppet, since the handle is used without a check.
class NoteState : public StateBehaviour {
public:
    static void Describe(Type<NoteState>& type) { type.Optional("as", &NoteState::m_name); }

    void OnStateEnter(Animator& animator) override { animator.GetComponent<Puppet>()->Note("enter " + m_name); }
    void OnStateExit(Animator& animator) override { animator.GetComponent<Puppet>()->Note("exit " + m_name); }

private:
    std::string m_name;
};

VELMORA_TYPE(Puppet)
VELMORA_TYPE(NoteState)

class Animation : public EngineTest {
protected:
    /// `player` is the class, and `fields` a YAML block at any indentation.
    template <class Player>
    Handle<Player> Make(std::string_view fields) {
        // `fields` is pasted straight after the colon, so it must start with a line break or a
        // space. A second call points m_object and m_puppet at the new object.
        m_object = Build(fmt::format("children: [{{name: Arm}}]\ncomponents:\n- Puppet\n- {}:{}",
                                     ShortTypeName(typeid(Player)), fields));
        m_puppet = m_object->GetComponent<Puppet>();
        return m_object->GetComponent<Player>();
    }

    float X() const { return m_object->LocalPosition().x; }
    // Empties the list as well, so that each expectation covers only what was noted since the last
    // call.
    Notes TakeNotes() { return std::exchange(m_puppet->notes, {}); }

    Handle<SceneObject> m_object;
    Handle<Puppet> m_puppet;
};

// Intro moves x from 10 to 20 in one second and leads to Idle, which has no clip. Idle blends into
// Dance over one second once both conditions hold, and Close leads to Outro from any state.
constexpr std::string_view Popup = R"(
        controller:
          parameters: {Close: Trigger, mood: Int, shy: Bool}
          anyState: {to: Outro, when: Close}
          states:
            Intro: {clip: {tracks: {position.x: {0: 10, 1: 20}}, events: {1: Note(landed)}}, next: Idle,
                    behaviours: [NoteState: {as: intro}]}
            Idle: {transitions: {to: Dance, when: [mood >= 2, not shy], duration: 1}, behaviours: [NoteState: {as: idle}]}
            Dance: {clip: {tracks: {position.x: 8}}, behaviours: [NoteState: {as: dance}]}
            Outro: {clip: {tracks: {position.x: {0: 0, 1: -4}}}})";

TEST_F(Animation, AClipDrivesTransformsFlagsAndFieldsAndLeavesOtherComponentsAlone) {
    const auto player = Make<ClipPlayer>(R"(
        clips:
          Wave:
            tracks:
              position.x: {0: 0, 1 InQuad: 8}
              Arm:rotation.z: {0: 0, 1: 400}
              Arm:active: {0: true, 0.75: false}
              Puppet.tint.a: {0: 0, 0.5: 0.25})");
    player->Play("Wave");
    player->Update(0);
    // Only x has a track, so the y written here between two updates must survive the next one.
    m_object->SetLocalPosition({0, 7, 0});
    player->Update(0.5f);
    // Halfway, InQuad gives 0.5 * 0.5 = 0.25 of the way to 8, hence x = 2. The rotation has no
    // ease named and stands at half of 400.
    EXPECT_EQ(m_object->LocalPosition(), Vec3(2, 7, 0));
    EXPECT_NEAR(m_object->Find("Arm")->LocalEulerAngles().z, 200, 0.01f);
    EXPECT_TRUE(m_object->Find("Arm")->IsActiveSelf());
    EXPECT_EQ(m_puppet->tint, (Colour{1, 1, 1, 0.25f}));

    // The time would be 1.1, beyond the last key at 1: the player stops, but the end pose stays.
    player->Update(0.6f);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(X(), 8);
    EXPECT_FALSE(m_object->Find("Arm")->IsActiveSelf());
    // The two changes are alpha 0 at the start and 0.25 at half a second. The last update finds
    // 0.25 again.
    EXPECT_EQ(m_puppet->changes, 2) << "a field that holds still is not announced again";
}

TEST_F(Animation, QueuedClipsFollowAndEveryEventComesOncePerRun) {
    const auto player = Make<ClipPlayer>(R"(
        clips:
          Once: {events: {0: Note(first), 1: Note(last)}}
          Loop: {loop: true, length: 1, events: {0.25: Note(tick), 0.75: Note(tock)}})");
    player->Play("Once");
    player->PlayQueued("Loop");
    // The steps add up to 1, the time of the last event, which also ends Once and lets the queued
    // Loop begin.
    for (const float step : {0.0f, 0.5f, 0.5f}) player->Update(step);
    EXPECT_EQ(TakeNotes(), (Notes{"first", "last"}));
    EXPECT_TRUE(player->IsPlaying("Loop"));

    // Loop goes to 0.5 and then to 1.4: tick at 0.25, tock at 0.75, and tick again at 1.25 in the
    // second round.
    for (const float step : {0.5f, 0.9f}) player->Update(step);
    EXPECT_EQ(TakeNotes(), (Notes{"tick", "tock", "tick"}));
    m_object->SetActive(false);
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(Animation, AStateMachineFollowsExitTimesConditionsAndTriggers) {
    const auto animator = Make<Animator>(Popup);
    animator->Update(0.5f);
    EXPECT_EQ(X(), 15);
    // The full path starts with the layer's name, which is "Base Layer" for states written
    // directly under the controller.
    EXPECT_EQ(animator->CurrentState().fullPathHash, Animator::Hash("Base Layer.Intro"));
    // Reaches the end of Intro: its last event still comes before the exit, and the exit before
    // the next state's entry.
    animator->Update(0.5f);
    EXPECT_EQ(TakeNotes(), (Notes{"enter intro", "landed", "exit intro", "enter idle"}));
    EXPECT_EQ(X(), 0) << "back at rest";

    // The condition on mood now holds, but all conditions in the list must, so shy keeps the
    // animator in Idle.
    animator->SetInteger("mood", 2);
    animator->SetBool("shy", true);
    animator->Update(1);
    EXPECT_FALSE(animator->IsInTransition());
    animator->SetBool("shy", false);
    // A step of zero starts the transition without using up any of its second; the next step then
    // lands exactly halfway.
    animator->Update(0);
    animator->Update(0.5f);
    // Halfway between Idle's rest position 0 and Dance's 8. Until the transition ends, the current
    // state is still the one being left.
    EXPECT_EQ(X(), 4);
    EXPECT_TRUE(animator->CurrentState().IsName("Idle"));

    // Cuts into the running transition. Dance was entered when the blend began, so both Idle and
    // Dance have to be left; Outro has no behaviour and notes nothing.
    animator->SetTrigger("Close");
    animator->Update(0);
    animator->Update(3);
    EXPECT_EQ(TakeNotes(), (Notes{"enter dance", "exit idle", "exit dance"}));
    EXPECT_EQ(X(), -4);
    // Outro lasts one second, so three seconds give 3: the normalised time keeps counting past the
    // end while the pose stays at the last key.
    EXPECT_EQ(animator->CurrentState().normalisedTime, 3);
}

TEST_F(Animation, DisablingPausesAnAnimatorAndDeactivatingResetsIt) {
    const auto animator = Make<Animator>(Popup);
    animator->Update(0.5f);
    animator->SetEnabled(false);
    // These frames must not move the state's time on, which is still 0.5 afterwards.
    RunSeconds(2);
    animator->SetEnabled(true);
    EXPECT_EQ(animator->CurrentState().normalisedTime, 0.5f);

    animator->SetInteger("mood", 1);
    // Unlike disabling, this loses both the place in the state and the parameters: mood falls back
    // to its default 0.
    m_object->SetActive(false);
    m_object->SetActive(true);
    EXPECT_EQ(animator->CurrentState().normalisedTime, 0);
    EXPECT_EQ(animator->GetInteger("mood"), 0);
}

TEST_F(Animation, AnotherControllerLeavesNothingOfTheFirstOnesPose) {
    // The controller is taken from one object and used on another. The second Make replaces
    // m_object, so the pose below is that of the second.
    const auto other = Make<Animator>(" {controller: {states: {Up: {clip: {tracks: {position.y: 1}}}}}}")->Controller();
    const auto animator = Make<Animator>(Popup);
    animator->Update(0.5f);
    animator->SetController(other);
    animator->Update(0);
    // Popup had x at 15, which the new controller has no track for. It must return to rest at 0
    // instead of staying behind.
    EXPECT_EQ(m_object->LocalPosition(), Vec3(0, 1, 0));
}

TEST_F(Animation, LayersOverrideOrAddByTheirWeights) {
    const auto animator = Make<Animator>(R"(
        controller:
          parameters: {amount: [Float, 0.25]}
          states: {Base: {clip: {tracks: {position: [4, 4, 4], rotation: [0, 30, 0]}}}}
          layers:
            Over: {weight: amount, states: {A: {clip: {tracks: {position.x: 8}}}}}
            Plus: {blend: Additive, weight: 0.5, states: {B: {time: amount, clip:
                     {tracks: {position.y: {0: 0, 1: 16}, rotation: [0, 40, 0]}}}}})");
    animator->Update(0.9f);
    // Over moves x a quarter of the way from 4 to 8, which gives 5. Plus samples its clip at
    // amount = 0.25, where y is 4, and adds half of that to the base: 4 + 2 = 6.
    EXPECT_EQ(m_object->LocalPosition(), Vec3(5, 6, 4));
    // The additive layer gives half of its 40 degrees on top of the base layer's 30.
    EXPECT_NEAR(m_object->LocalEulerAngles().y, 50, 0.01f);

    // Layers are found by name, the base layer first.
    EXPECT_EQ(animator->GetLayerIndex("Plus"), 2);
    EXPECT_EQ(animator->GetLayerIndex("Over"), 1);
    EXPECT_EQ(animator->GetLayerIndex("Under"), -1);
    animator->Play("A", animator->GetLayerIndex("Over"));
    // nameHash is taken from the state's name alone, without the layer that fullPathHash includes.
    EXPECT_EQ(animator->CurrentState(1).nameHash, Animator::Hash("A"));
}

// A kitten's size is written by a tween over what its animator poses: only a late tween is seen.
TEST_F(Animation, ALateTweenWritesAfterTheAnimatorsAndAnOrdinaryOneBefore) {
    Make<Animator>(" {controller: {states: {Hold: {clip: {tracks: {position.x: 3}}}}}}");
    SceneObject& object = *m_object;
    const auto moveTo = [&](float x) {
        // Start and end are equal, so each step writes the same x and the result does not depend
        // on the frame's length.
        return Tween::Value(&object, x, x, 1, [&object](float value) { object.SetLocalPosition({value, 0, 0}); });
    };
    const Tween early = moveTo(7);
    RunFrames(2);
    EXPECT_EQ(X(), 3) << "the animator writes last";
    early.Kill();

    // The late setting is made on the sequence and has to hold for the tween inside it.
    Tween::Sequence(&object).Insert(0, moveTo(9)).SetUpdateLate();
    RunFrames(2);
    EXPECT_EQ(X(), 9);
}

TEST_F(Animation, AnEventMayDestroyTheAnimatedObject) {
    // The event list goes on after Vanish, so Note is due on an object that has just been
    // destroyed.
    Make<Animator>(" {controller: {states: {Go: {clip: {events: {0.1: [Vanish, Note(late)]}}}}}}");
    RunSeconds(0.5);
    EXPECT_FALSE(m_object);
}

TEST_F(Animation, ATimelineRunsItsClipsAndSignalsAndSaysOnceThatItStopped) {
    // The Arm clip runs from second 1 to 2, the other from 0 to 0.5. The signals are listed out of
    // order on purpose of the check: they must come by time.
    const auto timeline = Make<TimelinePlayer>(R"(
        clips:
          - {at: 1, on: Arm, clip: {tracks: {position.x: {0: 5, 1: 6}}, events: {0: Note(raised), 1: Note(held)}}}
          - {clip: {tracks: {position.x: {0: 0, 0.5: 3}}}}
        signals: [{at: 2, call: Puppet.Note(end)}, {at: 0.5, call: Puppet.Note(middle)}])");
    timeline->OnStopped.Subscribe(m_puppet.Get(), [&](const auto&) { m_puppet->Note("stopped"); });
    // Just short of second 1, so the Arm clip must not have posed anything yet.
    RunSeconds(0.9);
    EXPECT_EQ(m_object->Find("Arm")->LocalPosition().x, 0);
    RunSeconds(3);

    // At second 2 the clip's own event comes before the signal, and the stop after both. The clip
    // drives Arm, yet its events reach the Puppet on the timeline's object.
    EXPECT_EQ(TakeNotes(), (Notes{"middle", "raised", "held", "end", "stopped"}));
    // A world position: the parent stays at 3 and Arm at 6 within it, so both clips hold their end
    // pose.
    EXPECT_EQ(m_object->Find("Arm")->Position().x, 9);
    EXPECT_EQ(timeline->Time(), timeline->Duration());
}

TEST_F(Animation, TheBakeRefusesWhatWouldGoUnnoticedOrHang) {
    SetNameCheck([](std::string_view, const DataNode&) {});
    for (const std::string_view state : {
             "{clip: {tracks: {'Leg:scale': 1}}}",
             "{clip: {tracks: {Puppet.colour: 1}}}",
             "{clip: {tracks: {scale: {1 Wobbly: 1}}}}",
             "{clip: {events: {1: Noet(x)}}}",
             "{clip: {events: {1: Note}}}",
             "{next: Nowhere}",
             "{transitions: {to: A, when: missing}}",
             "{behaviours: Puppet}",
         }) {
        // Each text becomes the body of the only state, A. The cases cover an unknown child,
        // field, ease, method, next state and parameter, a missing argument, and a component used
        // as a behaviour.
        EXPECT_THROW(Make<Animator>(fmt::format(" {{controller: {{states: {{A: {}}}}}}}", state)), ContentError)
            << state;
    }
    // The trailing question mark makes a name optional: neither the child Leg nor a method Purr
    // exists.
    EXPECT_NO_THROW(Make<ClipPlayer>(" {clips: {A: {tracks: {'Leg?:scale': 1}, events: {1: 'Purr?'}}}}"));
}

TEST_F(Animation, ATimelineThatItsLastSignalRestartsPlaysAgain) {
    // The signal at second 1 is also the end of the timeline. Stop and Play run inside that
    // signal, so the end of the old run must not stop the new one.
    const auto timeline = Make<TimelinePlayer>(R"(
        signals: [{at: 1, call: [Puppet.Note(end), TimelinePlayer.Stop, TimelinePlayer.Play]}])");
    RunSeconds(2.5);
    // The ends fall at seconds 1 and 2; at 2.5 the third run is halfway.
    EXPECT_EQ(TakeNotes(), (Notes{"end", "end"}));
    EXPECT_TRUE(timeline->IsPlaying());
}

TEST_F(Animation, AFirstPoseThatHidesAnEarlierPlayerDelaysNoOther) {
    // Curtain's first pose deactivates its own object, so the set of active players changes while
    // the first poses are being given. Actor comes after it and must still get its pose.
    const auto root = Build(R"(
        children:
          - name: Curtain
            components: [ClipPlayer: {playAutomatically: true, clips: {Hide: {length: 1, tracks: {active: false}}}}]
          - name: Actor
            components: [ClipPlayer: {playAutomatically: true, clips: {Enter: {length: 1, tracks: {position.x: 5}}}}])");
    AAnimationPlayer::PoseLatecomers();
    EXPECT_EQ(root->Find("Actor")->LocalPosition().x, 5);
}

}  // namespace
