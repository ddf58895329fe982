#pragma once

/// Switches the home's 3D scene on and off. It does nothing while the scene is not loaded.
namespace Visual3DSceneUtils {

void SetSanctuary3DSceneActiveState(bool activeState);

}  // namespace Visual3DSceneUtils
