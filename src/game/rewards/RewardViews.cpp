/*
 * Turns one reward row into the views that display it: lists of reusable elements, single values,
 * item slots, a cat, or one hero picture. Each view's `Show` reads the row and switches its own
 * parts on or off, so the same view can take one row after another. In the reusable list, the
 * component hands out elements in order and the element remembers what it shows, so that a tooltip
 * made later can be filled with the same thing. Tooltips can take their side from the open reward
 * popup and close themselves on a later touch. Items and custom cats are looked up by id in the
 * balancing tables.
 */
#include "game/rewards/RewardViews.h"

#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/input/Input.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/CustomCatTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/balancing/presentation/CurrencyUISettings.h"
#include "game/balancing/presentation/ItemUISettings.h"
#include "game/hud/costs/CurrencyViews.h"
#include "game/model/cats/CatComposite.h"
#include "game/model/cats/CatData.h"
#include "game/model/items/InventoryManager.h"
#include "game/model/items/ItemViews.h"
#include "game/rewards/RewardPopup.h"
#include "game/sanctuary/cats/portraits/CatPortraitComponent.h"
#include "lib/ui/widgets/images/SpriteAsyncImage.h"

namespace {

ItemPtr FindItem(int itemId) {
    return BalancingManager::Get<ItemBalancingData>().GetItemFromID(itemId);
}

// False for a null item and for an empty list of types, so an unknown item never counts as
// excluded.
bool IsOfAnyType(const ItemPtr& item, std::span<const int> types) {
    return item && std::ranges::any_of(types, [&](int type) { return item->CheckItemIsOfType(type); });
}

/// The currencies a reward view lists, in the order that it lists them.
constexpr std::array ListedCurrencies{CurrencyType::Premium,     CurrencyType::Soft,  CurrencyType::UserExperience,
                                      CurrencyType::PhotoEnergy, CurrencyType::CatXP, CurrencyType::BreedingCurrency};

}  // namespace

VELMORA_TYPE(RewardComposite)
VELMORA_TYPE(RewardTooltip)
VELMORA_TYPE(RewardReusableElement)
VELMORA_TYPE(RewardReusableComponent)
VELMORA_TYPE(RewardSingleValueComponent)
VELMORA_TYPE(RewardItem)
VELMORA_TYPE(RewardItemsComponent)
VELMORA_TYPE(RewardCat)
VELMORA_TYPE(RewardHeroItemDisplayComponent)

void RewardTooltip::Describe(Type<RewardTooltip>& type) {
    type.Optional("upTooltip", &RewardTooltip::m_upTooltip)
        .Optional("downTooltip", &RewardTooltip::m_downTooltip)
        .Method("ToggleTooltip", &RewardTooltip::ToggleTooltip)
        .Method("CloseTooltip", &RewardTooltip::CloseTooltip);
}

// Changes the choice without closing the bubble that is open, which is why `CloseTooltip` goes
// through both sides.
void RewardTooltip::SetTooltipToUse(bool useUpTooltip) {
    m_chosen = useUpTooltip ? m_upTooltip : m_downTooltip;
}

bool RewardTooltip::IsOpen() const {
    return m_chosen && m_chosen->IsActiveSelf();
}

// With no side set yet, prefers the up bubble and takes the down one if that is missing. With
// neither there is nothing to open, so it logs and stops.
void RewardTooltip::ToggleTooltip() {
    if (!m_chosen) m_chosen = m_upTooltip ? m_upTooltip : m_downTooltip;
    if (!m_chosen) {
        Log::Warning(LogID::UI, "No valid state for the tooltip: {0}", Object().Name());
        return;
    }
    IsOpen() ? CloseTooltip() : OpenTooltip();
}

// With no side chosen, first lets the open reward popup set the sides of its tooltips, which may
// include this one, and then falls back to the up bubble. If there is still none, nothing opens
// and `OnTooltipOpened` is not raised.
void RewardTooltip::OpenTooltip() {
    if (!m_chosen) {
        if (const auto popup = GameContext::Instance()->RewardPopup) popup->SetupTooltipSides();
        if (!m_chosen) SetTooltipToUse(true);
    }
    if (!m_chosen) return;
    m_chosen->SetActive(true);
    m_openedThisFrame = true;
    OnTooltipOpened.Raise();
}

