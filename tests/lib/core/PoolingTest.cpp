/*
 * Tests the object pool manager: reuse, scopes, delayed despawns and prewarming. The fixture
 * builds a manager, a parent and a source object whose PooledSpark belongs to scope 5.
 * SpawnGeneric works without a scope, whereas SpawnPoolable returns nothing until scope 5 has been
 * pushed. A despawned instance is kept for reuse, and the name it carries leads it back to its
 * source.
 */
#include "engine/assets/Type.h"
#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "lib/core/pooling/ObjectPoolManager.h"
#include "lib/core/pooling/ObjectPoolPrewarmerProfile.h"
#include "support/EngineTest.h"

namespace {

using namespace Ombrel::Core::GameObjectPool;

// Records its callbacks as letters, upper case if the object was active at that moment and lower
// case if not, so the trace shows both the order of the calls and when they come relative to
// activation.
struct PooledSpark : Poolable {
    void OnSpawn() override { trace += Object().IsActiveSelf() ? "S" : "s"; }
    void OnDespawn() override { trace += Object().IsActiveSelf() ? "D" : "d"; }

    std::string trace;
};
VELMORA_TYPE(PooledSpark)

class Pools : public EngineTest {
protected:
    Handle<ObjectPoolManager> m_pools = Build("name: Pools")->AddComponent<ObjectPoolManager>();
    Handle<SceneObject> m_parent = Build("name: Parent");
    Handle<SceneObject> m_source =
        Build("{name: Spark, position: [1, 2, 3], components: [PooledSpark: {poolScopeID: 5}]}");
    // Members are initialised in the order they are declared, so this must stay below m_source,
    // which it reads.
    Handle<PooledSpark> m_spark = m_source->GetComponent<PooledSpark>();
};

TEST_F(Pools, ReuseTheInstanceThatCameBackLastWithTheSourcesTransform) {
    const auto first = m_pools->SpawnGeneric(m_source, m_parent);
    const auto second = m_pools->SpawnGeneric(m_source, {Vec3(9), Quat(1, 0, 0, 0)});
    EXPECT_EQ(second->Position(), Vec3(9));
    // The second instance is given back twice. The repeat must not pool it twice, or the two
    // spawns below would both return it.
    for (const auto& instance : {first, second, second}) m_pools->DespawnGeneric(instance);

    EXPECT_EQ(m_pools->SpawnGeneric(m_source, m_parent), second);
    // It was last placed at (9, 9, 9); reuse puts it back at the local position of the source.
    EXPECT_EQ(second->LocalPosition(), Vec3(1, 2, 3));
    EXPECT_TRUE(second->IsActiveInHierarchy() && m_source->IsActiveSelf());
    EXPECT_EQ(m_pools->SpawnGeneric(m_source, m_parent), first);

    // The name is what ties an instance to its pool. "Renamed" starts with no hex digit and reads
    // as id 0, so the manager logs the object as not registered and destroys it instead of keeping
    // it.
    first->SetName("Renamed");
    m_pools->DespawnGeneric(first);
    RunFrames();
    EXPECT_FALSE(first);
    EXPECT_EQ(Logged("non registered object"), 1);
}

TEST(PooledNames, ReadBackAsTheSourcesIdUpToTheFirstCharacterThatIsNoUppercaseHexDigit) {
    // 1A2B is 4096 + 2560 + 32 + 11 = 6699. Eight Fs fill all 32 bits and read as -1, and a ninth
    // digit pushes the first one out, leaving 1. Parsing stops at the lower-case a and at the
    // space, and a name without leading digits gives 0.
    const std::pair<std::string_view, int> cases[] = {
        {"1A2B", 6699}, {"FFFFFFFF", -1}, {"100000001", 1}, {"1a2B", 1}, {"1A2B (1)", 6699}, {"Renamed", 0}, {"", 0}};
    for (const auto& [name, id] : cases) EXPECT_EQ(ObjectPoolScope::HexToIntParseFast(name), id) << name;
}

TEST_F(Pools, AHandlerKeepsItsScopeWhileItIsEnabled) {
    const auto handler = Build("components: [ObjectPoolScopeHandler: {scopeID: 5}]");
    EXPECT_TRUE(m_pools->SpawnPoolable(m_spark, m_parent));
    // Disabling the handler gives up its scope, so the same spawn now fails and logs.
    handler->SetActive(false);
    EXPECT_FALSE(m_pools->SpawnPoolable(m_spark, m_parent));
    EXPECT_EQ(Logged("Scope 5 is not active"), 1);
}

TEST_F(Pools, TheLastPopDestroysWhatIsFreeOrWaitingButNotWhatIsOut) {
    EXPECT_FALSE(m_pools->SpawnPoolable(m_spark, m_parent));
    EXPECT_EQ(Logged("Scope 5 is not active"), 1);
    m_pools->PushScope(5);
    // Pushes are counted: after two of them the first pop below leaves the pool as it is.
    m_pools->PushScope(5);
    const auto out = m_pools->SpawnPoolable(m_spark, m_parent);
    const auto waiting = m_pools->SpawnPoolable(m_spark, m_parent);
    const auto free = m_pools->SpawnPoolable(m_spark, m_parent);
    // The 60 seconds are far longer than the frames run here, so this one is still queued when the
    // scope ends.
    m_pools->DespawnPoolableDelayed(waiting, 60);
    m_pools->DespawnPoolable(free);

    m_pools->PopScope(5);
    RunFrames();
    // Lower case for both: OnSpawn ran before the object was activated and OnDespawn after it was
    // deactivated.
    EXPECT_EQ(free->trace, "sd");
    m_pools->PopScope(5);
    RunFrames();
    EXPECT_TRUE(out && !waiting && !free);
    EXPECT_EQ(m_pools->Object().ChildCount(), 0);
}

TEST_F(Pools, DelayDespawnsByGameTimeOrUnscaledTime) {
    const auto scaled = m_pools->SpawnGeneric(m_source, m_parent);
    const auto unscaled = m_pools->SpawnGeneric(m_source, m_parent);
    m_pools->DespawnGenericDelayed(scaled, 0.5f);
    m_pools->DespawnGenericDelayed(unscaled, 0.5f, true);
    // A time scale of 0 stops game time, so 0.6 seconds use up the unscaled delay of 0.5 but none
    // of the scaled one.
    Clock::SetTimeScale(0);
    RunSeconds(0.6);
    EXPECT_TRUE(scaled->IsActiveSelf() && !unscaled->IsActiveSelf());
    Clock::SetTimeScale(1);
    RunSeconds(0.6);
    // With no despawn left waiting the manager is disabled too.
    EXPECT_FALSE(scaled->IsActiveSelf() || m_pools->IsEnabled());
}

TEST_F(Pools, PrewarmOnceAndOnlyInFramesWithTimeToSpare) {
    struct SlowFrames : Component {
        // A frame of 0.04 seconds is longer than the 0.033 that a target of 30 frames per second
        // allows, so no time is left for prewarming.
        void OnUpdate() override { Clock::Advance(0.04); }
    };
    const auto slow = m_parent->AddComponent<SlowFrames>();
    const auto profile = std::make_shared<ObjectPoolPrewarmerProfile>();
    profile->m_poolablePrewarmData = {{m_source, 3}};
    const auto scope = m_pools->PushScope(5, profile);
    m_pools->StartRoutine(scope->PrewarmPool(30));
    RunFrames(3);
    EXPECT_EQ(scope->FreeCount(*m_source), 0);

    slow->SetEnabled(false);
    RunFrames();
    // The spawn takes one of the three prewarmed instances and gives it back, so the count below
    // stays 3 instead of growing to 4.
    m_pools->DespawnPoolable(m_pools->SpawnPoolable(m_spark, m_parent));
    EXPECT_EQ(scope->FreeCount(*m_source), 3);
    // A scope that is already prewarmed hands back no routine.
    EXPECT_FALSE(scope->PrewarmPool());
}

TEST_F(Pools, PrewarmPoolablesFirstAndAllAtOnceWithoutATarget) {
    const auto plain = Build("name: Plain");
    const auto profile = std::make_shared<ObjectPoolPrewarmerProfile>();
    // The entry with count 0 and the null source below must add nothing.
    profile->m_gameObjectPrewarmData = {{plain, 2}, {m_source, 0}};
    profile->m_poolablePrewarmData = {{m_source, 3}, {nullptr, 4}};
    const auto scope = m_pools->PushScope(5, profile);
    // Without a target the whole work is done inside StartRoutine, which is why no frame runs
    // before the checks.
    m_pools->StartRoutine(scope->PrewarmPool());

    EXPECT_EQ(scope->PrewarmStatus(), ObjectPoolScope::PrewarmState::Prewarmed);
    EXPECT_EQ(scope->FreeCount(*m_source), 3);
    EXPECT_EQ(scope->FreeCount(*plain), 2);
    // The templates come first under the manager, in the order they were made.
    const auto parked = m_pools->Object().Children();
    // Each source parks one object more than its free count: 3 + 1 and 2 + 1 make 7, with the
    // first object of plain at index 4.
    ASSERT_EQ(parked.size(), 7u);
    EXPECT_EQ(parked.front()->Name(), Format("{0:X}", m_source->InstanceId()));
    EXPECT_EQ(parked[4]->Name(), Format("{0:X}", plain->InstanceId()));
    EXPECT_EQ(Logged("Prewarmed progress"), 0);
}

}  // namespace
