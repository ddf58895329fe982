/*
 * Checks that an event calls its listeners in order and copes with changes to the list. Listeners
 * belong to an owner and go when it is destroyed or unsubscribed, also in the middle of a raise.
 */
#include "engine/base/Event.h"

#include "support/EngineTest.h"

namespace {

// Derives from Tracked so that the event can notice when a subscribed owner is destroyed.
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
    // Its listener must go with it, or the raise below would call into freed memory.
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
    // During the first raise this listener removes itself and the one due next, and adds another,
    // which has to wait for the second raise.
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

TEST_F(Events, KeepTheirOrderAsManyOwnersComeAndGo) {
    Event<> event;
    std::vector<int> order;
    std::vector<std::unique_ptr<Counter>> owners;
    for (int i = 0; i < 100; ++i) {
        owners.push_back(std::make_unique<Counter>());
        event.Subscribe(owners.back().get(), [&order, i] { order.push_back(i); });
        event.Subscribe(owners.back().get(), &Counter::Count);
    }
    // Even owners lose both listeners, owners 1, 7, 13 and so on are destroyed, and 3, 9, 15 and
    // so on lose only Count.
    for (int i = 0; i < 100; i += 2) event.Unsubscribe(owners[i].get());
    for (int i = 1; i < 100; i += 6) owners[i].reset();
    for (int i = 3; i < 100; i += 6) event.Unsubscribe(owners[i].get(), &Counter::Count);
    // Subscribing again adds nothing for a method, and comes last for the rest.
    event.Subscribe(owners[5].get(), &Counter::Count);
    event.Subscribe(owners[5].get(), [&order] { order.push_back(500); });

    event.Raise();

    std::vector<int> expected;
    for (int i = 1; i < 100; i += 2) {
        if (i % 6 != 1) expected.push_back(i);
    }
    expected.push_back(500);
    EXPECT_EQ(order, expected);
    for (int i = 3; i < 100; i += 2) {
        // Owner 5 also stands at 1, although Count was subscribed for it twice.
        if (owners[i]) EXPECT_EQ(owners[i]->calls, i % 6 == 3 ? 0 : 1) << i;
    }
    // Destroyed owners give a null pointer here, under which nothing was subscribed.
    for (int i = 0; i < 100; i += 2) event.Unsubscribe(owners[i + 1].get());
    EXPECT_FALSE(event.HasSubscribers());
}

TEST_F(Events, SurviveAListenerThatThrowsOrDestroysThem) {
    auto event = std::make_unique<Event<>>();
    Counter counter;
    event->Subscribe(nullptr, [] { throw std::runtime_error("hairball"); });
    event->Subscribe(&counter, &Counter::Count);
    // Destroys the event during its own raise; the listener after it must not run, so the count
    // stays at 1.
    event->Subscribe(nullptr, [&] { event.reset(); });
    event->Subscribe(&counter, [&] { counter.Count(); });

    event->Raise();

    // The first listener's exception is logged and does not keep the next from being called.
    EXPECT_EQ(Logged("hairball"), 1);
    EXPECT_EQ(counter.calls, 1);
}

}  // namespace
