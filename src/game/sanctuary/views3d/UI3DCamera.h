#pragma once

#include "engine/render/Pixels.h"
#include "engine/scene/Component.h"

class Camera;
class RenderTarget;
class UI3DImage;

/// Keeps its object, a 3D set, active for as long as at least one camera is looking at it.
class ReferenceCountedObjectToggler : public Component {
public:
    void IncrementReference();
    void DecrementReference();

private:
    int m_referenceCount = 0;
};

/// A camera whose picture appears in the interface, in every `UI3DImage` that names its handle. Of the cameras that
/// share a handle the one enabled last draws, and none does while no image shows it.
class UI3DCamera : public Component {
public:
    static void Describe(Type<UI3DCamera>& type);

    static void RegisterUI3DImage(const std::string& targetHandle, const Handle<UI3DImage>& image);
    static void UnregisterUI3DImage(const std::string& targetHandle, const Handle<UI3DImage>& image);

    void SetHandleName(std::string newHandleName);

    /// The images on show in which `camera` is the one that draws, topmost last: where a finger on the interface
    /// touches what that camera sees.
    static std::vector<Handle<UI3DImage>> ImagesShowing(const Camera& camera);

    /// Who shows, and who may draw, one handle.
    struct CameraHandleRegistry {
        std::vector<Handle<UI3DCamera>> UI3DCameraHandlers;
        std::vector<Handle<UI3DImage>> RegisteredImageHandle;
        Handle<UI3DCamera> LastActiveCameraHandle;
    };

protected:
    void OnCreate() override;
    void OnEnable() override { Register(); }
    void OnDisable() override { Deregister(); }
    void OnLateUpdate() override;

private:
    static void UpdateActiveCameraHandle(CameraHandleRegistry& registry);

    void Register();
    void Deregister();
    void EnableCamera() const;
    void DisableCamera();
    /// True when it had to make the texture.
    bool InitRenderTexture();
    PixelSize FittedSize() const;
    /// Whether a camera that redraws at its own rate draws in this frame.
    bool RedrawsThisFrame() const;

    std::string m_handleName;
    Handle<Camera> m_camera;
    /// Draws once for each texture, instead of every frame.
    bool m_staticBackground = false;
    bool m_fullScreen = true;
    IVec2 m_textureSize{0};
    /// The texture, of `textureSize`'s shape, only as large as the images show it, and never larger than that.
    bool m_fitToImages = false;
    Handle<ReferenceCountedObjectToggler> m_3DObjectRoot;
    /// Redraws the picture about this often at the frame rate that the game aims at, in turn with the other cameras of
    /// the same rate, rather than every frame shown: a cat that breathes slowly looks the same at half the frames, for
    /// half the work. 0 draws every frame.
    float m_redrawsASecond = 0;
    int m_turn = 0;
    int m_lastFrameDrawn = -1;

    /// Only while it is the one that draws.
    std::shared_ptr<RenderTarget> m_renderTexture;
};
