/*
 * Lists what a machine can give, grouped under a header for each chance, with the likeliest first.
 * OnViewEnter fetches the chances and hands them to Fill, which sorts and groups them and builds
 * headers, rows and item elements from templates. A tapped element calls back through its Parent,
 * and the popup places the one tooltip that they share.
 */
#include "game/rewards/gacha/GachaChancesPopup.h"

#include "engine/assets/Type.h"
#include "engine/canvas/controls/ScrollView.h"
#include "game/app/GameContext.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/hud/layout/Tooltips.h"
#include "lib/text/components/LocaliseTextBase.h"

VELMORA_TYPE(GachaBucketChance)
VELMORA_TYPE(GachaPossibleRewardElement)
VELMORA_TYPE(GachaChancesPopup)

void GachaBucketChance::Describe(Type<GachaBucketChance>& type) {
    type.Required("text", &GachaBucketChance::m_text);
}

// Takes a fraction of one, so 0.05 reaches the text as 5.
void GachaBucketChance::Init(float chance) {
    // The text writes the share in the language's own way: "2.83% each", "2,83 % chacun".
    m_text->UpdateParameters(chance * 100);
}

void GachaPossibleRewardElement::Describe(Type<GachaPossibleRewardElement>& type) {
    type.Base<RewardReusableElement>()
        .Required("singleAmount", &GachaPossibleRewardElement::m_singleAmount)
        .Required("rangeAmount", &GachaPossibleRewardElement::m_rangeAmount)
        .Method("OnTapped", &GachaPossibleRewardElement::OnTapped);
}

void GachaPossibleRewardElement::Show(const GachaChances::GachaItemData& item) {
    ShowItem(item.ItemID, item.MinItemsToGet);
    ShowAmount(item.MinItemsToGet, item.MaxItemsToGet);
}

// With 3 and 3 the single text shows, with 2 and 5 the range shows, and with 0 and 0 both are
// hidden. The parameters are set even on a hidden text.
void GachaPossibleRewardElement::ShowAmount(int min, int max) {
    // A list from the server has no quantities, and shows none.
    const bool known = min > 0;
    m_singleAmount->Object().SetActive(known && min == max);
    m_rangeAmount->Object().SetActive(known && min != max);
    if (min == max) {
        m_singleAmount->UpdateParameters(min);
    } else {
        m_rangeAmount->UpdateParameters(min, max);
    }
}

void GachaPossibleRewardElement::OnTapped() {
    // Fill sets Parent after making the element; without one a tap does nothing.
    if (Parent) Parent->RequestTooltip(Object().Position(), ShownID());
}

void GachaChancesPopup::Describe(Type<GachaChancesPopup>& type) {
    type.Base<VOSKUIPopup>()
        .Required("scroll", &GachaChancesPopup::m_scroll)
        .Required("content", &GachaChancesPopup::m_content)
        .Required("headerTemplate", &GachaChancesPopup::m_headerTemplate)
        .Required("rowTemplate", &GachaChancesPopup::m_rowTemplate)
        .Required("itemTemplate", &GachaChancesPopup::m_itemTemplate)
        .Optional("tooltip", &GachaChancesPopup::m_tooltip);
}

void GachaChancesPopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    m_scroll->SetNormalisedPosition(Vertical, 1);
    const auto params = ParamsAs<GachaChancesViewEnterParams>(viewEnterParams);
    // The list is kept between openings and only rebuilt for another machine, though the scroll
    // above goes back to the top each time.
    if (!params || params->GachaDefID == m_shownID) return;
    m_shownID = params->GachaDefID;
    if (const auto manager = GameContext::Instance()->GachaManager) Fill(*manager->GetGachaChances(m_shownID));
}

void GachaChancesPopup::Fill(GachaChances& chances) {
    // Sorts the given object's own list in place. Equal chances keep their order, so items within
    // a group appear as they came.
    std::ranges::stable_sort(chances.Items, std::greater{}, &GachaChances::GachaItemData::Chance);
    m_groups.clear();
    for (const auto& item : chances.Items) {
        // Comparing with the last group alone is enough because the list is sorted: 0.1, 0.3, 0.1
        // has become 0.3, 0.1, 0.1 and gives two groups. The comparison is exact, so chances that
        // differ only slightly get separate headers.
        if (m_groups.empty() || m_groups.back().Chance != item.Chance) m_groups.push_back({item.Chance, {}});
        m_groups.back().Items.push_back(item);
    }

    // m_cells holds the header and row of each group, so two groups make four entries. The item
    // elements are not in it, as they are made inside their row.
    for (const auto& cell : m_cells) cell->Destroy();
    m_cells.clear();
    // The templates are switched off, so each copy below has to be activated by itself.
    m_headerTemplate->Object().SetActive(false);
    m_rowTemplate->SetActive(false);
    m_itemTemplate->Object().SetActive(false);
    for (const Group& group : m_groups) {
        const auto header = Instantiate(m_headerTemplate, m_content);
        header->Object().SetActive(true);
        header->Init(group.Chance);
        m_cells.push_back(Handle<SceneObject>(&header->Object()));
        const auto row = Instantiate(m_rowTemplate, m_content);
        row->SetActive(true);
        m_cells.push_back(row);
        for (const auto& item : group.Items) {
            const auto element = Instantiate(m_itemTemplate, row);
            element->Object().SetActive(true);
            element->Parent = this;
            element->Show(item);
        }
    }
}

void GachaChancesPopup::RequestTooltip(Vec3 position, int itemID) {
    // The tooltip is optional, and without it taps on items have no effect.
    if (!m_tooltip) return;
    m_tooltip->SetTooltip(position, true);
    m_tooltip->ShowItem(BalancingManager::Get<ItemBalancingData>().GetItemFromID(itemID));
}
