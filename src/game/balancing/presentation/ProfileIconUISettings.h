#pragma once

#include "engine/assets/Assets.h"
#include "lib/content/bundles/BundleResourceField.h"

/// The portraits that a club can choose from. It ships with the game, as "config/ui/ProfileIcons".
class ProfileIconUISettings : public Asset {
public:
    static void Describe(Type<ProfileIconUISettings>& type);

    int Count() const { return static_cast<int>(m_portraits.size()); }
    /// The generic portrait for an index that the list does not hold.
    const SpriteResourceField& GetPortrait(int profileIndex) const;

private:
    std::vector<SpriteResourceField> m_portraits;
    SpriteResourceField m_genericPortrait;
};
