/*
 * Maps a currency to its icon through data that must name the icons, and answers a missing entry
 * with null and no log.
 */
#include "game/balancing/presentation/CurrencyUISettings.h"

#include "engine/assets/Type.h"
#include "engine/canvas/Sprite.h"

VELMORA_TYPE(CurrencyUISettings)

void CurrencyUISettings::Describe(Type<CurrencyUISettings>& type) {
    type.Required("icons", &CurrencyUISettings::m_icons);
}

std::shared_ptr<Sprite> CurrencyUISettings::GetSprite(CurrencyType currencyType) const {
    const auto icon = m_icons.find(currencyType);
    return icon == m_icons.end() ? nullptr : icon->second;
}
