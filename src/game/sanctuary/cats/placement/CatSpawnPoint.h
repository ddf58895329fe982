#pragma once

#include "engine/scene/Component.h"
#include "game/sanctuary/cats/agents/CatIdles.h"

class CatAgent;
class CatPhotoCamPlayerInputSettings;
class CatSpawnPickerParent;
class SanctuaryPropSpace;
class SanctuaryRoomScreen;
class VirtualCamera;

/// A place in a room where one cat can sit: how it faces, the idles it may play there and the cameras that frame it.
/// A point needs a child, which carries its profile camera, before it is offered to the `CatSpawnManager`.
class CatSpawnPoint : public Component {
public:
    using IdleList = std::vector<SanctuaryIdleAnimations>;

    static void Describe(Type<CatSpawnPoint>& type);

    /// How far above its seat a seated cat's head reaches, which a photo must show as well as the seat.
    static constexpr float FramingHeight = 2.6f;

    Vec3 Position() const { return Object().Position(); }
    virtual Quat CatRotation() const { return Object().Rotation(); }
    /// Where the studio shows the point's icon.
    virtual Vec3 PhotoSpotIconPosition() const { return Position(); }

    const Handle<CatAgent>& CurrentCat() const { return m_currentCatAgent; }
    /// For `CatAgent::SetSpawnPoint`, which keeps both sides in step.
    void SetCat(Handle<CatAgent> agent) { m_currentCatAgent = std::move(agent); }
    /// Parks the occupant.
    virtual void DeactivateSpawn();

    SanctuaryIdleAnimationsPrevious ValidIdleAnimations() const { return m_validIdleAnimations; }
    const IdleList& ValidIdleAnimationList() const { return m_validIdleAnimationList; }
    bool DifferentKittenAnims() const { return m_differentKittenAnims; }
    const IdleList& ValidKittenIdleAnimationList() const { return m_validKittenIdleAnimationList; }

    bool IsHeroSpawn() const { return m_isHeroSpawn && m_heroCameraPoint; }
    Handle<VirtualCamera> HeroCamera() const;
    bool IsRoomForPointActive() const;
    /// Outside the home view as it starts. Such points fill last, so that a small household is all in sight.
    bool IsOutlying() const { return m_outlying; }
    /// The tutorial's intro seats cats on such points.
    bool NUFSpawnPoint() const { return m_nufSpawnPoint; }

    /// False for a point without children.
    Handle<SceneObject> CatProfileCameraPoint();
    /// These make the profile camera's point if there is none.
    Vec3 CameraPosition() { return CreateProfileCameraTransform().Position(); }
    Quat CameraRotation() { return CreateProfileCameraTransform().Rotation(); }
    void SetCameraPosition(Vec3 position) { CreateProfileCameraTransform().SetPosition(position); }
    void SetCameraRotation(Quat rotation) { CreateProfileCameraTransform().SetRotation(rotation); }
    /// A field of view of 0 keeps the camera's own.
    void ActivateProfileCameraPoint(bool activeState, float fov);

    bool IsPhotoSpot() const { return m_isPhotoSpot; }
    const Handle<CatPhotoCamPlayerInputSettings>& CameraPlayerInputSettings() const {
        return m_cameraPlayerInputSettings;
    }
    /// The photo spots that may, and that may not, use the point.
    const std::vector<std::string>& PhotoSpotWhiteList() const { return m_photoSpotWhiteList; }
    const std::vector<std::string>& PhotoSpotBlackList() const { return m_photoSpotBlackList; }

    /// The furniture spot that the point is in, if any.
    Handle<SanctuaryPropSpace> PropSpace() const;
    /// The analytics name of the item that stands in that spot; empty without one.
    std::string ItemANXName() const;

    bool ParentControlsThisSpawnPoint() const { return m_parentControlsThisSpawnPoint; }
    const Handle<CatSpawnPickerParent>& SpawnPickerParent() const { return m_spawnPickerParent; }
    void SetSpawnPickerParent(Handle<CatSpawnPickerParent> parent) { m_spawnPickerParent = std::move(parent); }

protected:
    explicit CatSpawnPoint(bool parentControls) : m_parentControlsThisSpawnPoint(parentControls) {}

    /// How a point that no picker controls offers itself.
    virtual void SetupSpawnPoints() = 0;
    /// The id of the prop whose seat this is; none outside a spot, and while the spot shows a preview.
    std::optional<int> EquippedPropID() const;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    SceneObject& CreateProfileCameraTransform();

    Handle<CatPhotoCamPlayerInputSettings> m_cameraPlayerInputSettings;
    SanctuaryIdleAnimationsPrevious m_validIdleAnimations = SanctuaryIdleAnimationsPrevious::Sit;
    IdleList m_validIdleAnimationList;
    bool m_differentKittenAnims = false;
    IdleList m_validKittenIdleAnimationList;
    Handle<SceneObject> m_catProfileCameraPoint;
    bool m_isPhotoSpot = true;
    bool m_isHeroSpawn = false;
    Handle<SceneObject> m_heroCameraPoint;
    Handle<CatSpawnPickerParent> m_spawnPickerParent;
    bool m_parentControlsThisSpawnPoint;
    bool m_outlying = false;
    bool m_nufSpawnPoint = false;
    std::vector<std::string> m_photoSpotWhiteList, m_photoSpotBlackList;
    Handle<CatAgent> m_currentCatAgent;
};
