#pragma once

#include <map>
#include <optional>

#include "lib/core/pooling/Poolable.h"

namespace Ombrel::Core::GameObjectPool {

class ObjectPoolPrewarmerProfile;

/// Where a spawned instance goes: under a parent with the source's local transform, or at the root at a world pose.
struct Placement {
    template <std::convertible_to<Handle<SceneObject>> Parent>
    Placement(Parent parent) : parent(parent) {}
    Placement(SceneObject& parent) : parent(&parent) {}
    Placement(Vec3 position, Quat rotation) : pose({position, rotation}) {}

    Handle<SceneObject> parent;
    std::optional<std::pair<Vec3, Quat>> pose;
};

/// Whether a pooled object is treated as its `Poolable`, which gets the hooks, or as a plain object known by its name.
enum class PoolAs { Generic, Poolable };

/// The pools that live and die together: for each source object, a hidden template and a stack of free instances.
/// Use it through the `ObjectPoolManager`, which owns it.
class ObjectPoolScope : public std::enable_shared_from_this<ObjectPoolScope> {
public:
    enum class PrewarmState { NoPrewarm, Prewarming, Prewarmed };

    /// Templates and free instances wait, inactive, under `parking`.
    ObjectPoolScope(int scopeID, std::shared_ptr<ObjectPoolPrewarmerProfile> profile, Handle<SceneObject> parking);

    int ScopeID() const { return m_scopeID; }
    int ScopeCounter() const { return m_scopeCounter; }
    PrewarmState PrewarmStatus() const { return m_prewarmStatus; }
    int FreeCount(const SceneObject& prefab) const;

    Handle<SceneObject> Spawn(SceneObject& prefab, PoolAs kind, const Placement& placement, bool setActive);
    void Despawn(SceneObject& instance, PoolAs kind);
    void DespawnDelayed(SceneObject& instance, PoolAs kind, float delay, bool independentTime);

    /// Fills the pools as the profile says, in what is left of each frame at that frame rate; 0 does it all at once.
    /// No routine when there is no profile or it has been done before.
    Routine PrewarmPool(unsigned targetFPS = 0);

    /// Reads a pooled object's name back as its source's id: uppercase digits only, up to the first other character,
    /// wrapping at 32 bits, so that "FFFFFFFF" is -1 and a name that starts with none is 0.
    static int HexToIntParseFast(std::string_view value);

private:
    friend class ObjectPoolManager;

    struct PooledSet {
        Handle<SceneObject> Template;
        std::vector<Handle<SceneObject>> free;
    };

    struct DelayedDespawn {
        Handle<SceneObject> Target;
        PoolAs kind;
        bool IsIndependentTime;
        float DespawnTime;
    };

    PooledSet& SetFor(SceneObject& prefab);
    PooledSet* SetOfInstance(const SceneObject& instance, PoolAs kind);
    Handle<SceneObject> NewInstance(SceneObject& prefab);
    Routine Prewarm(std::shared_ptr<ObjectPoolPrewarmerProfile> profile, unsigned targetFPS);
    Routine PrewarmPrefab(Handle<SceneObject> prefab, unsigned count, unsigned targetFPS);
    void DespawnDelayTick(float scaledTime, float unscaledTime);
    /// Destroys what it holds or is waiting for. Instances that are out stay out.
    void DisposeScope();

    int m_scopeID;
    int m_scopeCounter = 1;
    PrewarmState m_prewarmStatus = PrewarmState::NoPrewarm;
    std::shared_ptr<ObjectPoolPrewarmerProfile> m_prewarmerProfile;
    Handle<SceneObject> m_parking;
    /// By the source's instance id.
    std::map<int, PooledSet> m_poolSets;
    std::vector<DelayedDespawn> m_delayedDespawnList;
};

}  // namespace Ombrel::Core::GameObjectPool
