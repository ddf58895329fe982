#pragma once

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Format.h"
#include "game/hud/costs/CostContainerData.h"
#include "game/model/items/InventoryManager.h"
#include "lib/ui/widgets/AInformationComposite.h"

class ImageGraphic;
class ProgressBar;
class TextGraphic;
namespace Ombrel::UI {
class ImageSlicedFilled;
class SpriteAsyncImage;
}  // namespace Ombrel::UI

// The views beneath a `CostContainerComposite`. One that finds no entry for itself hides its object.

/// The amount of one currency, energy or currency-like item, in red when the player has less.
class CostDisplayComponent : public Component, public Ombrel::UI::IInformationView<CostList> {
public:
    static constexpr int NothingDisplayed = std::numeric_limits<int>::min();

    static void Describe(Type<CostDisplayComponent>& type);

    void Show(const CostList& costs) override;
    int DisplayedQuantity() const { return m_displayedQuantity; }

private:
    const CostContainerData* FindEntry(const CostList& costs) const;
    int OwnedAmount() const;

    CurrencyType m_currencyType = CurrencyType::Unknown;
    EnergyType m_energyType = EnergyType::None;
    ItemCurrency m_itemCurrencyType = ItemCurrency::None;
    Handle<TextGraphic> m_text;
    bool m_hideComponentIfNoCost = true;
    bool m_compareToPlayerWallet = true;

    int m_displayedQuantity = NothingDisplayed;
};

/// One item's picture and quantity. A `CostItemsDisplayComponent` fills it.
class CostSingleItemDisplayComponent : public Component {
public:
    static void Describe(Type<CostSingleItemDisplayComponent>& type);

    void Show(const CostContainerData& entry);

protected:
    /// A format and its numbers, for `TextGraphic::SetNumbers`.
    using Numbers = std::pair<std::string, std::vector<FormatArg>>;
    virtual Numbers QuantityText(int owned, int quantity) const;

private:
    void DisplayData(const CostContainerData& entry);
    void LoadImage(int itemID);

    Handle<TextGraphic> m_text;
    Handle<Ombrel::UI::SpriteAsyncImage> m_image;
    bool m_useSmallSprite = true;
    bool m_compareToPlayerInventory = true;
};

/// The same with what the player has of it: "3/10".
class CostCompareSingleItemDisplayComponent : public CostSingleItemDisplayComponent {
protected:
    Numbers QuantityText(int owned, int quantity) const override;
};

/// A copy of its template for each item of the list. The copies are kept and used again.
class CostItemsDisplayComponent : public Component, public Ombrel::UI::IInformationView<CostList> {
public:
    static void Describe(Type<CostItemsDisplayComponent>& type);

    void Show(const CostList& costs) override;

private:
    Handle<CostSingleItemDisplayComponent> m_itemTemplate;
    std::vector<Handle<CostSingleItemDisplayComponent>> m_itemObjects;
};

/// How far the player's inventory goes towards the first item of the list. It never switches its own object on.
class CostBarDisplayComponent : public Component, public Ombrel::UI::IInformationView<CostList> {
public:
    static void Describe(Type<CostBarDisplayComponent>& type);

    void Show(const CostList& costs) override;

private:
    Handle<TextGraphic> m_progressText;
    Handle<Ombrel::UI::ImageSlicedFilled> m_imageSlicedFilled;
    Handle<ImageGraphic> m_imageFilled;
    Handle<ProgressBar> m_progressBar;
};
