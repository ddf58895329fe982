/*
 * Shoots portraits with one camera and one cat model, drawing into the texture of the record it is
 * given. Render waits until the stage is free, takes a Turn, loads the look, poses the cat, shoots
 * and sets Ready. The stage can be destroyed during a wait, so IsDestroyed is checked after each
 * one before members are used again.
 */
#include "game/sanctuary/cats/portraits/PortraitScreen.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/Scenes.h"
#include "game/app/LogID.h"
#include "game/sanctuary/cats/portraits/CatPortraitManager.h"
#include "game/sanctuary/cats/visuals/CatVisualsMaterial.h"

using namespace CatPortraitGenerator;
using VOSK::Portraits::PortraitType;

/// Holds the stage for one portrait, however its routine ends.
class PortraitScreen::Turn {
public:
    explicit Turn(PortraitScreen& stage) : m_stage(stage) { m_stage.m_isBusy = true; }
    Turn(const Turn&) = delete;
    ~Turn() { m_stage.m_isBusy = false; }

private:
    PortraitScreen& m_stage;
};

VELMORA_TYPE(PortraitScreen)

void PortraitScreen::Describe(Type<PortraitScreen>& type) {
    type.Base<UIScreen>()
        .Required("camera", &PortraitScreen::m_camera)
        .Required("catVisualsMaterial", &PortraitScreen::m_catVisualsMaterial)
        .Required("cat", &PortraitScreen::m_cat)
        .Required("catAnimator", &PortraitScreen::m_catAnimator)
        .Required("environment", &PortraitScreen::m_environment);
}

void PortraitScreen::OnFirstFrame() {
    // Portraits requested before this point have been waiting for a stage and can now start.
    CatPortraitManager::Instance()->SetPortraitCamera(this);
}

Routine PortraitScreen::Render(PortraitPtr textureData, CameraAndData data) {
    // The reference stays valid across the waits because data is the routine's own copy and shares
    // ownership of the preset.
    const PortraitType& preset = *data.PortraitType;
    // One portrait a frame, so that opening a list of cats never stalls.
    const auto mustWait = [this] { return !IsDestroyed() && (m_isBusy || m_lastShotFrame == Clock::FrameCount()); };
    const auto isLoading = [this] { return !IsDestroyed() && m_catVisualsMaterial->IsLoading(); };

    // Remembered so that the placeholder is drawn once: now if the portrait has to queue, or later
    // if only the coat keeps it waiting. One that needs neither wait gets no placeholder.
    const bool queues = mustWait();
    if (queues) RenderBlankTexture(*textureData, preset);
    co_await WaitWhile(mustWait);
    // Neither flag is set here, so RenderOnStage goes round again with the next stage.
    if (IsDestroyed()) co_return;

    // Nothing is awaited between the end of the wait and this line, so no other portrait can take
    // the stage in between.
    const Turn turn(*this);
    m_catVisualsMaterial->Initialise(data.Visuals, false, true);
    if (isLoading() && !queues) RenderBlankTexture(*textureData, preset);
    co_await WaitWhile(isLoading);
    if (IsDestroyed()) co_return;

    // Loading has ended without the requested look being applied. Failed stops the retries in
    // RenderOnStage and lets a waiting cover go.
    if (m_catVisualsMaterial->AppliedVisuals() != data.Visuals) {
        RenderBlankTexture(*textureData, preset);
        textureData->Failed = true;
        co_return;
    }
    PoseCat(data);
    Shoot(*textureData, preset);
    // Hidden again at once, because the next placeholder relies on an empty stage.
    m_cat->SetActive(false);
    // A shot in frame 120 holds the next portrait back until frame 121. Placeholders do not count.
    m_lastShotFrame = Clock::FrameCount();
    textureData->Ready = true;
}

void PortraitScreen::RenderBlankTexture(const RenderTextureData& textureData, const PortraitType& preset) {
    // The cat is active only for a shot, so this is the empty backdrop.
    Shoot(textureData, preset);
}

void PortraitScreen::PoseCat(const CameraAndData& data) {
    const PortraitType& preset = *data.PortraitType;
    m_cat->SetActive(true);
    m_cat->SetLocalPosition(preset.CatPos);
    m_cat->SetLocalRotation(preset.CatRotation);
    m_cat->SetLocalScale(Vec3(1));

    m_catVisualsMaterial->SetKitten(preset.ShowKitten && data.Visuals.IsKitten);
    if (!preset.AnimationStateName.empty()) m_catAnimator->Play(preset.AnimationStateName, 0, 0.0f);
    // The animator is advanced by hand, since the shot follows without waiting for a frame.
    m_catAnimator->Update(1);
    m_catVisualsMaterial->ApplyKitten(preset.UseKittenScale);
}

void PortraitScreen::Shoot(const RenderTextureData& textureData, const PortraitType& preset) {
    m_environment->SetActive(!preset.Transparent);
    m_camera->Object().SetLocalPosition(preset.CameraPos);
    m_camera->Object().SetLocalRotation(preset.CameraRotation);
    m_camera->SetTarget(textureData.Texture);

    // The active scene's lights come first.
    const Handle lastActive = &Scenes::Active();
    // Copied now, because the name can no longer be read through the handle if the scene is
    // unloaded before the message is logged.
    const std::string lastName = lastActive->Name();
    Scenes::SetActive(Object().GetScene());
    m_camera->Render();
    if (lastActive) {
        Scenes::SetActive(*lastActive);
    } else {
        Log::Error(LogID::UI, "Unable to set the lastactivescene active again, it has been unloaded. Last = {0}, ",
                   lastName);
    }
    // Detached so that the camera does not draw into a finished portrait.
    m_camera->SetTarget(nullptr);
}
