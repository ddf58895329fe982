#pragma once

#include "lib/ui/flow/UIView.h"

class Camera;

/// The root of the 3D home.
// TODO(sanctuary): everything but its camera; register in the `GameContext`.
class Sanctuary3DScreen : public UIScreen {
public:
    const Handle<Camera>& GetCamera() const { return m_camera; }

protected:
    Handle<Camera> m_camera;
};
