/*
 * Checks the coroutine scheduler, the operations that routines can wait for, and the initialiser
 * that runs start-up steps in order of their dependencies. The scheduler's routines append to one
 * trace string and Tick adds a dot per update, so a single comparison shows what ran in which
 * tick. The initialiser tests hold a step back with a task that they complete themselves.
 */
#include "lib/core/async/AsyncOperation.h"
#include "lib/core/async/CoroutineScheduler.h"
#include "lib/core/async/SingletonDependencyInitialiser.h"
#include "support/EngineTest.h"

namespace {

using namespace Ombrel::Core;

class Scheduler : public EngineTest {
protected:
    Routine Note(std::string name, int frames) {
        // A shared_ptr calls its deleter even for a null pointer. This one fires when the
        // routine's locals are destroyed, so "~a" appears both after a normal end and when a
        // waiting routine is stopped.
        const std::shared_ptr<void> onExit(nullptr, [this, name](void*) { m_trace += "~" + name; });
        m_trace += name;
        co_await WaitFrames(frames);
        m_trace += name + "!";
    }

    Routine Nest() {
        co_await Note("a", 3);
        co_await m_scheduler.StartCoroutine(Note("b", 1));
        m_trace += "end";
    }

    static Routine Fail() {
        co_await NextFrame();
        throw std::runtime_error("hairball");
    }

    Routine Doze(float seconds) {
        co_await WaitSeconds(seconds);
        m_trace += "awake";
    }

    Routine Await(AsyncOperationPtr<std::string> operation) { m_trace += co_await operation; }

    // The dot comes before the update, so whatever follows it happened in that tick. The time
    // stays 0, and only routines that wait for frames move on.
    void Tick(int times) {
        for (; times > 0; --times) {
            m_trace += ".";
            m_scheduler.UpdateAllCoroutines(++m_frame, 0);
        }
    }

    std::string m_trace;
    int m_frame = 0;
    // Declared last and so destroyed first, while m_trace still exists for a routine that is
    // unwound with it.
    Async::CoroutineScheduler m_scheduler;
};

TEST_F(Scheduler, StepsAtOnceAndResumesTheOuterRoutineInTheTickThatEndsTheInner) {
    m_scheduler.StartCoroutine(Nest(), [&] { m_trace += "+"; });
    Tick(5);
    // "a" starts before the first tick. The third tick ends it and starts "b" at once, and the
    // fourth ends "b", the outer routine and then runs the callback.
    EXPECT_EQ(m_trace, "a...a!~ab.b!~bend+.");
    EXPECT_FALSE(m_scheduler.HasCoroutines());
}

TEST_F(Scheduler, WaitsForSecondsOfTheTimeItIsTickedWith) {
    m_scheduler.StartCoroutine(Doze(0.5f));
    for (const float time : {0.2f, 0.49f, 0.5f, 0.6f}) {
        m_scheduler.UpdateAllCoroutines(++m_frame, time);
        m_trace += ".";
    }
    // Here the dot follows the update, so the routine woke in the third one, at exactly 0.5
    // seconds.
    EXPECT_EQ(m_trace, "..awake..");
}

TEST_F(Scheduler, UnwindsAStoppedRoutineWithoutItsCallback) {
    m_scheduler.StopCoroutine(m_scheduler.StartCoroutine(Nest(), [&] { m_trace += "+"; }));
    Tick(3);
    // "a" is unwound while it waits: there is no "a!", "b" never starts and no "+" follows.
    EXPECT_EQ(m_trace, "a~a...");
}

TEST_F(Scheduler, DropsARoutineThatThrowsAndGoesOn) {
    m_scheduler.StartCoroutine(Note("a", 1));
    m_scheduler.StartCoroutine(Fail());
    Tick(1);
    EXPECT_EQ(m_trace, "a.a!~a");
    EXPECT_EQ(Logged("hairball"), 1);
    EXPECT_FALSE(m_scheduler.HasCoroutines());
}

TEST_F(Scheduler, HandsAWaiterTheLatestDataOfAnOperation) {
    const auto operation = AsyncOperation<std::string>::Create();
    m_scheduler.StartCoroutine(Await(operation));
    Tick(1);
    // Both values arrive before the next tick, so the waiting routine sees only the second.
    operation->CompleteWithData("first");
    operation->CompleteWithData("second");
    Tick(1);
    EXPECT_EQ(m_trace, "..second");
}

TEST_F(Scheduler, AnEnumeratorCompletesWhenItsRoutineEnds) {
    const auto operation = Async::AsyncEnumerator<>::Create();
    operation->SetEnumerator(Note("a", 1));
    EXPECT_FALSE(operation->IsComplete());
    RunFrames();
    EXPECT_TRUE(operation->IsComplete());
}

struct Accounts {
    Task<bool> Initialise() const { return ready.GetTask(); }
    TaskSource<bool> ready;
};

Task<bool> Succeed() {
    co_return true;
}

class Initialiser : public EngineTest {
protected:
    Accounts m_accounts;
    SingletonDependencyInitialiser m_initialiser;
};

TEST_F(Initialiser, StartsAStepOnlyAfterAllThatItNeeds) {
    const Accounts* injected = nullptr;
    std::vector<float> progress;
    // Added before the steps it names, so the order of adding does not matter.
    m_initialiser.AddCallback("last", Succeed, {"login", "free"});
    m_initialiser.AddCallback<Accounts>("login", [&](Accounts& accounts) {
        injected = &accounts;
        return Succeed();
    });
    m_initialiser.AddCallback("free", Succeed);
    m_initialiser.AddSingleton(m_accounts);
    const auto run = m_initialiser.Run([&](float share, auto) { progress.push_back(share); });
    RunFrames(2);
    EXPECT_FALSE(injected);

    // Until now only "free" could finish, which is one step of four and gives 0.25. This lets the
    // accounts, "login" and "last" follow, and they are reported together as 1.
    m_accounts.ready.SetResult(true);
    RunFrames();
    EXPECT_TRUE(run.Result());
    EXPECT_EQ(injected, &m_accounts);
    EXPECT_EQ(progress, (std::vector{0.25f, 1.0f}));
}

TEST_F(Initialiser, EndsWithFalseOnACycle) {
    m_initialiser.AddCallback("hen", Succeed, {"egg"});
    m_initialiser.AddCallback("egg", Succeed, {"hen"});
    EXPECT_FALSE(m_initialiser.Run().Result());
    EXPECT_EQ(Logged("hen, egg"), 1);
}

TEST_F(Initialiser, RefusesAMissingDependencyAndReportsAFailure) {
    // No step is called "login", which is an error in the set-up and throws, unlike a step that
    // fails.
    m_initialiser.AddSingleton(m_accounts, {"login"});
    EXPECT_THROW(m_initialiser.Run().Result(), std::logic_error);

    SingletonDependencyInitialiser failing;
    failing.AddSingleton(m_accounts);
    m_accounts.ready.SetResult(false);
    EXPECT_FALSE(failing.Run().Result());
    EXPECT_EQ(Logged("Failed to initialise"), 1);
}

}  // namespace
