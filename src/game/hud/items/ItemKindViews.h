#pragma once

#include "game/hud/props/PropViews.h"
#include "lib/content/bundles/BundleResourceField.h"

class Sprite;

// Item views that show what kind of thing an item is. They go beneath an `ItemComposite`.

/// Shows its object for props and their blueprints.
class ShowIfBlueprintComponent : public AItemView {
public:
    void Show(const ItemPtr& item) override;
};

/// Shows its object for everything but furniture.
class ShowIfItemComponent : public AItemView {
public:
    static void Describe(Type<ShowIfItemComponent>& type);

    void Show(const ItemPtr& item) override;

private:
    bool m_includeStickers = true;
};

class ShowIfStickerComponent : public AItemView {
public:
    void Show(const ItemPtr& item) override;
};

/// A star for each grade of rarity; a blueprint has that of its prop. Without any, its object is hidden.
class ItemRarityComponent : public APropView, public Ombrel::UI::IInformationView<int> {
public:
    static void Describe(Type<ItemRarityComponent>& type);

    using APropView::Show;
    void Show(const ItemPtr& item) override;
    void Show(const int& rarity) override;

private:
    std::vector<Handle<SceneObject>> m_stars;
};

/// The name of the item's type or, for a breeding modifier, whose gene it passes on.
class ItemShortInfoComponent : public AItemView {
public:
    static void Describe(Type<ItemShortInfoComponent>& type);

    void Show(const ItemPtr& item) override;

private:
    Handle<Ombrel::UI::LocaliseTextBase> m_text;
};

/// A picture from its own list, by item id.
class ItemShowProvidedImageComponent : public AItemView {
public:
    static void Describe(Type<ItemShowProvidedImageComponent>& type);

    void Show(const ItemPtr& item) override;

private:
    Handle<Ombrel::UI::SpriteAsyncImage> m_image;
    std::map<int, SpriteResourceField> m_itemImages;
};

/// How strong a breeding modifier is. Nothing for any other item.
class ItemStrengthIconComponent : public AItemView {
public:
    static void Describe(Type<ItemStrengthIconComponent>& type);

    void Show(const ItemPtr& item) override;

private:
    Handle<ImageGraphic> m_image;
    /// Tier 1 first.
    std::vector<std::shared_ptr<Sprite>> m_strengthTierSprites;
};

/// The icon and the name of the first of its categories that the item belongs to.
class ItemTypeComponent : public AItemView {
public:
    static void Describe(Type<ItemTypeComponent>& type);

    void Show(const ItemPtr& item) override;

private:
    struct TypeDisplay {
        static void Describe(Type<TypeDisplay>& type);

        int ItemType = -1;
        std::shared_ptr<::Sprite> Sprite;
        std::string NameKey;
    };

    std::vector<TypeDisplay> m_categories;
    Handle<ImageGraphic> m_image;
    Handle<Ombrel::UI::LocaliseTextBase> m_nameText;
};
