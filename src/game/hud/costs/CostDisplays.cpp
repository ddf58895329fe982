/*
 * Draws a list of costs as a single amount, as a row of items, or as a bar towards one item. Each
 * list view picks its own entries from the same list, and the item row hands each of its entries
 * to a single-item display. What the player owns is read during Show and nothing here watches for
 * changes, so the comparison is only as fresh as the last Show.
 */
#include "game/hud/costs/CostDisplays.h"

#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "engine/canvas/graphics/ImageGraphic.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "game/app/LogID.h"
#include "game/app/helpers/ProgressBar.h"
#include "game/balancing/presentation/ItemUISettings.h"
#include "game/hud/helpers/CostUtils.h"
#include "game/model/VOSKUser.h"
#include "lib/text/localisation/Culture.h"
#include "lib/ui/theme/MasterColourList.h"
#include "lib/ui/widgets/images/ImageSlicedFilled.h"
#include "lib/ui/widgets/images/SpriteAsyncImage.h"

VELMORA_TYPE(CostDisplayComponent)
VELMORA_TYPE(CostSingleItemDisplayComponent)
VELMORA_TYPE(CostCompareSingleItemDisplayComponent)
VELMORA_TYPE(CostItemsDisplayComponent)
VELMORA_TYPE(CostBarDisplayComponent)

namespace {

void ColourCost(TextGraphic& text, bool isShort) {
    const auto colours = Ombrel::UI::MasterColourList::Instance();
    text.SetColour(colours->GetColour(isShort ? "CostRedText" : "CostContainerBlackText").Colour);
}

}  // namespace

void CostDisplayComponent::Describe(Type<CostDisplayComponent>& type) {
    type.Optional("currencyType", &CostDisplayComponent::m_currencyType)
        .Optional("energyType", &CostDisplayComponent::m_energyType)
        .Optional("itemCurrencyType", &CostDisplayComponent::m_itemCurrencyType)
        .Required("text", &CostDisplayComponent::m_text)
        .Optional("hideComponentIfNoCost", &CostDisplayComponent::m_hideComponentIfNoCost)
        .Optional("compareToPlayerWallet", &CostDisplayComponent::m_compareToPlayerWallet);
}

void CostDisplayComponent::Show(const CostList& costs) {
    const CostContainerData* entry = FindEntry(costs);
    if (!entry) return Object().SetActive(false);

    // The raw quantity is kept, while the text below is held at zero or more: -5 is drawn as 0 but
    // DisplayedQuantity returns -5.
    m_displayedQuantity = entry->Quantity;
    const bool hasCost = entry->Quantity > 0;
    Object().SetActive(hasCost || !m_hideComponentIfNoCost);
    m_text->SetNumbers("{0:N0}", {std::max(entry->Quantity, 0)});
    if (hasCost && m_compareToPlayerWallet && !entry->ForceIgnoreWallet) {
        // Only strictly less counts as short: owning 100 for a cost of 100 is enough, owning 99
        // turns the text red.
        ColourCost(*m_text, OwnedAmount() < entry->Quantity);
    }
}

const CostContainerData* CostDisplayComponent::FindEntry(const CostList& costs) const {
    // Item entries all carry the Items type, so the one wanted is found by ID, which is the number
    // behind m_itemCurrencyType.
    if (m_currencyType == CurrencyType::Items) {
        const auto item = std::ranges::find(costs, static_cast<int>(m_itemCurrencyType), &CostContainerData::ItemID);
        if (item != costs.end()) return &*item;
    }
    return m_energyType != EnergyType::None ? Utils::TryGetCostContainerData(costs, m_energyType)
                                            : Utils::TryGetCostContainerData(costs, m_currencyType);
}

int CostDisplayComponent::OwnedAmount() const {
    const VOSKUser* user = VOSKUser::Current();
    // Without a user the player counts as owning nothing, so a positive cost that is compared
    // shows as short.
    if (!user) return 0;
    // Energy comes first, then the item, then the wallet: the first kind configured decides, and
    // the others are not consulted.
    if (m_energyType != EnergyType::None) {
        const auto energy = user->Energy().GetEnergyState(m_energyType);
        // Has to come before the read, or the comparison would use the amount left by an earlier
        // refresh.
        if (energy) energy->RefreshAmount();
        return energy ? energy->Amount : 0;
    }
    if (m_itemCurrencyType != ItemCurrency::None)
        return InventoryManager::Current().GetItemQuantity(m_itemCurrencyType);
    return user->Wallet() ? user->Wallet()->Get(m_currencyType) : 0;
}

