#pragma once

#include <optional>

#include "engine/base/Event.h"
#include "game/balancing/CurrencyType.h"
#include "game/balancing/economy/RewardTables.h"
#include "game/model/items/ItemPtr.h"
#include "lib/content/bundles/BundleResourceField.h"
#include "lib/ui/widgets/AInformationComposite.h"

class CatComposite;
class CatPortraitComponent;
class CurrencyComposite;
class ItemComposite;
class TextGraphic;
namespace Ombrel::UI {
class SpriteAsyncImage;
}

/// How every reward view receives the row that it shows.
using RewardPtr = std::shared_ptr<const Balancing::RewardData>;
using ARewardView = Ombrel::UI::IInformationView<RewardPtr>;

/// Over any mix of reward views: showing a row here shows it on all of them.
class RewardComposite : public Ombrel::UI::AInformationComposite<RewardPtr> {};

/// A tooltip that opens upwards or downwards over a reward, and closes on the next tap or drag.
class RewardTooltip : public Component {
public:
    static void Describe(Type<RewardTooltip>& type);

    void SetTooltipToUse(bool useUpTooltip);
    void ToggleTooltip();
    void OpenTooltip();
    void CloseTooltip();
    bool IsOpen() const;

    Event<> OnTooltipOpened;

private:
    void OnEnable() override;
    void OnDisable() override { CloseTooltip(); }
    void OnLateUpdate() override;

    Handle<SceneObject> m_upTooltip, m_downTooltip, m_chosen;
    bool m_openedThisFrame = false;
};

/// One currency amount or one item of a reward, in a list of them.
class RewardReusableElement : public Component {
public:
    static void Describe(Type<RewardReusableElement>& type);

    void ShowCurrency(CurrencyType type, int amount);
    void ShowItem(int itemId, int amount);
    void ShowItem(const ItemPtr& item, int amount);
    void ToggleToolTip();

    bool ShowsItem() const { return m_isItem; }
    int ShownID() const { return m_shownID; }
    Handle<RewardTooltip> Tooltip() const { return m_tooltip; }

private:
    Handle<Ombrel::UI::SpriteAsyncImage> m_image;
    Handle<TextGraphic> m_text;
    Handle<ItemComposite> m_itemComposite;
    Handle<SceneObject> m_blueprintBacking, m_stars, m_furnitureElements, m_tooltipTemplate;
    Handle<CurrencyComposite> m_currencyComposite;
    Handle<RewardTooltip> m_tooltip;

    bool m_isItem = false;
    /// The item id or the currency type.
    int m_shownID = -1;
};

/// The currencies and items of a row in a list of elements: currencies first, then items, then the overflow. The list
/// is fixed unless it `grows`, by copies of its last element.
class RewardReusableComponent : public Component, public ARewardView {
public:
    static void Describe(Type<RewardReusableComponent>& type);

    void Show(const RewardPtr& row) override;
    void ShowCurrency(CurrencyType type, int amount);
    void ShowItem(ItemQuantity item);

private:
    /// The next unused element, or none with a warning.
    Handle<RewardReusableElement> NextElement(bool isItem, int id, int amount);
    bool IsExcluded(const ItemPtr& item) const;

    std::vector<Handle<RewardReusableElement>> m_elements;
    std::vector<CurrencyType> m_overflowCurrencies;
    std::vector<int> m_excludedItemTypes;
    bool m_grows = false;
    size_t m_next = 0;
};

/// One currency amount of a row.
class RewardSingleValueComponent : public Component, public ARewardView {
public:
    static void Describe(Type<RewardSingleValueComponent>& type);

    void Show(const RewardPtr& row) override;
    /// Leaves the object's visibility alone. Player XP of 1 or less shows as "?".
    void ShowDirect(int value);
    int Value() const { return m_value; }

private:
    CurrencyType m_currencyType = CurrencyType::Soft;
    Handle<TextGraphic> m_text;
    int m_value = -1;
};

/// One item with its count.
class RewardItem : public Component {
public:
    static void Describe(Type<RewardItem>& type);

    void Show(ItemQuantity item) { Show(item.ItemID, item.Quantity); }
    void Show(int itemId, int itemCount);

private:
    Handle<Ombrel::UI::SpriteAsyncImage> m_image;
    Handle<TextGraphic> m_text;
    Handle<ItemComposite> m_itemComposite;
};

/// The items of a row in slots, which it copies from its template when there are more items than slots.
class RewardItemsComponent : public Component, public ARewardView {
public:
    static void Describe(Type<RewardItemsComponent>& type);

    void Show(const RewardPtr& row) override;

private:
    std::vector<Handle<RewardItem>> m_slots;
    Handle<RewardItem> m_template;
};

/// The predefined cat of a row.
class RewardCat : public Component, public ARewardView {
public:
    static void Describe(Type<RewardCat>& type);

    void Show(const RewardPtr& row) override;

private:
    Handle<CatComposite> m_catComposite;
    std::string m_customCatID;
};

/// The single most notable thing in a row: its cat, else its rarest item, else its first currency.
class RewardHeroItemDisplayComponent : public Component, public ARewardView {
public:
    struct CurrencyImage {
        static void Describe(Type<CurrencyImage>& type);

        CurrencyType Currency = CurrencyType::Soft;
        /// Only for `Items`: which counted item it stands for (-1 none, 4001 the event ticket).
        int ItemCurrency = -1;
        SpriteResourceField Sprite;
    };

    static void Describe(Type<RewardHeroItemDisplayComponent>& type);

    void Show(const RewardPtr& row) override;
    /// "cat-<id>", "item-<id>", "currency-<type>", or empty.
    const std::string& HeroItem() const { return m_heroItem; }

private:
    bool ShowCat(const Balancing::RewardData& row);
    bool ShowRarestItem(const Balancing::RewardData& row);
    bool ShowCurrency(const Balancing::RewardData& row);

    Handle<Ombrel::UI::SpriteAsyncImage> m_preview;
    Handle<CatPortraitComponent> m_catPortrait;
    Handle<CatComposite> m_catComposite;
    Handle<ItemComposite> m_itemComposite;
    std::vector<CurrencyImage> m_currencyImages;
    std::vector<int> m_excludedItemTypes;
    std::string m_heroItem;
};
