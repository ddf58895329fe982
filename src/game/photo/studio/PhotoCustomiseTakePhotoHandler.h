#pragma once

#include "engine/scene/Component.h"
#include "game/photo/edit/PhotoEditScreen.h"

class Camera;
class PhotoCustomiseCatManager;
class PhotoCustomisePropManager;
class PhotoCustomiseRequirementsManager;
class PhotoCustomiseScreen;

/// Where the studio hands the staged photo on: the cats, their agents, the props and the tags found go to the screen
/// on which the player frames and takes the photo.
class PhotoCustomiseTakePhotoHandler : public Component {
public:
    static void Describe(Type<PhotoCustomiseTakePhotoHandler>& type);

    void Init();
    /// Whether there is a screen to hand the photo on to.
    bool CanHandOn() const;
    void NextButtonOnClick();
    /// The staged cats, their agents, the props and the studio's own list of found tags.
    std::shared_ptr<PhotoEditScreen::EnterParams> GetEditScreenEnterParams() const;

private:
    void OnRequirementsStatusUpdated(bool) {}
    /// Unless the tutorial waives it, the requirement must be met.
    bool PassesGate() const;

    Handle<PhotoCustomisePropManager> m_propManager;
    Handle<PhotoCustomiseCatManager> m_catManager;
    Handle<PhotoCustomiseRequirementsManager> m_requirementsManager;
    Handle<PhotoCustomiseScreen> m_screen;
    Handle<Camera> m_mainCamera;
};
