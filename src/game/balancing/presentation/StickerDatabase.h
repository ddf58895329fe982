#pragma once

#include "lib/content/bundles/BundleResourceField.h"
#include "lib/core/Singleton.h"

/// The pictures of the stickers, by their item ids.
class StickerDatabase : public Ombrel::Core::Singleton<StickerDatabase> {
public:
    struct StickerData {
        static void Describe(Type<StickerData>& type);

        int ID = -1;
        SpriteResourceField SpriteResource;
        /// Shown in a collection until the player has the sticker.
        SpriteResourceField UndiscoveredSpriteResource;
    };

    static void Describe(Type<StickerDatabase>& type);

    /// Logs a miss.
    const StickerData* GetSticker(int id) const;

private:
    std::vector<StickerData> m_stickers;
};
