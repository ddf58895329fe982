/*
 * Checks how routines, tasks and tweens wait, end, fail and are cancelled. Routines are started on
 * a Host component and end with it, while tasks go on by themselves. Most tests start something,
 * run frames or seconds of game time, and read the host's trace or the log to see how far it came.
 */
#include "engine/async/Task.h"
#include "engine/async/Tween.h"
#include "engine/base/Clock.h"
#include "engine/scene/Component.h"
#include "support/EngineTest.h"

namespace {

class Host : public Component {
public:
    // The unnamed parameter lives in the coroutine's frame, so the pointer's use count tells
    // whether that frame has been released.
    Routine Hold(std::shared_ptr<int>) { co_await WaitSeconds(100); }
    Routine Nest(std::shared_ptr<int> scope) { co_await Hold(std::move(scope)); }

    Routine StopItself() {
        co_await NextFrame();
        Object().DestroyImmediate();
        // Still runs after the object is destroyed, because a routine can only be stopped where it
        // waits. It writes to a member, so the caller must keep the component's memory alive.
        trace += "still running";
        co_await WaitUntil([] { return true; });
        trace += ", too far";
    }

    Routine Throw() {
        co_await NextFrame();
        throw std::runtime_error("hairball");
    }

    Routine Catch() {
        try {
            co_await Throw();
        } catch (const std::runtime_error& error) {
            trace += error.what();
        }
        // Not caught here, unlike the first, so this one leaves the routine.
        co_await Throw();
    }

    Routine WaitForEachClock(std::shared_ptr<bool> go) {
        co_await WaitEndOfFrame();
        trace += "end of frame,";
        co_await WaitRealSeconds(0.5);
        trace += "real,";
        co_await WaitSeconds(0.5f);
        trace += "scaled,";
        co_await WaitUntil([go] { return *go; });
        trace += "condition";
    }

    // A Task, not a Routine: it is not started on the host, and it reads the member only after
    // three frames.
    Task<std::string> ReadTraceLater() {
        co_await WaitFrames(3);
        co_return trace;
    }

