#pragma once

#include "engine/base/Event.h"
#include "engine/canvas/events/PointerEvents.h"
#include "engine/scene/Component.h"

class Canvas;
class ImageGraphic;
class PhotoStickerContainer;
class RectTransform;
namespace Ombrel::UI {
class SpriteAsyncImage;
}

/// One sticker on a photo. One finger drags it; two scale it (0.1 to 10) and turn it, but only while it is the active
/// sticker. Dropped outside the photo frame, it is deleted.
class PhotoSticker : public Component, public IDragHandler, public IPressHandler {
public:
    static void Describe(Type<PhotoSticker>& type);

    static Event<>& OnStickerBeginDrag();
    static Event<>& OnStickerEndDrag();

    void Init(int id, Handle<Canvas> canvas, Handle<PhotoStickerContainer> container);
    /// Brings it to the front and makes it the active one.
    void EnableControls();
    void SetValidState(bool valid);
    /// Whether its centre lies in the frame, its border included.
    bool IsValidSpot() const;
    void Delete();
    void Confirm();
    void SetActive(bool active) { m_active = active; }
    bool IsActive() const { return m_active; }

    int StickerID() const { return m_stickerID; }
    float Scale() const { return m_scale; }
    float Angle() const { return m_angle; }
    Vec2 Position() const;
    const Handle<Ombrel::UI::SpriteAsyncImage>& Picture() const { return m_sprite; }

    /// Called each frame with the touches that are down; exposed so that a gesture can be driven without a window.
    void ProcessGesture(std::span<const struct Touch> touches);

    void OnPointerDown(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

protected:
    void OnUpdate() override;

private:
    void ApplyPictureTransform() const;

    Handle<Ombrel::UI::SpriteAsyncImage> m_sprite;
    Handle<ImageGraphic> m_image;
    std::vector<Handle<SceneObject>> m_controlObjects;
    float m_scaleMultiplier = 1;
    float m_scaleMin = 0.1f, m_scaleMax = 10;
    float m_rotateMultiplier = 1;
    Colour m_validColor = Colour::White();
    Colour m_invalidColor{0.9f, 0.28f, 0.3f, 1};
    Handle<SceneObject> m_invalidObject;

    int m_stickerID = 0;
    float m_scale = 1;
    float m_angle = 0;
    bool m_active = false;
    bool m_processingGesture = false;
    float m_previousDistance = 0, m_previousAngle = 0;
    Handle<Canvas> m_canvas;
    Handle<PhotoStickerContainer> m_container;
};
