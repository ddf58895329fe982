#pragma once

#include "lib/content/bundles/BundleResourceField.h"
#include "lib/ui/widgets/images/AAsyncImage.h"

class ImageGraphic;

namespace Ombrel::UI {

/// Shows a sprite from a bundle on an image: the one named by `image`, or else that of its own object.
class SpriteAsyncImage : public AAsyncImage {
public:
    static void Describe(Type<SpriteAsyncImage>& type);

    /// Asking for the sprite that it has does nothing, unless `doFade`. A field that names nothing fades it out.
    void LoadSprite(const SpriteResourceField& sprite, bool doFade = false);
    void UnloadSprite() { FadeToNone(); }
    /// For a sprite that needs no loading.
    void SetSprite(std::shared_ptr<Sprite> sprite, bool doFade = false);

private:
    void ShowSprite(std::shared_ptr<Sprite> sprite) const;

    Handle<ImageGraphic> m_image;
    SpriteResourceField m_lastSpriteData;
};

}  // namespace Ombrel::UI

using Ombrel::UI::SpriteAsyncImage;
