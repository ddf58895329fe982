#pragma once

/// Switches the 3D scenes behind the interface on and off. Each does nothing while its scene is not loaded.
namespace Visual3DSceneUtils {

void SetSanctuary3DSceneActiveState(bool activeState);
void SetNursery3DSceneActiveState(bool activeState);
void SetSagaMapSceneActiveState(bool activeState);

}  // namespace Visual3DSceneUtils