void RewardTooltip::CloseTooltip() {
    // The chosen bubble is null until a side is set, so the two fields are closed as well.
    for (const auto& tooltip : {m_chosen, m_upTooltip, m_downTooltip}) {
        if (tooltip) tooltip->SetActive(false);
    }
}

void RewardTooltip::OnEnable() {
    CloseTooltip();
    m_openedThisFrame = true;
}

void RewardTooltip::OnLateUpdate() {
    // Returning here before the flag is exchanged keeps it set while the bubble is closed; the
    // first late update that finds it open then uses it up.
    if (!IsOpen()) return;
    // The tap that opened it ends in this frame or a later one; only the next tap closes it.
    if (std::exchange(m_openedThisFrame, false)) return;
    // A touch that ends or moves by more than 0.1 dismisses the bubble, so scrolling closes it
    // too. A finger held still leaves it open.
    const auto dismisses = [](const Touch& touch) { return touch.IsOver() || glm::length(touch.delta) > 0.1f; };
    if (std::ranges::any_of(Input::Touches(), dismisses)) CloseTooltip();
}

void RewardReusableElement::Describe(Type<RewardReusableElement>& type) {
    type.Required("image", &RewardReusableElement::m_image)
        .Optional("text", &RewardReusableElement::m_text)
        .Optional("itemComposite", &RewardReusableElement::m_itemComposite)
        .Optional("blueprintBacking", &RewardReusableElement::m_blueprintBacking)
        .Optional("currencyComposite", &RewardReusableElement::m_currencyComposite)
        .Optional("tooltipTemplate", &RewardReusableElement::m_tooltipTemplate)
        .Optional("stars", &RewardReusableElement::m_stars)
        .Optional("furnitureElements", &RewardReusableElement::m_furnitureElements)
        .Method("ToggleToolTip", &RewardReusableElement::ToggleToolTip);
}

// The element may have shown an item before, so the parts that belong to items are switched off.
// The currency is kept as a number in `m_shownID`, which also holds item ids; `m_isItem` tells the
// two apart.
void RewardReusableElement::ShowCurrency(CurrencyType type, int amount) {
    m_image->SetSprite(InventoryManager::Current().CurrencyUISettings().GetSprite(type));
    for (const auto& part : {m_blueprintBacking, m_stars, m_furnitureElements}) {
        if (part) part->SetActive(false);
    }
    if (m_text) m_text->SetNumbers("{0:N0}", {amount});
    m_isItem = false;
    m_shownID = static_cast<int>(type);
    if (m_currencyComposite) m_currencyComposite->Show(type);
}

void RewardReusableElement::ShowItem(int itemId, int amount) {
    const ItemPtr item = FindItem(itemId);
    if (!item) {
        Log::Error(LogID::DATA, "Item data null for item ID {0}", itemId);
        return;
    }
    ShowItem(item, amount);
}

// Records the id and its kind for `ToggleToolTip`, and switches back on the parts that
// `ShowCurrency` hides. The blueprint flag sets the backing and also goes into the choice of
// sprite, so both must come from the same test.
void RewardReusableElement::ShowItem(const ItemPtr& item, int amount) {
    m_isItem = true;
    m_shownID = item->ID;
    const bool blueprint = item->CheckItemIsOfType(ItemTypeID::Blueprint);
    if (m_blueprintBacking) m_blueprintBacking->SetActive(blueprint);
    m_image->LoadSprite(InventoryManager::Current().ItemUISettings().GetUISprite(item->ID, blueprint));
    if (m_text) m_text->SetNumbers("{0:N0}", {amount});
    for (const auto& part : {m_stars, m_furnitureElements}) {
        if (part) part->SetActive(true);
    }
    if (m_itemComposite) m_itemComposite->Show(item);
}

// The tooltip is made from the template on the first tap and then kept, so elements that are never
// tapped cost no copy. With neither a tooltip nor a template the tap does nothing.
void RewardReusableElement::ToggleToolTip() {
    if (!m_tooltip && m_tooltipTemplate) {
        const auto copy = Instantiate(m_tooltipTemplate, Handle<SceneObject>(&Object()));
        copy->SetActive(true);
        m_tooltip = copy->GetComponent<RewardTooltip>();
        // The new tooltip's views have yet to see what this element shows.
        if (m_isItem && m_itemComposite) m_itemComposite->Show(FindItem(m_shownID), true);
        if (!m_isItem && m_currencyComposite) m_currencyComposite->Show(static_cast<CurrencyType>(m_shownID), true);
        // A currency's view shows its own bubble, which this tap must open rather than close.
        if (m_tooltip) m_tooltip->CloseTooltip();
    }
    if (m_tooltip) m_tooltip->ToggleTooltip();
}

