/*
 * Ties a raw image in the interface to the cameras of a handle. While enabled and not frozen it is
 * registered under its handle name, and its picture arrives through SetTexture. Freezing puts a
 * copy of the pixels in its place and ends the registration; setting the handle name again is the
 * way back.
 */
#include "game/sanctuary/views3d/UI3DImage.h"

#include "engine/assets/Type.h"
#include "engine/async/Tween.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/render/Texture.h"
#include "game/sanctuary/views3d/UI3DCamera.h"

namespace {

constexpr float FadeSeconds = 0.5f;

}  // namespace

VELMORA_TYPE(UI3DImage)

void UI3DImage::Describe(Type<UI3DImage>& type) {
    type.Optional("targetHandleName", &UI3DImage::m_targetHandleName)
        .Optional("fadeIn", &UI3DImage::m_fadeIn)
        .Required("rawImage", &UI3DImage::m_rawImage);
}

void UI3DImage::OnEnable() {
    // A frozen image that is enabled again keeps its still and stays unregistered.
    if (m_isFrozen) return;
    SetTexture(nullptr);
    UI3DCamera::RegisterUI3DImage(m_targetHandleName, this);
}

void UI3DImage::OnDisable() {
    UI3DCamera::UnregisterUI3DImage(m_targetHandleName, this);
}

void UI3DImage::SetTargetHandleName(std::string handleName) {
    // This must come before the name changes, since the registration is looked up under the old
    // one.
    OnDisable();
    m_targetHandleName = std::move(handleName);
    m_isFrozen = false;
    if (IsActiveAndEnabled()) OnEnable();
}

void UI3DImage::SetTexture(std::shared_ptr<Texture> texture) {
    if (!m_rawImage) return;
    // Read before SetEnabled below: only going from hidden to shown fades, not a change from one
    // texture to another.
    const bool appears = texture && !m_rawImage->IsEnabled();
    m_rawImage->SetEnabled(texture != nullptr);
    m_rawImage->SetTexture(std::move(texture));
    if (!appears || !m_fadeIn) return;
    Tween::KillAll(m_rawImage.Get());
    m_rawImage->SetColour(Colour::White().WithAlpha(0));
    Tween::Alpha(m_rawImage, 1, FadeSeconds);
}

void UI3DImage::SetFrozen(bool frozen) {
    if (frozen == m_isFrozen) return;
    // Setting the same name again clears the flag and, if the image is enabled, registers it
    // afresh.
    if (!frozen) return SetTargetHandleName(m_targetHandleName);
    if (!m_rawImage->GetTexture()) return;

    // Copied before unregistering, while the image still holds the camera's texture.
    auto still = std::make_shared<Texture>(m_rawImage->GetTexture()->ReadPixels());
    UI3DCamera::UnregisterUI3DImage(m_targetHandleName, this);
    // Straight onto the image: the same picture must not fade in again.
    m_rawImage->SetTexture(std::move(still));
    m_rawImage->SetEnabled(true);
    m_isFrozen = true;
}

Task<> UI3DImage::SetFrozenAfterNext(bool frozen) {
    co_await NextFrame();
    co_await WaitUntil([this] { return IsDestroyed() || m_rawImage->GetTexture(); });
    if (!IsDestroyed()) SetFrozen(frozen);
}
