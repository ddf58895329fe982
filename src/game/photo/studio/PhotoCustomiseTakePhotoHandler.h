#pragma once

#include "engine/render/Pixels.h"
#include "engine/scene/Component.h"
#include "game/photo/edit/PhotoEditScreen.h"
#include "game/photo/scoring/PhotoSubmitScreen.h"

class Camera;
class RectTransform;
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
    /// Takes the photo straight from the sanctuary's camera, within the mask, and hands it to the submit screen.
    void TakePhotoOnClick();
    /// Captures the masked view and packs its record.
    std::shared_ptr<PhotoSubmitScreen::EnterParams> GetSubmitScreenEnterParams();
    /// The mask's rectangle in the pixels of a W x H picture, counted from its lower-left corner.
    static PixelRect MaskPixels(Vec2 canvas, PixelSize screen, Vec2 mask, Vec2 anchored, bool centred);

private:
    void OnRequirementsStatusUpdated(bool) {}
    /// Unless the tutorial waives it, the requirement must be met.
    bool PassesGate() const;

    Handle<PhotoCustomisePropManager> m_propManager;
    Handle<PhotoCustomiseCatManager> m_catManager;
    Handle<PhotoCustomiseRequirementsManager> m_requirementsManager;
    Handle<PhotoCustomiseScreen> m_screen;
    Handle<RectTransform> m_canvas;
    Handle<SceneObject> m_apertureParent;
    Handle<RectTransform> m_apertureMask;
    bool m_centredPhoto = true;
    Handle<Camera> m_mainCamera;
};
