#pragma once

#include "game/sanctuary/cats/placement/CatSpawnPoint.h"

/// A seat on a piece of furniture. Only its `CatSpawnPickerParent` registers it.
class CatZerodOutSpawnPoint : public CatSpawnPoint {
public:
    static void Describe(Type<CatZerodOutSpawnPoint>& type);
    CatZerodOutSpawnPoint() : CatSpawnPoint(true) {}

    Vec3 PhotoSpotIconPosition() const override;

    /// True until a shuffle has seated a cat here, so that new furniture is tried out first. The profile remembers it.
    bool IsPriority() const;
    void SetIsPriority(bool isPriority);
    /// That flag's key in the profile.
    std::string GetEquippedName() const;

protected:
    void SetupSpawnPoints() override {}

private:
    Handle<SceneObject> m_photoSpotIconPosition;
};
