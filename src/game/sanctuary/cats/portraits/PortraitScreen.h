#pragma once

#include "game/sanctuary/cats/portraits/CatPortraitGenerator.h"
#include "lib/ui/flow/UIView.h"

class Animator;
class Camera;
class CatVisualsMaterial;

/// The stage on which portraits are taken, one at a time: a camera, a cat and a backdrop in a scene of their own.
class PortraitScreen : public UIScreen {
public:
    static void Describe(Type<PortraitScreen>& type);

    /// Waits for its turn and for the cat's coat, showing a placeholder meanwhile. Stopping it frees the stage.
    Routine Render(CatPortraitGenerator::PortraitPtr textureData, CatPortraitGenerator::CameraAndData data);

protected:
    void OnFirstFrame() override;

private:
    class Turn;

    void RenderBlankTexture(const CatPortraitGenerator::RenderTextureData& textureData,
                            const VOSK::Portraits::PortraitType& preset);
    void PoseCat(const CatPortraitGenerator::CameraAndData& data);
    void Shoot(const CatPortraitGenerator::RenderTextureData& textureData, const VOSK::Portraits::PortraitType& preset);

    Handle<Camera> m_camera;
    Handle<CatVisualsMaterial> m_catVisualsMaterial;
    Handle<SceneObject> m_cat;
    Handle<Animator> m_catAnimator;
    Handle<SceneObject> m_environment;
    bool m_isBusy = false;
    int m_lastShotFrame = -1;
};