void RewardReusableComponent::Describe(Type<RewardReusableComponent>& type) {
    type.Required("elements", &RewardReusableComponent::m_elements)
        .Optional("overflowCurrencies", &RewardReusableComponent::m_overflowCurrencies)
        .Optional("excludedItemTypes", &RewardReusableComponent::m_excludedItemTypes)
        .Optional("grows", &RewardReusableComponent::m_grows);
}

bool RewardReusableComponent::IsExcluded(const ItemPtr& item) const {
    return IsOfAnyType(item, m_excludedItemTypes);
}

// Hands out the element at `m_next` and moves on. When the list is used up it grows by a copy if
// `m_grows` is set and there is a last element to copy; otherwise it logs what could not be shown
// and returns null, which callers have to test.
Handle<RewardReusableElement> RewardReusableComponent::NextElement(bool isItem, int id, int amount) {
    if (m_next < m_elements.size()) return m_elements[m_next++];
    if (m_grows && !m_elements.empty() && m_elements.back()) {
        // A copy of the last element, right after it, so that the list keeps its order among its siblings.
        const auto& last = m_elements.back();
        // `last` refers into `m_elements`, so the copy is placed and named before `push_back`,
        // which may move the storage and leave the reference dangling.
        const auto copy = Instantiate(last, last->Object().Parent());
        copy->Object().SetSiblingIndex(last->Object().SiblingIndex() + 1);
        copy->Object().SetName(Format("{0}:{1}", Object().Name(), m_elements.size()));
        m_elements.push_back(copy);
        return m_elements[m_next++];
    }
    if (isItem) {
        Log::Warning(LogID::UI, "Not enough elements to show item reward {0}:{1}", id, amount);
    } else {
        Log::Warning(LogID::UI, "Not enough elements to show currency reward {0}:{1}",
                     EnumName(static_cast<CurrencyType>(id)), amount);
    }
    return nullptr;
}

void RewardReusableComponent::ShowCurrency(CurrencyType type, int amount) {
    const auto element = NextElement(false, static_cast<int>(type), amount);
    if (!element) return;
    element->Object().SetActive(true);
    element->ShowCurrency(type, amount);
}

void RewardReusableComponent::ShowItem(ItemQuantity item) {
    const ItemPtr data = FindItem(item.ItemID);
    // Tested before an element is taken, so an excluded item leaves no gap in the list and causes
    // no warning about missing room.
    if (data && IsExcluded(data)) return;
    const auto element = NextElement(true, item.ItemID, item.Quantity);
    if (!element) return;
    element->Object().SetActive(true);
    element->ShowItem(item.ItemID, item.Quantity);
}

// Fills in three passes: listed currencies that are not overflow, then items, then overflow. With
// three fixed elements, Soft as overflow and a row of 5 Premium, 100 Soft and one item, the
// elements show Premium, the item and Soft. With two items the room is gone and Soft is left out
// without a warning.
void RewardReusableComponent::Show(const RewardPtr& row) {
    // Starting again at the first element reuses those of the previous row, including copies that
    // were added for it.
    m_next = 0;
    if (!row) return;
    for (const CurrencyType type : ListedCurrencies) {
        const int amount = row->FromType(type);
        if (amount > 0 && std::ranges::find(m_overflowCurrencies, type) == m_overflowCurrencies.end()) {
            ShowCurrency(type, amount);
        }
    }
    for (const ItemQuantity& item : row->GetItemsList()) ShowItem(item);
    // The overflow fills what room is left, with the row's own amounts.
    for (auto overflow = m_overflowCurrencies.begin();
         (m_grows || m_next < m_elements.size()) && overflow != m_overflowCurrencies.end(); ++overflow) {
        if (row->FromType(*overflow) > 0) ShowCurrency(*overflow, row->FromType(*overflow));
    }
    // Elements beyond the last used one may still show an earlier, longer row, so they are hidden
    // but stay in the list for later.
    for (size_t i = m_next; i < m_elements.size(); ++i) {
        if (!m_elements[i]) {
            Log::Warning(LogID::UI, "{0} Something is wrong with the m_elements list at index {1}", Object().Name(), i);
            continue;
        }
        m_elements[i]->Object().SetActive(false);
    }
}

