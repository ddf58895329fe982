/*
 * Finds a sticker's pictures by a linear search on its id, and logs a data error when there is
 * none.
 */
#include "game/balancing/presentation/StickerDatabase.h"

#include "engine/assets/Type.h"
#include "game/app/LogID.h"

VELMORA_TYPE(StickerDatabase)

void StickerDatabase::StickerData::Describe(Type<StickerData>& type) {
    type.Required("id", &StickerData::ID)
        .Required("sprite", &StickerData::SpriteResource)
        .Optional("undiscovered", &StickerData::UndiscoveredSpriteResource);
}

void StickerDatabase::Describe(Type<StickerDatabase>& type) {
    type.Optional("stickers", &StickerDatabase::m_stickers);
}

const StickerDatabase::StickerData* StickerDatabase::GetSticker(int id) const {
    const auto sticker = std::ranges::find(m_stickers, id, &StickerData::ID);
    // The first entry wins if an id is repeated. The pointer leads into the vector, so it is valid
    // while the list stays unchanged.
    if (sticker != m_stickers.end()) return &*sticker;
    Log::Error(LogID::DATA, "Cannot find sticker for ID: {0}", id);
    return nullptr;
}
