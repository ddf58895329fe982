#pragma once

#include "engine/scene/Component.h"

class Camera;
class NodeCamera;
class PhotoCustomiseCatManager;
class PhotoCustomisePropManager;
class RawImage;
class RectTransform;
class RenderTarget;
class SanctuaryPropSpace;
class Texture;
namespace Balancing {
struct ItemData;
}

/// A small still of the photo as the spot's camera would take it, remade whenever the staged cats or props change, so
/// that the player sees the whole shot while a strip covers part of the room.
class PhotoCustomisePreview : public Component {
public:
    static void Describe(Type<PhotoCustomisePreview>& type);

    /// On entering the studio: the spot's camera, then a first still.
    void Init();
    void SetupCamera();
    /// Starts a capture, unless one is running: changes made meanwhile show with the next one.
    void RefreshPhoto();

    bool Capturing() const { return static_cast<bool>(m_capture); }
    const std::shared_ptr<Texture>& Still() const { return m_cameraCaptureTexture; }

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    Routine Capture();
    void OnPropEquipped(const Handle<SanctuaryPropSpace>&, const std::shared_ptr<const Balancing::ItemData>&);

    Handle<PhotoCustomiseCatManager> m_catManager;
    Handle<PhotoCustomisePropManager> m_propManager;
    Handle<RawImage> m_image;
    Handle<Camera> m_cameraToCaptureWith;
    /// The photo's frame on the screen, which the still is cropped to.
    Handle<RectTransform> m_aperture;
    Handle<NodeCamera> m_nodeCamera;
    std::shared_ptr<RenderTarget> m_renderTexture;
    std::shared_ptr<Texture> m_cameraCaptureTexture;
    RoutineHandle m_capture;
    bool m_subscribed = false;
};
