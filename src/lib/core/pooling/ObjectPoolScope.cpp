/*
 * Pools instances by prefab: a set, keyed by the prefab's instance ID, holds an inactive template
 * and the free instances. `Spawn` takes a free one or clones the template; `Despawn` finds the set
 * again from the instance, switches the instance off and parks it. Delayed despawns wait in a list
 * until a tick finds them due, and prewarming fills the free lists ahead of need. Hooks on the
 * instances can call back into the pool, even pop the scope, so state is looked up again after
 * them.
 */
#include "lib/core/pooling/ObjectPoolScope.h"

#include "engine/base/Clock.h"
#include "lib/core/collections/ListUtils.h"
#include "lib/core/logging/LogID.h"
#include "lib/core/pooling/FrameTime.h"
#include "lib/core/pooling/ObjectPoolPrewarmerProfile.h"

namespace Ombrel::Core::GameObjectPool {
namespace {

/// A plain instance finds its way back to its pool by this name.
std::string GetPrefabName(const SceneObject& prefab) {
    // Upper case matters, because `HexToIntParseFast` stops at a lower-case letter. An ID of 26
    // becomes "1A".
    return Format("{0:X}", prefab.InstanceId());
}

}  // namespace

// "1A" gives 1 * 16 + 10 = 26. Reading stops at the first other character, so "1A (2)" also gives
// 26, and a name that starts with no digit gives 0. The unsigned sum lets a negative ID come back:
// "FFFFFFFE" gives -2.
int ObjectPoolScope::HexToIntParseFast(std::string_view value) {
    uint32_t total = 0;
    for (const char c : value) {
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (digit < 0) break;
        total = total * 16 + static_cast<uint32_t>(digit);
    }
    return static_cast<int>(total);
}

ObjectPoolScope::ObjectPoolScope(int scopeID, std::shared_ptr<ObjectPoolPrewarmerProfile> profile,
                                 Handle<SceneObject> parking)
    : m_scopeID(scopeID), m_prewarmerProfile(std::move(profile)), m_parking(parking) {
    if (m_prewarmerProfile) m_prewarmerProfile->ActiveScopeID = scopeID;
}

int ObjectPoolScope::FreeCount(const SceneObject& prefab) const {
    const auto set = m_poolSets.find(prefab.InstanceId());
    return set == m_poolSets.end() ? 0 : static_cast<int>(set->second.free.size());
}

Handle<SceneObject> ObjectPoolScope::Spawn(SceneObject& prefab, PoolAs kind, const Placement& placement,
                                           bool setActive) {
    auto& set = SetFor(prefab);
    while (!set.free.empty() && !set.free.back()) set.free.pop_back();
    // Null handles at the end of the list are gone by now. The most recently parked instance goes
    // out first.
    const auto instance = set.free.empty() ? NewInstance(prefab) : ListUtils::PopLast(set.free);

    // A given pose sets position and rotation and leaves the scale; without one, all three come
    // from the template, which undoes changes from an earlier use.
    instance->SetLocalPosition(placement.pose ? placement.pose->first : set.Template->LocalPosition());
    instance->SetLocalRotation(placement.pose ? placement.pose->second : set.Template->LocalRotation());
    if (!placement.pose) instance->SetLocalScale(set.Template->LocalScale());
    instance->SetParent(placement.parent);

    // The instance is still inactive here, so `OnSpawn` can set it up before it wakes.
    if (kind == PoolAs::Poolable) instance->GetComponent<Poolable>()->OnSpawn();
    if (setActive) instance->SetActive(true);
    return instance;
}

void ObjectPoolScope::Despawn(SceneObject& instance, PoolAs kind) {
    const Handle handle(&instance);
    if (!SetOfInstance(instance, kind)) {
        Log::Warning(LogID::GAME_OBJECT_POOL,
                     "Attempting to return non registered object to pool. Did you forget to spawn from ObjectPool?");
        instance.Destroy();
        return;
    }
    // Taken back twice, it would be handed out twice.
    if (instance.Parent() == m_parking.Get() && ListUtils::ContainsValue(SetOfInstance(instance, kind)->free, handle))
        return;

    // An entry left behind would later despawn the instance in the middle of its next use.
    std::erase_if(m_delayedDespawnList, [&](const auto& entry) { return entry.Target == handle; });
    instance.SetActive(false);
    if (kind == PoolAs::Poolable) instance.GetComponent<Poolable>()->OnDespawn();

    // Those hooks may have popped this scope.
    auto* set = SetOfInstance(instance, kind);
    // `DisposeScope` clears the sets, and an instance parked after that would have nobody to
    // destroy it.
    if (!set) {
        instance.Destroy();
        return;
    }
    instance.SetParent(m_parking);
    set->free.push_back(handle);
}

void ObjectPoolScope::DespawnDelayed(SceneObject& instance, PoolAs kind, float delay, bool independentTime) {
    if (std::ranges::count(m_delayedDespawnList, Handle(&instance), &DelayedDespawn::Target) > 0) {
        Log::Warning(
            LogID::GAME_OBJECT_POOL,
            "Attempting to despawn a GameObject that is already in the process of despawning! Don't do this ;)");
        return;
    }
    // The stamp must be on the clock that the tick compares it with: a delay of 2 asked for at 10
    // falls due at 12.
    const float now = independentTime ? Clock::UnscaledTime() : Clock::Time();
    m_delayedDespawnList.push_back({&instance, kind, independentTime, now + delay});
}

Routine ObjectPoolScope::PrewarmPool(unsigned targetFPS) {
    // The status leaves `NoPrewarm` when prewarming starts and does not return to it, so a later
    // call does nothing.
    if (m_prewarmStatus != PrewarmState::NoPrewarm || !m_prewarmerProfile) return {};
    return Prewarm(m_prewarmerProfile, targetFPS);
}

ObjectPoolScope::PooledSet& ObjectPoolScope::SetFor(SceneObject& prefab) {
    if (const auto set = m_poolSets.find(prefab.InstanceId()); set != m_poolSets.end()) return set->second;

    // The template must never wake, so it is copied from an inactive source.
    const bool wasActive = prefab.IsActiveSelf();
    prefab.SetActive(false);
    const auto copy = prefab.Clone(m_parking);
    copy->SetName(GetPrefabName(prefab));
    prefab.SetActive(wasActive);
    return m_poolSets[prefab.InstanceId()] = {copy};
}

ObjectPoolScope::PooledSet* ObjectPoolScope::SetOfInstance(const SceneObject& instance, PoolAs kind) {
    const auto id = kind == PoolAs::Poolable ? instance.GetComponent<Poolable>()->m_prefabInstanceID
                                             : HexToIntParseFast(instance.Name());
    const auto set = m_poolSets.find(id);
    return set == m_poolSets.end() ? nullptr : &set->second;
}

// The clone starts out parked but in no free list; the caller lists it or hands it out. It is
// marked by name and, if it has a `Poolable`, there too, so `SetOfInstance` can find its set
// either way.
Handle<SceneObject> ObjectPoolScope::NewInstance(SceneObject& prefab) {
    const auto instance = SetFor(prefab).Template->Clone(m_parking);
    instance->SetName(GetPrefabName(prefab));
    if (auto* poolable = instance->Peek<Poolable>()) poolable->m_prefabInstanceID = prefab.InstanceId();
    return instance;
}

// The profile is held by value because `DisposeScope` can drop the scope's own pointer while this
// waits between frames.
Routine ObjectPoolScope::Prewarm(std::shared_ptr<ObjectPoolPrewarmerProfile> profile, unsigned targetFPS) {
    struct PrewarmScope {
        ~PrewarmScope() { status = PrewarmState::Prewarmed; }
        PrewarmState& status;
    } prewarming{m_prewarmStatus = PrewarmState::Prewarming};

    for (const auto* list :
         {&profile->m_poolablePrewarmData, &profile->m_componentPrewarmData, &profile->m_gameObjectPrewarmData}) {
        for (const auto& entry : *list) {
            if (entry.Count > 0 && entry.Prefab) co_await PrewarmPrefab(entry.Prefab, entry.Count, targetFPS);
        }
    }
}

Routine ObjectPoolScope::PrewarmPrefab(Handle<SceneObject> prefab, unsigned count, unsigned targetFPS) {
    const auto name = prefab->Name();
    Log::Info(LogID::GAME_OBJECT_POOL, "[{2}] [{0}] Prewarming... Count: {1}", name, count, Clock::FrameCount());
    const FrameTime::RateLimiter limiter(targetFPS);
    // The goal is a number of free instances, not of new ones: with 2 free and a count of 5, three
    // are made, and one spawned meanwhile is replaced.
    while (std::cmp_less(FreeCount(*prefab), count)) {
        // The scope was popped meanwhile, and nothing would destroy what it made now.
        if (m_scopeCounter == 0) co_return;
        // With a target rate, the limiter refuses work in its first frame, so a source that is
        // short waits at least once; after that, instances are made until the frame's budget is
        // used up.
        if (limiter.CanProcessMoreInThisFrame()) {
            SetFor(*prefab).free.push_back(NewInstance(*prefab));
            continue;
        }
        Log::Info(LogID::GAME_OBJECT_POOL, "[{3}] [{0}] Prewarmed progress: {1}/{2}", name, FreeCount(*prefab), count,
                  Clock::FrameCount());
        co_await WaitEndOfFrame();
    }
    Log::Info(LogID::GAME_OBJECT_POOL, "[{1}] [{0}] Prewarming Complete: {2}", name, Clock::FrameCount(), count);
}

void ObjectPoolScope::DespawnDelayTick(float scaledTime, float unscaledTime) {
    std::vector<DelayedDespawn> due;
    // Due entries are taken out first, because `Despawn` erases from this list and its hooks may
    // add to it.
    ListUtils::FastRemoveAll(m_delayedDespawnList, [&](const DelayedDespawn& entry) {
        const bool isDue = entry.DespawnTime <= (entry.IsIndependentTime ? unscaledTime : scaledTime);
        if (isDue) due.push_back(entry);
        return isDue;
    });
    for (const auto& entry : due) {
        if (entry.Target) Despawn(*entry.Target, entry.kind);
    }
}

// Gives the profile up for another scope to use. Instances in use are left alone, except those
// waiting for a delayed despawn, which are destroyed at once.
void ObjectPoolScope::DisposeScope() {
    if (const auto profile = std::exchange(m_prewarmerProfile, nullptr)) profile->ActiveScopeID = InvalidScopeID;
    for (const auto& [id, set] : std::exchange(m_poolSets, {})) {
        for (const auto& instance : set.free) Destroy(instance);
        Destroy(set.Template);
    }
    for (const auto& entry : std::exchange(m_delayedDespawnList, {})) Destroy(entry.Target);
}

}  // namespace Ombrel::Core::GameObjectPool
