#pragma once

#include "game/model/items/ItemPtr.h"
#include "lib/ui/widgets/AInformationComposite.h"

class ImageGraphic;

namespace Ombrel::UI {
class ImageSlicedFilled;
class LocaliseTextBase;
class SmartText;
class SpriteAsyncImage;
}  // namespace Ombrel::UI

// The parts from which item cells and popups are put together. Each shows one thing about an item.

/// Hands an item to every item view beneath it.
class ItemComposite : public Ombrel::UI::AInformationComposite<ItemPtr> {};

class AItemView : public Component, public Ombrel::UI::IInformationView<ItemPtr> {};

class ItemNameComponent : public AItemView {
public:
    static void Describe(Type<ItemNameComponent>& type);
    void Show(const ItemPtr& item) override;

private:
    Handle<Ombrel::UI::LocaliseTextBase> m_nameText;
};

/// Furniture shares one description for each kind.
class ItemDescriptionComponent : public AItemView {
public:
    static void Describe(Type<ItemDescriptionComponent>& type);
    static std::string GetDescriptionKey(const Balancing::ItemData& item);
    void Show(const ItemPtr& item) override;

private:
    Handle<Ombrel::UI::LocaliseTextBase> m_descriptionText;
};

/// The same description, for a text without a key of its own.
class ItemDetailsDescriptionComponent : public AItemView {
public:
    static void Describe(Type<ItemDetailsDescriptionComponent>& type);
    void Show(const ItemPtr& item) override;

private:
    Handle<Ombrel::UI::SmartText> m_descriptionText;
};

class ItemImageComponent : public AItemView {
public:
    static void Describe(Type<ItemImageComponent>& type);
    void Show(const ItemPtr& item) override;

private:
    Handle<Ombrel::UI::SpriteAsyncImage> m_image;
    bool m_small = false;
    bool m_category = false;
    bool m_fadeInOnLoad = false;
};

class ItemOwnedComponent : public AItemView {
public:
    static void Describe(Type<ItemOwnedComponent>& type);
    void Show(const ItemPtr& item) override;

private:
    Handle<SceneObject> m_unownedIndicator;
    Handle<SceneObject> m_ownedIndicator;
};

/// "×3", or with `showBlueprintSpecialTotals`, for furniture, the parts held out of those that a build takes.
class ItemQuantityComponent : public AItemView {
public:
    static void Describe(Type<ItemQuantityComponent>& type);
    void Show(const ItemPtr& item) override;

private:
    void ShowBlueprintTotals(const Balancing::ItemData& item);

    Handle<Ombrel::UI::LocaliseTextBase> m_quantityText;
    Handle<ImageGraphic> m_fillBar;
    bool m_showBlueprintSpecialTotals = false;
};

/// The parts held towards a prop's next level. The bar is full at the last level, and empty for an item without levels.
class ItemLevelProgressComponent : public AItemView {
public:
    static void Describe(Type<ItemLevelProgressComponent>& type);
    void Show(const ItemPtr& item) override;

private:
    void SetFill(float amount);

    Handle<ImageGraphic> m_progressBar;
    Handle<Ombrel::UI::ImageSlicedFilled> m_progressBarSliced;
    Handle<Ombrel::UI::LocaliseTextBase> m_progressText;
    std::string m_progressKey = "core.out_of";
};

/// The icon of the furniture spot that a prop, or a blueprint's prop, goes into.
class ItemPropLocationIconComponent : public AItemView {
public:
    static void Describe(Type<ItemPropLocationIconComponent>& type);
    void Show(const ItemPtr& item) override;

private:
    Handle<ImageGraphic> m_image;
};
