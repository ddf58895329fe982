/*
 * Puts sprites on an image, either from a bundle field or ready made. LoadSprite hands the base
 * class three steps, to load, show and unload, while SetSprite has nothing to load; both end in
 * ShowSprite.
 */
#include "lib/ui/widgets/images/SpriteAsyncImage.h"

#include "engine/assets/Type.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/graphics/ImageGraphic.h"

namespace Ombrel::UI {

VELMORA_TYPE(SpriteAsyncImage)

void SpriteAsyncImage::Describe(Type<SpriteAsyncImage>& type) {
    type.Base<AAsyncImage>().Optional("image", &SpriteAsyncImage::m_image);
}

void SpriteAsyncImage::LoadSprite(const SpriteResourceField& sprite, bool doFade) {
    if (!sprite.IsValid()) return FadeToNone();
    // HasAsset is asked as well because a fade to nothing leaves the last field recorded.
    if (HasAsset() && sprite == m_lastSpriteData && !doFade) return;

    m_lastSpriteData = sprite;
    // Each step holds its own copy of the field, so the unload still names this sprite after a
    // later call has replaced `m_lastSpriteData`.
    Set({
        .Load = [sprite] { return sprite.Load(); },
        .UpdateImage = [this, sprite] { ShowSprite(sprite.Resource()); },
        .Unload = [sprite] { sprite.Unload(); },
    });
}

void SpriteAsyncImage::SetSprite(std::shared_ptr<Sprite> sprite, bool doFade) {
    if (doFade) return FadeOutAndIn([this, sprite] { ShowSprite(sprite); });
    ResetImage();
    ShowSprite(sprite);
    // An earlier fade may have left the group partly clear.
    GetCanvasGroup()->SetAlpha(1);
}

void SpriteAsyncImage::ShowSprite(std::shared_ptr<Sprite> sprite) const {
    (m_image ? m_image : GetComponent<ImageGraphic>())->SetSprite(std::move(sprite));
}

}  // namespace Ombrel::UI