void CostSingleItemDisplayComponent::Describe(Type<CostSingleItemDisplayComponent>& type) {
    type.Required("text", &CostSingleItemDisplayComponent::m_text)
        .Required("image", &CostSingleItemDisplayComponent::m_image)
        .Optional("useSmallSprite", &CostSingleItemDisplayComponent::m_useSmallSprite)
        .Optional("compareToPlayerInventory", &CostSingleItemDisplayComponent::m_compareToPlayerInventory);
}

void CostSingleItemDisplayComponent::Show(const CostContainerData& entry) {
    if (!entry.IsItem()) {
        // Returns before the object is touched, so an entry that is not an item leaves the display
        // as it was.
        return Log::Error(LogID::UI,
                          "You're using the wrong cost display component for gems! CostDisplayComponent. "
                          "Sorry fam, was easier this way");
    }
    Object().SetActive(entry.Quantity > 0);
    // A quantity of zero or less only hides the object; its picture is not loaded.
    if (entry.Quantity > 0) DisplayData(entry);
}

void CostSingleItemDisplayComponent::DisplayData(const CostContainerData& entry) {
    LoadImage(entry.ItemID);
    const int owned = InventoryManager::Current().GetItemQuantity(entry.ItemID);
    // This call is virtual, so the comparing subclass changes only the text, while picture, colour
    // and visibility stay shared.
    auto [format, numbers] = QuantityText(owned, entry.Quantity);
    m_text->SetNumbers(std::move(format), std::move(numbers));
    // The colour is set in both cases, because these displays are used again and could still be
    // red from an earlier item.
    ColourCost(*m_text, m_compareToPlayerInventory && !entry.ForceIgnoreWallet && owned < entry.Quantity);
}

void CostSingleItemDisplayComponent::LoadImage(int itemID) {
    m_image->LoadSprite(InventoryManager::Current().ItemUISettings().GetUISprite(itemID, m_useSmallSprite));
}

auto CostSingleItemDisplayComponent::QuantityText(int, int quantity) const -> Numbers {
    return {"{0:N0}", {quantity}};
}

auto CostCompareSingleItemDisplayComponent::QuantityText(int owned, int quantity) const -> Numbers {
    // What is owned is capped at the price, so 12 owned of 10 needed reads 10/10, not 12/10.
    return {"{0:N0}/{1:N0}", {std::min(owned, quantity), quantity}};
}

void CostItemsDisplayComponent::Describe(Type<CostItemsDisplayComponent>& type) {
    type.Required("itemTemplate", &CostItemsDisplayComponent::m_itemTemplate)
        .Optional("itemObjects", &CostItemsDisplayComponent::m_itemObjects);
}

void CostItemsDisplayComponent::Show(const CostList& costs) {
    // Counts the displays filled so far and is also the index of the next one. With three
    // displays, a list of two items fills the first two and hides the third, and a list of four
    // items makes one more copy.
    size_t used = 0;
    for (const CostContainerData& entry : costs) {
        // Currency and energy entries use up no display, so the items fill the row from its start.
        if (!entry.IsItem()) continue;
        if (used == m_itemObjects.size()) {
            m_itemObjects.push_back(Instantiate(m_itemTemplate, m_itemTemplate->Object().Parent()));
        }
        m_itemObjects[used++]->Show(entry);
    }
    for (; used < m_itemObjects.size(); ++used) m_itemObjects[used]->Object().SetActive(false);
}

void CostBarDisplayComponent::Describe(Type<CostBarDisplayComponent>& type) {
    type.Optional("progressText", &CostBarDisplayComponent::m_progressText)
        .Optional("imageSlicedFilled", &CostBarDisplayComponent::m_imageSlicedFilled)
        .Optional("imageFilled", &CostBarDisplayComponent::m_imageFilled)
        .Optional("progressBar", &CostBarDisplayComponent::m_progressBar);
}

void CostBarDisplayComponent::Show(const CostList& costs) {
    const auto entry = std::ranges::find(costs, CurrencyType::Items, &CostContainerData::CurrencyType);
    if (entry == costs.end()) return Object().SetActive(false);

    const int owned = InventoryManager::Current().GetItemQuantity(entry->ItemID);
    // Testing for enough first caps the bar at full, and keeps a quantity of zero out of the
    // division when nothing is owned. Owning 3 of 10 gives 0.3 and 12 of 10 gives 1. Without the
    // casts, 3 / 10 would be cut to 0.
    const float fill = owned >= entry->Quantity ? 1 : static_cast<float>(owned) / static_cast<float>(entry->Quantity);
    // Unlike the bar, the text is not capped: 12 owned of 10 reads 12 / 10.
    if (m_progressText) m_progressText->SetText(Format("{0} / {1}", owned, entry->Quantity));
    if (m_imageSlicedFilled) m_imageSlicedFilled->SetFillAmount(fill);
    if (m_imageFilled) m_imageFilled->SetFillAmount(fill);
    if (m_progressBar) m_progressBar->SetProgress(fill);
}