void RewardSingleValueComponent::Describe(Type<RewardSingleValueComponent>& type) {
    type.Optional("currencyType", &RewardSingleValueComponent::m_currencyType)
        .Required("text", &RewardSingleValueComponent::m_text);
}

// A missing row or a currency outside `ListedCurrencies` gives -1, which hides the object just as
// an amount of 0 does.
void RewardSingleValueComponent::Show(const RewardPtr& row) {
    const bool listed = std::ranges::find(ListedCurrencies, m_currencyType) != ListedCurrencies.end();
    const int value = row && listed ? row->FromType(m_currencyType) : -1;
    Object().SetActive(value >= 1);
    if (value >= 1) ShowDirect(value);
}

// Experience of 1 or less is shown as a question mark: 1 gives "?" and 2 gives "2", while 1 of
// another currency stays "1". `m_value` keeps the real number in both cases.
void RewardSingleValueComponent::ShowDirect(int value) {
    m_value = value;
    const bool unknownXP = value <= 1 && m_currencyType == CurrencyType::UserExperience;
    if (unknownXP) {
        m_text->SetText("?");
    } else {
        m_text->SetNumbers("{0:N0}", {value});
    }
}

void RewardItem::Describe(Type<RewardItem>& type) {
    type.Required("image", &RewardItem::m_image)
        .Required("text", &RewardItem::m_text)
        .Optional("itemComposite", &RewardItem::m_itemComposite);
}

void RewardItem::Show(int itemId, int itemCount) {
    Object().SetActive(itemCount >= 1);
    if (itemCount < 1) return;
    // Clears the previous item's picture first, so that it does not stay beside the new count
    // while the new sprite loads.
    m_image->SetSprite(nullptr);
    m_image->LoadSprite(InventoryManager::Current().ItemUISettings().GetUISprite(itemId));
    m_text->SetText(std::to_string(itemCount));
    if (m_itemComposite) {
        if (const ItemPtr item = FindItem(itemId)) m_itemComposite->Show(item);
    }
}

void RewardItemsComponent::Describe(Type<RewardItemsComponent>& type) {
    type.Optional("slots", &RewardItemsComponent::m_slots).Optional("template", &RewardItemsComponent::m_template);
}

void RewardItemsComponent::Show(const RewardPtr& row) {
    // The conditional yields a temporary vector, and binding it to the reference keeps it alive to
    // the end of the method. A null row thus becomes an empty list and hides all the slots.
    const auto& items = row ? row->GetItemsList() : std::vector<ItemQuantity>();
    size_t used = 0;
    for (; used < items.size(); ++used) {
        // Slots are added one at a time as items run past them, and are kept for later rows.
        // Without a template the items beyond the last slot are not shown.
        if (used == m_slots.size()) {
            if (!m_template) break;
            const auto slot = Instantiate(m_template, m_template->Object().Parent());
            slot->Object().SetSiblingIndex(m_template->Object().SiblingIndex() + 1);
            m_slots.push_back(slot);
        }
        m_slots[used]->Object().SetActive(true);
        m_slots[used]->Show(items[used]);
    }
    for (size_t i = used; i < m_slots.size(); ++i) m_slots[i]->Object().SetActive(false);
    // Hidden after the copying, since the template itself shows no item; the slots in use were
    // switched on one by one above.
    if (m_template) m_template->Object().SetActive(false);
}

void RewardCat::Describe(Type<RewardCat>& type) {
    type.Required("catComposite", &RewardCat::m_catComposite);
}

// The object follows whether the row names a cat. The cat's data is built from the custom cat
// table, so the player need not own it.
void RewardCat::Show(const RewardPtr& row) {
    const bool hasCat = row && !row->RewardCustomCatID.empty();
    Object().SetActive(hasCat);
    if (!hasCat) return;
    m_customCatID = row->RewardCustomCatID;
    if (const auto cat = BalancingManager::Get<CatCustomBalancingData>().GetData(m_customCatID)) {
        m_catComposite->Show(CatData::FromCustom(*cat));
    }
}

void RewardHeroItemDisplayComponent::CurrencyImage::Describe(Type<CurrencyImage>& type) {
    type.Required("currency", &CurrencyImage::Currency)
        .Optional("itemCurrency", &CurrencyImage::ItemCurrency)
        .Required("sprite", &CurrencyImage::Sprite);
}

