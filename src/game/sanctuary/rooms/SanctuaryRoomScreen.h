#pragma once

#include <array>

#include "engine/base/Enum.h"
#include "lib/ui/flow/UIView.h"

class ClipPlayer;
class LightCrossfaderManager;
class PostProcessVolume;
class SanctuaryPropSpace;
class VirtualCamera;

/// One room, in a scene of its own: its furniture spots, cameras and lights. Every room stays loaded and registered
/// with the `RoomManager`, and all stand in the same place, so only the current one shows its shell and furniture.
class SanctuaryRoomScreen : public UIScreen {
public:
    enum class SanctuaryCameraTypes { DEFAULT, PROP_EDITOR, PROP_EDITOR_IPAD, PROP_SELECT, NUF };

    static void Describe(Type<SanctuaryRoomScreen>& type);

    virtual int RoomID() const = 0;
    bool IsUnlocked() const;

    /// Shows and furnishes the room, or hides and empties it.
    Routine Refresh(bool activeState);
    Routine SpawnPropsForRoom() const;

    /// In the order of `SanctuaryCameraTypes`.
    std::array<Handle<VirtualCamera>, 5> Cameras() const {
        return {m_sanctuaryDefaultVCam, m_propEditorVCam, m_propEditorIPadVCam, m_propSelectVCam, m_nufCamera};
    }
    Handle<VirtualCamera> GetCamera(SanctuaryCameraTypes type) const { return Cameras()[static_cast<size_t>(type)]; }
    const Handle<VirtualCamera>& SanctuaryDefaultVCam() const { return m_sanctuaryDefaultVCam; }
    /// Opposite corners of what the player may pan the home view over.
    Vec3 MinViewBounds() const { return m_minViewBounds->Position(); }
    Vec3 MaxViewBounds() const { return m_maxViewBounds->Position(); }

    const std::vector<Handle<SanctuaryPropSpace>>& PropSpaces() const { return m_propSpaces; }
    const Handle<LightCrossfaderManager>& CrossfaderManager() const { return m_lightCrossfaderManager; }
    /// The room without its furniture, for the photo renderer to copy.
    const std::vector<Handle<SceneObject>>& BackgroundObjects() const { return m_backgroundObjects; }
    const Handle<PostProcessVolume>& PostProcessFX() const { return m_postProcessFX; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    std::vector<Handle<SanctuaryPropSpace>> m_propSpaces;
    Handle<LightCrossfaderManager> m_lightCrossfaderManager;
    Handle<VirtualCamera> m_sanctuaryDefaultVCam;
    Handle<VirtualCamera> m_propEditorVCam;
    Handle<VirtualCamera> m_propEditorIPadVCam;
    Handle<VirtualCamera> m_propSelectVCam;
    Handle<VirtualCamera> m_nufCamera;
    Handle<SceneObject> m_minViewBounds, m_maxViewBounds;
    std::vector<Handle<SceneObject>> m_backgroundObjects;
    Handle<PostProcessVolume> m_postProcessFX;
    /// Active only while this is the current room.
    std::vector<Handle<SceneObject>> m_activeObjects;
};

VELMORA_ENUM(SanctuaryRoomScreen::SanctuaryCameraTypes, DEFAULT, PROP_EDITOR, PROP_EDITOR_IPAD, PROP_SELECT, NUF)

/// The living room.
class SanctuaryRoom1 : public SanctuaryRoomScreen {
public:
    static void Describe(Type<SanctuaryRoom1>& type);

    int RoomID() const override { return 1; }
    /// The camera that the aspect-ratio rules start from.
    const Handle<VirtualCamera>& MainVirtualCamera() const { return m_mainVirtualCamera; }
    const Handle<ClipPlayer>& CatFlapAnim() const { return m_catFlapAnim; }

private:
    Handle<VirtualCamera> m_mainVirtualCamera;
    Handle<ClipPlayer> m_catFlapAnim;
};

/// The bedroom.
class SanctuaryRoom2 : public SanctuaryRoomScreen {
public:
    int RoomID() const override { return 2; }
};

/// A room that nothing unlocks yet.
class SanctuaryRoom3 : public SanctuaryRoomScreen {
public:
    int RoomID() const override { return 3; }
};
