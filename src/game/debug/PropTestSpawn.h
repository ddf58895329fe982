#pragma once

#include "engine/async/Routine.h"
#include "engine/scene/Component.h"
#include "game/balancing/content/PropDatabase.h"

/// Shows one prop, by id, wherever it is placed in a scene: a test scene's stand-in for a furniture space. It spawns
/// once it starts, as soon as the prop database exists; -1 shows nothing.
class PropTestSpawn : public Component {
public:
    static void Describe(Type<PropTestSpawn>& type);

    /// Shows the assigned prop in place of what was spawned before.
    Routine LoadCurrentProp();
    /// Removes what was spawned, and lets its template go.
    void Cleanup();

    Handle<SceneObject> Spawned() const { return m_propObj; }

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    Routine Spawn();

    int m_assignedPropID = -1;
    Handle<SceneObject> m_propObj;
    /// The template that is held loaded for what was spawned.
    Data::PropPtr m_lastResourceData;
};
