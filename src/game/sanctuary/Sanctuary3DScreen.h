#pragma once

#include "game/app/views/IBackdrop.h"
#include "lib/ui/flow/UIView.h"

class AspectRatioCameraComponent;
class Camera;
class CameraBrain;
class CatAgent;
class CatData;
class CatSpawnManager;
class ParticleSystem;
class SanctuaryPropSpawner;

/// The root of the 3D home, with its camera and its cats. It sets the sanctuary up as it is created: the rooms, then an
/// agent for each owned cat, then the hero. From then on it keeps the agents in step with the player's cats, and
/// shuffles them when the player comes back after a while. `Visual3DSceneUtils` switches it on and off.
class Sanctuary3DScreen : public UIScreen, public IBackdrop {
public:
    static void Describe(Type<Sanctuary3DScreen>& type);
    static std::string SceneName();

    /// False again while the set-up reruns.
    bool SanctuaryReady() const { return m_sanctuaryReady; }
    /// Runs the set-up again. The cats that have agents keep them.
    void RespawnSanctuary();

    /// The owned cats' agents, seated or parked.
    const std::vector<Handle<CatAgent>>& SanctuaryCats() const { return m_sanctuaryCats; }
    void SpawnCatAgents();
    /// Only an owned cat that has no agent yet. -1 leaves the seat, or the idle, to chance.
    void SpawnCat(const std::shared_ptr<const CatData>& cat, int position = -1, int anim = -1);
    void RemoveCat(int catID);
    void SetCatVisible(int catID, bool isVisible) const;
    void SetAllCatsVisible(bool isVisible) const;
    /// While a refresh is not allowed, new cats wait to be spawned.
    void ToggleSanctuaryRefresh(bool refreshAllowed);
    /// While the sanctuary is switched off, this waits until it is next switched on.
    void ShuffleCats();
    void PlayNewCatVFX(const CatAgent& targetCat) const;
    /// An owned cat that has just come: its agent, if it has none yet, and the new cat's puff where it sits.
    void WelcomeCat(const std::shared_ptr<const CatData>& cat);
    void OnBreedStarted(int motherID, int fatherID);
    void OnBreedCollectFinished(int selectedCatID, int motherID, int fatherID);

    void EnableHighPostProcessVolume(bool enable) const;
    /// It stays off at low quality.
    void EnableHeroCamPostProcessOverride(bool enable) const;

    /// Stages a cat at the living room's flap, to ask for permission to send notifications.
    void ShowEnableNotifsSetup(std::shared_ptr<const CatData> cat) const;
    void HideEnableNotifsSetup() const;

    const Handle<Camera>& GetCamera() const { return m_camera; }
    Handle<Camera> BackdropCamera() const override { return m_camera; }
    void SetBackdropActive(bool active) override;
    void HoldDefaultView(bool active) override;
    const Handle<CameraBrain>& GetCameraBrain() const { return m_cameraBrain; }
    /// Whether the sanctuary's view is still blending between two cameras.
    static bool CameraBlending();
    const Handle<AspectRatioCameraComponent>& CameraAspectRatioComponent() const {
        return m_cameraAspectRatioComponent;
    }
    const Handle<SceneObject>& PlayerCameraController() const { return m_playerCameraController; }
    const Handle<CatSpawnManager>& GetCatSpawnManager() const { return m_catSpawnManager; }
    const Handle<SanctuaryPropSpawner>& PropSpawner() const { return m_propSpawner; }
    const Handle<SceneObject>& FirstExperience() const { return m_firstExperience; }

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    Routine SetUp();
    void SetUpCameras() const;
    void OnCatUpdated(const std::shared_ptr<const CatData>& cat);
    Handle<CatAgent> FindAgent(int catID) const;

    Handle<Camera> m_camera;
    Handle<CameraBrain> m_cameraBrain;
    Handle<AspectRatioCameraComponent> m_cameraAspectRatioComponent;
    Handle<SceneObject> m_playerCameraController;
    Handle<CatSpawnManager> m_catSpawnManager;
    Handle<SanctuaryPropSpawner> m_propSpawner;
    int m_shuffleCatsTimeSeconds = 300;
    Handle<SceneObject> m_enableNotifsSetup;
    Handle<CatAgent> m_enableNotifsCat;
    Handle<SceneObject> m_newCatVFXParent;
    Handle<ParticleSystem> m_newCatVFX;
    std::string m_newCatSFX;
    Handle<SceneObject> m_firstExperience;
    Handle<SceneObject> m_highPostProcessVolume;
    Handle<SceneObject> m_postProcessOverrideProfileHero;

    bool m_sanctuaryReady = false;
    std::vector<Handle<CatAgent>> m_sanctuaryCats;
    /// In real seconds since start-up.
    double m_nextCatShuffleTime = -1;
    bool m_sanctuaryRefreshBlocked = false;
    std::vector<std::shared_ptr<const CatData>> m_catsPendingRefresh;
};
