#pragma once

#include <map>

#include "engine/assets/Assets.h"
#include "game/balancing/CurrencyType.h"

class Sprite;

/// The icon of each currency. It ships with the game, as "config/ui/Currencies".
class CurrencyUISettings : public Asset {
public:
    static void Describe(Type<CurrencyUISettings>& type);

    /// Null for a currency without one.
    std::shared_ptr<Sprite> GetSprite(CurrencyType currencyType) const;

private:
    std::map<CurrencyType, std::shared_ptr<Sprite>> m_icons;
};
