/*
 * Checks that countdown callbacks run once a second, last registered first, and stop once they
 * return false, throw, are unregistered or lose the object they were registered for.
 */
#include "lib/ui/widgets/timers/TimerManager.h"

#include "support/EngineTest.h"

namespace {

using Ombrel::UI::Timers::TimerManager;
using Countdowns = EngineTest;

TEST_F(Countdowns, TickOnceASecondUntilTheyEndFailOrLoseTheirOwner) {
    std::string calls;
    const Tracked owner, unregistered;
    auto gone = std::make_unique<Tracked>();
    const auto add = [&](const Tracked* context, char name, std::function<bool()> result) {
        TimerManager::Instance()->RegisterTimer(context, [&calls, name, result] {
            // Noted before the result is asked for, so that the throwing countdown leaves its
            // letter too.
            calls += name;
            return result();
        });
    };
    add(&owner, 'a', [] { return true; });
    add(&owner, 'e', [] { return false; });
    add(&owner, 'x', []() -> bool { throw std::runtime_error("broken countdown"); });
    add(gone.get(), 'g', [] { return true; });
    add(&unregistered, 'u', [] { return true; });

    RunSeconds(0.5);
    EXPECT_EQ(calls, "");
    RunSeconds(1);
    EXPECT_EQ(calls, "ugxea");
    EXPECT_EQ(Logged("broken countdown"), 1);

    gone.reset();
    TimerManager::Instance()->UnregisterTimer(&unregistered);
    // 1.5 seconds have run so far; two more pass the marks at 2 and 3, where just 'a' is left to
    // be called.
    RunSeconds(2);
    EXPECT_EQ(calls, "ugxeaaa");
}

TEST_F(Countdowns, UnregisteringMovesTheLastEntryIntoTheGap) {
    std::string calls;
    const Tracked a, b, c;
    for (const auto& [context, name] : {std::pair{&a, 'a'}, {&b, 'b'}, {&c, 'c'}, {&a, 'A'}}) {
        // The letter is copied because the list it comes from is gone by the time the timers run.
        TimerManager::Instance()->RegisterTimer(context, [&calls, name = name] {
            calls += name;
            return true;
        });
    }
    RunSeconds(1);
    EXPECT_EQ(calls, "Acba") << "the last registered first";

    calls.clear();
    // From a, b, c, A the first match goes and A fills its slot. The resulting A, b, c is walked
    // backwards as c, b, A.
    TimerManager::Instance()->UnregisterTimer(&a);
    RunSeconds(1);
    EXPECT_EQ(calls, "cbA") << "one entry of the context goes, and the last one takes its place";
}

}  // namespace
