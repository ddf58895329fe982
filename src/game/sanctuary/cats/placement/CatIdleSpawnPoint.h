#pragma once

#include "game/sanctuary/cats/placement/CatSpawnPoint.h"

/// A seat that belongs to the room itself, such as the floor or a window sill. It registers itself.
class CatIdleSpawnPoint : public CatSpawnPoint {
public:
    static void Describe(Type<CatIdleSpawnPoint>& type);
    CatIdleSpawnPoint() : CatSpawnPoint(false) {}

    /// The object's own, unless one is set.
    Quat CatRotation() const override { return m_catRotation.value_or(Object().Rotation()); }
    void SetCatRotation(Quat rotation) { m_catRotation = rotation; }
    Vec3 PhotoSpotIconPosition() const override;
    bool FloorSpawn() const { return m_floorSpawn; }

protected:
    void SetupSpawnPoints() override;

private:
    Routine RegisterNextFrame();

    std::optional<Quat> m_catRotation;
    Handle<SceneObject> m_photoSpotIconPositionOverride;
    bool m_floorSpawn = false;
};
