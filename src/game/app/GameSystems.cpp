#include "engine/assets/Type.h"
#include "engine/scene/Component.h"

/// Keeps its object, and the managers beneath it, for the whole run.
class GameSystems : public Component {
protected:
    void OnFirstFrame() override { Object().KeepAcrossScenes(); }
};

VELMORA_TYPE(GameSystems)
