#include "engine/base/Event.h"

#include "support/EngineTest.h"

namespace {

struct Counter : Tracked {
    void Add(int amount) { total += amount; }
    void Count() { ++calls; }
    int total = 0, calls = 0;
};

using Events = EngineTest;

TEST_F(Events, UnsubscribeByOwnerAndMethodAndEndWithTheOwner) {
    Event<int> event;
    Counter kept;
    auto dropped = std::make_unique<Counter>();
    event.Subscribe(dropped.get(), &Counter::Add);
    event.Subscribe(&kept, &Counter::Add);
    event.Subscribe(&kept, &Counter::Count);
    dropped.reset();

    event.Raise(5);
    event.Unsubscribe(&kept, &Counter::Add);
    event.Raise(5);

    EXPECT_EQ(kept.total, 5);
    EXPECT_EQ(kept.calls, 2);
}

TEST_F(Events, ListenersMayChangeTheListWhileItIsRaised) {
    Event<> event;
    Counter first, removed, added;
    event.Subscribe(&first, [&] {
        event.Unsubscribe(&first);
        event.Unsubscribe(&removed);
        event.Subscribe(&added, &Counter::Count);
        first.Count();
    });
    event.Subscribe(&removed, &Counter::Count);

    event.Raise();
    EXPECT_EQ(added.calls, 0);
    event.Raise();

    EXPECT_EQ(std::tuple(first.calls, removed.calls, added.calls), std::tuple(1, 0, 1));
}

TEST_F(Events, SurviveAListenerThatThrowsOrDestroysThem) {
    auto event = std::make_unique<Event<>>();
    Counter counter;
    event->Subscribe(nullptr, [] { throw std::runtime_error("hairball"); });
    event->Subscribe(&counter, &Counter::Count);
    event->Subscribe(nullptr, [&] { event.reset(); });
    event->Subscribe(&counter, [&] { counter.Count(); });

    event->Raise();

    EXPECT_EQ(Logged("hairball"), 1);
    EXPECT_EQ(counter.calls, 1);
}

}  // namespace
