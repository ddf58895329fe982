#pragma once

#include <map>

#include "engine/assets/Assets.h"
#include "lib/content/bundles/BundleResourceField.h"

/// The pictures of items, and the icons of furniture spots. It ships with the game, as "config/ui/Items".
class ItemUISettings : public Asset {
public:
    struct ItemUIData {
        static void Describe(Type<ItemUIData>& type);

        SpriteResourceField UISprite;
        /// These two may be left empty.
        SpriteResourceField UISpriteSmall;
        SpriteResourceField UISpriteCategory;
    };

    static void Describe(Type<ItemUISettings>& type);

    /// A sticker's picture comes from the `StickerDatabase`, and a blueprint without one of its own shows its prop's.
    /// An item without any gives a field that is not valid.
    SpriteResourceField GetUISprite(int itemID, bool small = false, bool category = false) const;
    static bool IsSticker(int itemID);

    /// By furniture spot id.
    const std::map<int, std::shared_ptr<Sprite>>& PropCategoryIcons() const { return m_propCategoryIcons; }
    /// Falls back on the `PropIconDatabase`.
    std::shared_ptr<Sprite> GetCategoryIcon(int spotID) const;

private:
    const ItemUIData* FindOwnOrProps(int itemID) const;

    std::map<int, ItemUIData> m_itemUIData;
    std::map<int, std::shared_ptr<Sprite>> m_propCategoryIcons;
};
