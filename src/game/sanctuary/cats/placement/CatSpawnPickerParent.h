#pragma once

#include "engine/scene/Component.h"

class CatSpawnPoint;

/// Offers one of the seats beneath it at a time, and picks again at every shuffle. A seat that no cat has tried comes
/// first.
class CatSpawnPickerParent : public Component {
public:
    const std::vector<Handle<CatSpawnPoint>>& ChildSpawnPoints() const { return m_childSpawnPoints; }

    /// Picks again.
    void AddSpawnPoint();
    void SetCurrentSpawnPoint(Handle<CatSpawnPoint> point);
    /// With `doShuffle`, a cat that sits there moves elsewhere.
    void DeactivateCurrentSpawnPoint(bool doShuffle);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override { DeactivateCurrentSpawnPoint(false); }

private:
    Routine StartPicking();

    std::vector<Handle<CatSpawnPoint>> m_childSpawnPoints;
    Handle<CatSpawnPoint> m_currentSpawnPoint;
};
