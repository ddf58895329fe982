#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"

class RawImage;
class Texture;

/// Shows what the `UI3DCamera` of a handle sees. Frozen, it keeps a copy of the picture and lets the camera rest.
class UI3DImage : public Component {
public:
    static void Describe(Type<UI3DImage>& type);

    /// Also unfreezes it.
    void SetTargetHandleName(std::string handleName);
    /// Without a texture the image is hidden.
    void SetTexture(std::shared_ptr<Texture> texture);

    bool IsFrozen() const { return m_isFrozen; }
    /// An image that has no picture yet cannot be frozen.
    void SetFrozen(bool frozen);
    /// Waits a frame, and for a picture, first.
    Task<> SetFrozenAfterNext(bool frozen);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string m_targetHandleName;
    bool m_fadeIn = false;
    Handle<RawImage> m_rawImage;
    bool m_isFrozen = false;
};