    std::string trace;
};

Task<int> Twice(Task<int> inner) {
    co_return 2 * co_await inner;
}

Task<> FailLater() {
    co_await NextFrame();
    throw std::runtime_error("spilt milk");
}

class Coroutines : public EngineTest {
protected:
    Handle<Host> m_host = SceneObject::Create("Basket")->AddComponent<Host>();
};

TEST_F(Coroutines, ARoutineEndsWithItsHostAndReleasesItsScopes) {
    const auto scope = std::make_shared<int>();
    const auto routine = m_host->StartRoutine(m_host->Nest(scope));
    // One count is the test's own; the other has been moved through Nest into Hold.
    EXPECT_EQ(scope.use_count(), 2);

    m_host->Object().Destroy();
    RunFrames();

    EXPECT_TRUE(routine->IsComplete());
    EXPECT_EQ(scope.use_count(), 1);
}

TEST_F(Coroutines, ARoutineThatStopsItselfRunsToItsNextWait) {
    // Keeps the memory so that the trace can be read later. The handle still turns empty, as it
    // follows the object's destruction and not the memory.
    const auto memory = std::static_pointer_cast<Host>(m_host->shared_from_this());
    m_host->StartRoutine(m_host->StopItself());
    RunFrames(3);
    EXPECT_FALSE(m_host);
    EXPECT_EQ(memory->trace, "still running");
}

TEST_F(Coroutines, EachWaitEndsByItsOwnClock) {
    struct LateNote : Component {
        void OnLateUpdate() override {
            if (host) host->trace += "late,";
        }
        Handle<Host> host;
    };
    // Writes in the late update, which shows that the end of the frame comes after it.
    m_host->Object().AddComponent<LateNote>()->host = m_host;
    const auto go = std::make_shared<bool>(false);
    m_host->StartRoutine(m_host->WaitForEachClock(go));
    RunFrames();
    EXPECT_EQ(m_host->trace, "late,end of frame,");
    // Otherwise each further frame would add "late," to the trace.
    m_host->GetComponent<LateNote>()->SetEnabled(false);
    m_host->trace.clear();

    // With game time standing still, the real wait of 0.5 s ends within 0.6 s, but the scaled wait
    // after it must not.
    Clock::SetTimeScale(0);
    RunSeconds(0.6);
    EXPECT_EQ(m_host->trace, "real,");
    Clock::SetTimeScale(1);
    RunSeconds(0.6);
    EXPECT_EQ(m_host->trace, "real,scaled,");
    // A frame with the flag still false, in which the last wait must not end.
    RunFrames();
    *go = true;
    RunFrames();
    EXPECT_EQ(m_host->trace, "real,scaled,condition");
}

TEST_F(Coroutines, AnExceptionReachesTheOuterRoutineOrTheLog) {
    m_host->StartRoutine(m_host->Catch());
    RunFrames(2);
    EXPECT_EQ(m_host->trace, "hairball");
    // Catch throws twice, but only the exception that nobody caught is logged, with the component
    // and object it came from.
    EXPECT_EQ(Logged("hairball (in Host on Basket)"), 1);
}

TEST_F(Coroutines, ATaskOutlivesItsComponent) {
    // Too long for a string's inner buffer, so the read after the destruction depends on heap
    // memory that the component owns.
    m_host->trace = "a text long enough to live on the heap";
    const auto task = m_host->ReadTraceLater();
    m_host->Object().Destroy();
    RunFrames(3);
    EXPECT_EQ(task.Result(), "a text long enough to live on the heap");
}

TEST_F(Coroutines, AChainOfTasksCompletesInOneFrame) {
    const auto task = Twice(Twice(RunOnWorker([] { return 5; })));
    // The worker's result is not passed on before a frame runs, and that one frame must then
    // finish both outer tasks: 5, 10, 20.
    EXPECT_FALSE(task.IsComplete());
    RunFrames();
    EXPECT_EQ(task.Result(), 20);
}

TEST_F(Coroutines, CancellingReachesWhoeverAwaitsButOnlyFailuresAreReported) {
    // Never given a result, so the tasks that wait for it can only end by being cancelled.
    const TaskSource<int> source;
    const auto inner = Twice(source.GetTask());
    const auto outer = Twice(inner);
    inner.Cancel();
    // The returned task is dropped; it runs on all the same, and its failure goes to the log.
    FailLater();
    RunFrames();

    EXPECT_TRUE(outer.IsCancelled());
    EXPECT_EQ(Logged("spilt milk"), 1);
}

TEST_F(Coroutines, ASequenceRunsItsStepsInTurnAndCanBeCompletedEarly) {
    SceneObject& object = m_host->Object();
    int callbacks = 0;
    const auto sequence = Tween::Sequence(&object)
                              .Append(Tween::LocalMove(object, {10, 0, 0}, 1).SetEase(Ease::Linear))
                              .AppendCallback([&] { ++callbacks; })
                              .Append(Tween::LocalMove(object, {10, 4, 0}, 1).SetEase(Ease::Linear).SetDelay(1));
    // The first move takes second 0 to 1, the callback comes at 1, the delay lasts until 2 and the
    // second move until 3. So x is 5 at 0.5 s, and y is 2 at 2.5 s.
    RunSeconds(0.5);
    EXPECT_NEAR(object.Position().x, 5, 0.01);
    RunSeconds(2);
    EXPECT_NEAR(object.Position().y, 2, 0.01);

    // Completing jumps to the end pose without repeating the callback that has already run.
    sequence.Kill(true);
    EXPECT_EQ(object.Position(), Vec3(10, 4, 0));
    EXPECT_EQ(callbacks, 1);
}

TEST_F(Coroutines, AnUnscaledTweenLoopsWhileTimeStandsStillAndDiesWithItsOwner) {
    Clock::SetTimeScale(0);
    float value = 0;
    const auto tween = Tween::Value(m_host.Get(), 0.0f, 8.0f, 1, [&](float now) { value = now; })
                           .SetEase(Ease::Linear)
                           .SetLoops(Tween::Forever, Tween::LoopType::Yoyo)
                           .SetUnscaled();
    RunSeconds(1.25);
    // The first round ends at 8 after one second; a quarter of the way back leaves 8 - 2 = 6.
    EXPECT_NEAR(value, 6, 0.01);
    m_host->DestroyImmediate();
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(Coroutines, ATweenMayCompleteItselfWhileItIsApplied) {
    float value = 0;
    int completions = 0;
    // Declared before it is assigned, because the setter captures it by reference to complete it
    // from within.
    Tween tween;
    tween = Tween::Value(nullptr, 0.0f, 8.0f, 1, [&](float now) {
                value = now;
                tween.Kill(true);
            }).OnComplete([&] { ++completions; });
    RunFrames(2);
    EXPECT_EQ(value, 8);
    EXPECT_EQ(completions, 1);
}

TEST_F(Coroutines, AYoyoSequenceReturnsEveryStepToItsStart) {
    SceneObject& object = m_host->Object();
    Tween::Sequence(&object)
        .Append(Tween::LocalMove(object, {10, 0, 0}, 0.11f))
        .Append(Tween::Scale(object, Vec3(3), 0.11f))
        .SetLoops(2, Tween::LoopType::Yoyo);
    RunSeconds(1);
    // Compared exactly: the way back has to end on the start values themselves, though 0.11 s need
    // not be a whole number of frames.
    EXPECT_EQ(object.LocalPosition(), Vec3(0));
    EXPECT_EQ(object.LocalScale(), Vec3(1));
}

}  // namespace