void RewardHeroItemDisplayComponent::Describe(Type<RewardHeroItemDisplayComponent>& type) {
    type.Required("preview", &RewardHeroItemDisplayComponent::m_preview)
        .Optional("catPortrait", &RewardHeroItemDisplayComponent::m_catPortrait)
        .Optional("catComposite", &RewardHeroItemDisplayComponent::m_catComposite)
        .Optional("itemComposite", &RewardHeroItemDisplayComponent::m_itemComposite)
        .Optional("currencyImages", &RewardHeroItemDisplayComponent::m_currencyImages)
        .Optional("excludedItemTypes", &RewardHeroItemDisplayComponent::m_excludedItemTypes);
}

// Picks one picture, in the order cat, rarest item, currency; each step returns false to pass the
// row on. `m_heroItem` is cleared first, so it stays empty when none of them finds anything to
// show.
void RewardHeroItemDisplayComponent::Show(const RewardPtr& row) {
    m_heroItem.clear();
    if (!row) return;
    if (ShowCat(*row) || ShowRarestItem(*row)) return;
    ShowCurrency(*row);
}

// Portrait and preview take turns: a cat that can be shown hides the preview. If the row names a
// cat but the portrait or the table entry is missing, the preview is switched on for the item or
// currency that `Show` tries next.
bool RewardHeroItemDisplayComponent::ShowCat(const Balancing::RewardData& row) {
    if (row.RewardCustomCatID.empty()) return false;
    m_preview->Object().SetActive(true);
    const auto cat = BalancingManager::Get<CatCustomBalancingData>().GetData(row.RewardCustomCatID);
    if (!m_catPortrait || !cat) {
        if (m_catPortrait) m_catPortrait->Object().SetActive(false);
        return false;
    }
    const CatPtr catData = CatData::FromCustom(*cat);
    m_catPortrait->Object().SetActive(true);
    m_catPortrait->Show(catData);
    m_preview->Object().SetActive(false);
    if (m_catComposite) m_catComposite->Show(catData);
    m_heroItem = "cat-" + row.RewardCustomCatID;
    return true;
}

bool RewardHeroItemDisplayComponent::ShowRarestItem(const Balancing::RewardData& row) {
    ItemPtr hero;
    for (const ItemQuantity& entry : row.GetItemsList()) {
        const ItemPtr item = FindItem(entry.ItemID);
        if (!item || IsOfAnyType(item, m_excludedItemTypes)) continue;
        // The strict comparison keeps the first of equally rare items: rarities 1, 3 and 3 choose
        // the second entry.
        if (!hero || item->Rarity > hero->Rarity) hero = item;
    }
    if (!hero) return false;
    const auto sprite = InventoryManager::Current().ItemUISettings().GetUISprite(hero->ID);
    // When the rarest item has no valid sprite, the next rarest is not tried; the choice passes to
    // the currencies.
    if (!sprite.IsValid()) return false;
    m_preview->Object().SetActive(true);
    m_preview->LoadSprite(sprite);
    if (m_itemComposite) m_itemComposite->Show(hero);
    m_heroItem = Format("item-{0}", hero->ID);
    return true;
}

// The order of the candidates is their priority, whatever the amounts: 1 Premium wins over 5000
// Soft. A currency without a configured image is passed over, so in that example Soft is shown if
// Premium has none.
bool RewardHeroItemDisplayComponent::ShowCurrency(const Balancing::RewardData& row) {
    const std::array<std::pair<CurrencyType, bool>, 4> candidates{{
        {CurrencyType::Premium, row.RewardPC > 0},
        {CurrencyType::BreedingCurrency, row.RewardBreedingCurrency > 0},
        {CurrencyType::CatXP, row.RewardCatXPCurrency > 0},
        {CurrencyType::Soft, row.RewardSC >= 1},
    }};
    for (const auto& [currency, present] : candidates) {
        if (!present) continue;
        const auto image = std::ranges::find_if(m_currencyImages, [&](const CurrencyImage& candidate) {
            return candidate.Currency == currency && (currency != CurrencyType::Items || candidate.ItemCurrency == -1);
        });
        if (image == m_currencyImages.end()) continue;
        m_preview->Object().SetActive(true);
        m_preview->LoadSprite(image->Sprite);
        m_heroItem = Format("currency-{0}", static_cast<int>(currency));
        return true;
    }
    return false;
}
