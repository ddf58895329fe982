/*
 * Shows the player's cats in a scrolling grid with filters and a sort order, and lets several be
 * chosen and rehomed together. UpdateScrollGrid builds m_currentCats from the owned cats and the
 * query in m_current, and the grid asks for cells by index into that list. Filter edits gather in
 * m_pending until they are applied. A change to m_selectedCats has to be followed by
 * SelectionChanged, which renews m_remainingCats before the cells ask CanRehome. RehomeCats then
 * sends its requests one after another. A separate component writes the cat count and the
 * population limit.
 */
#include "game/breeding/cats/collection/CatCollectionScreen.h"
#include "game/app/params/PopulationPopupParams.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "game/app/GameContext.h"
#include "game/app/input/EnableInputScope.h"
#include "game/balancing/BalancingData.h"
#include "game/balancing/content/GeneTables.h"
#include "game/balancing/economy/ReceivedReward.h"
#include "game/breeding/cats/profile/CatProfilePopup.h"
#include "game/breeding/cats/rehome/RehomePopups.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/CatServices.h"
#include "game/hud/controls/ToggleSupervisor.h"
#include "game/hud/controls/VOSKButton.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/model/VOSKUserManager.h"
#include "game/model/cats/CatComposite.h"
#include "game/model/sorters/CatSorters.h"
#include "game/rewards/RewardManager.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/text/localisation/Culture.h"
#include "lib/ui/flow/FlowManager.h"
#include "lib/ui/widgets/grid/ScrollGrid.h"

VELMORA_TYPE(CatCollectionScreen)
VELMORA_TYPE(CatCollectionItem)
VELMORA_TYPE(CatCountAndPopulationLimitComponent)

namespace {

void Flip(std::set<int>& choices, int value) {
    // erase returns how many values it removed, so 0 means that the value was absent and has to be
    // added.
    if (choices.erase(value) == 0) choices.insert(value);
}

/// -1 is an amount that was not sent, so it adds nothing.
void AddAmount(int& total, int amount) {
    if (amount > 0) total += amount;
}

void AddReward(ReceivedReward& combined, const ReceivedReward& reward) {
    AddAmount(combined.SoftCurrency, reward.SoftCurrency);
    AddAmount(combined.PremiumCurrency, reward.PremiumCurrency);
    AddAmount(combined.CatXPCurrency, reward.CatXPCurrency);
    AddAmount(combined.BreedingCurrency, reward.BreedingCurrency);
    AddAmount(combined.XP, reward.XP);
    combined.AddItems(reward.Items);
}

}  // namespace

void CatCollectionScreen::Describe(Type<CatCollectionScreen>& type) {
    using Self = CatCollectionScreen;
    type.Base<VOSKUIPopup>()
        .Required("scrollGrid", &Self::m_scrollGrid)
        .Required("catTemplate", &Self::m_catTemplate)
        .Required("collectionCount", &Self::m_collectionCount)
        .Required("noCatsObject", &Self::m_noCatsObject)
        .Required("filterButton", &Self::m_filterButton)
        .Required("filterSortPanel", &Self::m_filterSortPanel)
        .Required("geneToggleGroups", &Self::m_geneToggleGroups)
        .Required("sexToggleGroup", &Self::m_sexToggleGroup)
        .Required("rarityToggleGroup", &Self::m_rarityToggleGroup)
        .Required("sortToggleGroup", &Self::m_sortToggleGroup)
        .Required("normalHeader", &Self::m_normalHeader)
        .Required("rehomeHeader", &Self::m_rehomeHeader)
        .Required("rehomeHeaderText", &Self::m_rehomeHeaderText)
        .Required("confirmRehomeButton", &Self::m_confirmRehomeButton)
        .Method("_SetFilterSortPanelEnabled", &Self::_SetFilterSortPanelEnabled)
        .Method("_SetSortOption", &Self::_SetSortOption)
        .Method("_ToggleFilterGene", &Self::_ToggleFilterGene)
        .Method("_ToggleFilterSex", &Self::_ToggleFilterSex)
        .Method("_ToggleFilterRarity", &Self::_ToggleFilterRarity)
        .Method("_ApplyPendingFilterSort", &Self::_ApplyPendingFilterSort)
        .Method("_ResetFilterSortToDefault", &Self::_ResetFilterSortToDefault)
        .Method("_SetRehome", &Self::_SetRehome)
        .Method("_ClearSelected", &Self::_ClearSelected)
        .Method("_RehomeSelected", &Self::_RehomeSelected);
}

void CatCollectionScreen::FilterCats(std::vector<CatPtr>& cats, const Query& query,
                                     const std::vector<int>& personalityGenes) {
    // Only personality genes filter the list. If none of the chosen genes is one, the gene test
    // lets each cat through instead of emptying the list.
    const bool byPersonality =
        std::ranges::any_of(personalityGenes, [&](int gene) { return query.Genes.contains(gene); });
    std::erase_if(cats, [&](const CatPtr& cat) {
        // A mask of 0 means no choice and lets all cats pass. Ratings 2 and 3 make the mask 4 + 8
        // = 12, so a cat rated 3 stays and one rated 4, bit 16, goes. Choices of one kind widen
        // the result, while the different kinds must all match.
        if (query.SexMask > 0 && (query.SexMask & (1 << static_cast<int>(cat->CatSex()))) == 0) return true;
        if (query.RarityMask > 0 && (query.RarityMask & (1 << cat->Rating())) == 0) return true;
        const int personality = cat->Genes().GetGeneID(GeneType::Personality);
        return byPersonality && !query.Genes.contains(personality);
    });
}

void CatCollectionScreen::SortCats(std::vector<CatPtr>& cats, SortOptions option) {
    switch (option) {
        case SortOptions::Level: std::ranges::stable_sort(cats, CatDataLevelSorter); break;
        case SortOptions::Rarity: std::ranges::stable_sort(cats, CatDataRaritySorter); break;
        case SortOptions::New:
            // The order is the opposite of CatDataIDSorter's. Reversing also turns equal cats
            // round, which does not matter for unique ids.
            std::ranges::stable_sort(cats, CatDataIDSorter);
            std::ranges::reverse(cats);
            break;
        default: throw std::out_of_range("The collection has no such order");
    }
}

void CatCollectionScreen::OnCreate() {
    VOSKUIPopup::OnCreate();
    m_scrollGrid->SetProvider(this);
    // Gathered once for FilterCats, which has to tell personality genes from the other genes in a
    // query.
    for (const auto& gene : BalancingData::InUse().Get<GeneBalancingData>().GetByType(GeneType::Personality)) {
        m_personalityGenes.push_back(gene->ID);
    }
}

void CatCollectionScreen::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    // The list must exist before _SetRehome, whose SelectionChanged shows its size. m_current is
    // not reset, so the filters and order applied last still hold.
    UpdateScrollGrid(true, true);
    m_selectedCats.clear();
    _SetRehome(false);
    RefreshUI();
    _SetFilterSortPanelEnabled(false);
}

void CatCollectionScreen::UpdateScrollGrid(bool sortChanged, bool filterChanged) {
    // FilterCats only removes cats, so a new filter has to start again from all the owned ones.
    // When the order alone changes, the present list is sorted again.
    if (filterChanged || !sortChanged) m_currentCats = VOSKUser::Current()->OwnedCats();
    if (filterChanged) FilterCats(m_currentCats, m_current, m_personalityGenes);
    SortCats(m_currentCats, m_current.Sort);
    m_noCatsObject->SetActive(m_currentCats.empty());
    // Comes last, because the grid fills its cells from m_currentCats through
    // UpdateScrollGridObject.
    m_scrollGrid->ResetAll(true);
}

void CatCollectionScreen::UpdateScrollGridObject(const Handle<ScrollGridObject>& cell, int index, int) {
    cell.As<CatCollectionItem>()->Show(m_currentCats[index], this);
}

void CatCollectionScreen::RefreshUI() {
    const VOSKUser& user = *VOSKUser::Current();
    m_collectionCount->UpdateParameters(user.GetOwnedCatCount(), user.PopulationLimit());
    m_filterButton->EnableCTA(AnyFilter());
    m_scrollGrid->RefreshVisibleObjects();
    // This also drops filter choices that were made but not applied.
    UpdateToggleGroups();
}

void CatCollectionScreen::OnPopupLaunchedOver(const Handle<UIPopup>& popup) {
    // Kept for OnFocusRegained, which resets the grid and then returns to this place.
    m_lastScrollValue = m_scrollGrid->NormalisedScrollPosition();
    VOSKUIPopup::OnPopupLaunchedOver(popup);
}

void CatCollectionScreen::OnFocusRegained() {
    VOSKUIPopup::OnFocusRegained();
    // The popup on top may have changed the player's cats, so the list is built anew and, in
    // rehoming mode, the selection's numbers with it. The scroll position is restored last, once
    // the grid has been reset.
    UpdateScrollGrid(true, true);
    RefreshUI();
    if (m_inRehomingMode) SelectionChanged();
    _SetFilterSortPanelEnabled(false);
    m_scrollGrid->SetNormalisedScrollPosition(m_lastScrollValue);
}

void CatCollectionScreen::PerformCustomBackBehaviour() {
    // Goes back one layer at a time: first the filter panel, then rehoming mode, and only then the
    // popup itself.
    if (m_filterSortPanel->IsActiveSelf()) return _SetFilterSortPanelEnabled(false);
    if (m_inRehomingMode) return _SetRehome(false);
    ClosePopup();
}

void CatCollectionScreen::_SetFilterSortPanelEnabled(bool enabled) {
    m_filterSortPanel->SetActive(enabled);
    // Opening starts from the applied query, so choices left by closing the panel without applying
    // are forgotten.
    if (enabled) UpdateToggleGroups();
    m_filterButton->EnableCTA(AnyFilter());
}

void CatCollectionScreen::UpdateToggleGroups() {
    // The _Toggle methods flip what m_pending holds, so it must agree with what the toggles show.
    // Otherwise pressing a toggle that is shown as on could switch its filter on.
    m_pending = m_current;
    for (const auto& group : m_geneToggleGroups) group->Show(m_current.Genes, {});
    m_sexToggleGroup->ShowBitValue(m_current.SexMask, false, {});
    m_rarityToggleGroup->ShowBitValue(m_current.RarityMask, false, {});
    m_sortToggleGroup->Show(m_current.Sort, {});
}

void CatCollectionScreen::_ToggleFilterGene(int gene) {
    Flip(m_pending.Genes, gene);
}

void CatCollectionScreen::_ToggleFilterSex(CatSex sex) {
    m_pending.SexMask ^= 1 << static_cast<int>(sex);
}

void CatCollectionScreen::_ToggleFilterRarity(int rating) {
    // Flips one bit: rating 3 alone makes the mask 8, and a second press makes it 0, which filters
    // nothing.
    m_pending.RarityMask ^= 1 << rating;
}

void CatCollectionScreen::_ApplyPendingFilterSort(bool shouldApply) {
    if (shouldApply) {
        // Has to be compared before m_current is overwritten. When shouldApply is false, the
        // UpdateToggleGroups call at the end sets m_pending back to the applied query.
        const bool sortChanged = m_pending.Sort != m_current.Sort;
        m_current = m_pending;
        UpdateScrollGrid(sortChanged, true);
        // The new filter may hide chosen cats or bring them back, so the header's count and the
        // confirm button must be worked out again.
        if (m_inRehomingMode) SelectionChanged();
    }
    UpdateToggleGroups();
}

void CatCollectionScreen::_ResetFilterSortToDefault() {
    m_current = {};
    UpdateToggleGroups();
}

void CatCollectionScreen::_SetRehome(bool on) {
    m_normalHeader->SetActive(!on);
    m_rehomeHeader->SetActive(on);
    // Set before SelectionChanged, because the cells that it refreshes ask InRehomingMode.
    m_inRehomingMode = on;
    if (!on) m_selectedCats.clear();
    SelectionChanged();
}

void CatCollectionScreen::SelectionChanged() {
    // Counts only chosen cats that are in the list, since only those would be rehomed. With 3
    // chosen, 1 of them filtered out and 12 listed, the header gets 2 and 12.
    const auto shown = SelectedInList();
    m_rehomeHeaderText->UpdateParameters(static_cast<int>(shown.size()), static_cast<int>(m_currentCats.size()));
    // Runs over all owned cats, not just the listed ones: 5 owned with 2 chosen leave 3. It must
    // be done before the cells refresh, because they call CanRehome, which reads this list.
    m_remainingCats.clear();
    for (const CatPtr& cat : VOSKUser::Current()->OwnedCats()) {
        if (!m_selectedCats.contains(cat->ID())) m_remainingCats.push_back(cat);
    }
    m_scrollGrid->RefreshVisibleObjects();
    m_confirmRehomeButton->SetInteractable(!shown.empty());
}

bool CatCollectionScreen::CanRehome(const CatData& cat, VOSKUser::RehomeError& error) const {
    // Judges the cat against those that would stay once the chosen ones are gone, so each choice
    // can change which others are available.
    return VOSKUser::Current()->CanRehome(cat, error, &m_remainingCats);
}

bool CatCollectionScreen::ToggleSelected(const CatData& cat) {
    // Nothing erased means that the cat was not chosen before, so it is added now. The result is
    // the new state.
    const bool selected = m_selectedCats.erase(cat.ID()) == 0;
    if (selected) m_selectedCats.insert(cat.ID());
    SelectionChanged();
    return selected;
}

void CatCollectionScreen::_ClearSelected() {
    m_selectedCats.clear();
    SelectionChanged();
}

std::vector<CatPtr> CatCollectionScreen::SelectedInList() const {
    std::vector<CatPtr> selected;
    for (const CatPtr& cat : m_currentCats) {
        if (m_selectedCats.contains(cat->ID())) selected.push_back(cat);
    }
    return selected;
}

void CatCollectionScreen::_RehomeSelected() {
    // RehomeCats holds this flag from its first request until the reward flow is over, so no
    // second round can be started meanwhile.
    if (m_rehomeInProgress) return;
    auto params = std::make_shared<RehomePopup::EnterParams>();
    params->Cats = SelectedInList();
    if (params->Cats.empty()) return;
    // The player confirms the cats that the popup lists, and those alone are rehomed.
    params->OnRehome = [this, cats = params->Cats] { StartRoutine(RehomeCats(cats)); };
    params->OnIncrease = [this] {
        auto population = std::make_shared<PopulationPopupParams>();
        population->LaunchContext = "CatProfile";
        if (!m_currentCats.empty()) population->LaunchContextData = m_currentCats.front()->ID();
        Trigger("GoToPopulationPopup", population);
    };
    Trigger("GoToRehomePopup", params);
}

// Takes the cats by value, so the coroutine has its own list and a rebuilt m_currentCats cannot
// change it between requests.
Routine CatCollectionScreen::RehomeCats(std::vector<CatPtr> cats) {
    m_rehomeInProgress = true;
    ReceivedReward combined;
    // AddAmount adds to what is there, so the sums must not start at -1: a reward of 100 would
    // then come out as 99.
    combined.SetEmpty();
    bool anyRehomed = false;
    {
        // The scope ends with this block, before the reward flow is awaited, so input is held back
        // only while the requests run.
        const EnableInputScope blockInput(false, "CatCollectionScreen: Rehoming...", true, 0);
        const auto& frame = GameContext::Instance()->Frame;
        if (frame) frame->SetPauseCurrencyRefresh(true);
        auto* service = VOSK::Online::GetService<VOSK::Online::VOSKCatService>();
        for (const CatPtr& cat : cats) {
            const auto reward = co_await service->Rehome(cat->ID(), false);
            // A cat whose request brings no reward is passed over, and the others still go ahead.
            if (!reward) continue;
            AddReward(combined, *reward);
            anyRehomed = true;
        }
        if (frame) frame->SetPauseCurrencyRefresh(false);
    }
    // The player gets one reward flow for the whole round: amounts of 50, -1 and 70 show as 120.
    // If no request succeeded there is none.
    if (anyRehomed) co_await RewardManager::WaitForRewardFlow(combined);
    m_rehomeInProgress = false;
    m_selectedCats.clear();
    SelectionChanged();
}

void CatCollectionItem::Describe(Type<CatCollectionItem>& type) {
    type.Base<ScrollGridObject>()
        .Required("catComposite", &CatCollectionItem::m_catComposite)
        .Optional("itemAnimator", &CatCollectionItem::m_itemAnimator)
        .Required("unavailableText", &CatCollectionItem::m_unavailableText)
        .Optional("selectedMark", &CatCollectionItem::m_selectedMark)
        .Optional("unselectableMark", &CatCollectionItem::m_unselectableMark)
        .Method("_OnCatClick", &CatCollectionItem::_OnCatClick);
}

void CatCollectionItem::Show(const CatPtr& cat, Handle<CatCollectionScreen> screen) {
    // Both are set before ShowSelection, which reads them without a check.
    m_currentCat = cat;
    m_screen = std::move(screen);
    m_catComposite->Show(cat);
    ShowSelection();
}

void CatCollectionItem::ShowSelection() {
    const bool selected = m_screen->IsSelected(m_currentCat->ID());
    VOSKUser::RehomeError error = VOSKUser::RehomeError::None;
    // Outside rehoming mode CanRehome is not asked and `error` stays None. A chosen cat is not
    // marked unselectable even if CanRehome refuses it, so it still looks like one that can be
    // dropped.
    const bool selectable = !m_screen->InRehomingMode() || m_screen->CanRehome(*m_currentCat, error);
    const bool unselectable = !selectable && !selected;
    if (m_itemAnimator) {
        m_itemAnimator->SetBool("IsSelected", selected);
        m_itemAnimator->SetBool("Unselectable", unselectable);
        // An update of zero length applies the two parameters without moving the animation on in
        // time.
        m_itemAnimator->Update(0);
    }
    if (m_selectedMark) m_selectedMark->SetActive(m_screen->InRehomingMode() && selected);
    if (m_unselectableMark) m_unselectableMark->SetActive(m_screen->InRehomingMode() && unselectable);
    if (const std::string key = CatProfilePopup::RehomeErrorKey(error); !key.empty()) m_unavailableText->SetKey(key);
}

void CatCollectionItem::_OnCatClick() {
    if (!m_currentCat || !m_screen) return;
    if (!m_screen->InRehomingMode()) {
        auto params = std::make_shared<CatProfilePopup::EnterParams>();
        params->SelectedCatID = m_currentCat->ID();
        // The profile gets the filtered and sorted list, so it has the same cats in the same order
        // as the grid.
        params->CatsToDisplay = m_screen->Cats();
        m_screen->Trigger("GoToCatProfilePopup", params);
        return;
    }
    VOSKUser::RehomeError error = VOSKUser::RehomeError::None;
    // Only adding a cat needs CanRehome; one that is already chosen can be dropped whatever the
    // answer would be.
    if (!m_screen->IsSelected(m_currentCat->ID()) && !m_screen->CanRehome(*m_currentCat, error)) return;
    m_screen->ToggleSelected(*m_currentCat);
    ShowSelection();
}

void CatCountAndPopulationLimitComponent::Describe(Type<CatCountAndPopulationLimitComponent>& type) {
    using Self = CatCountAndPopulationLimitComponent;
    type.Optional("showCatCount", &Self::m_showCatCount)
        .Optional("showPopulationCount", &Self::m_showPopulationCount)
        .Optional("countType", &Self::m_countType)
        .Optional("text", &Self::m_text);
}

auto CatCountAndPopulationLimitComponent::CountText(int count, int limit, bool showCatCount, bool showPopulationCount,
                                                    CatCountType type) -> Numbers {
    // The Standard type hides an excess: 12 cats with a limit of 10 read 10/10, while another type
    // shows 12/10.
    if (type == CatCountType::Standard) count = std::min(count, limit);
    if (showCatCount)
        return showPopulationCount ? Numbers{"{0:N0}/{1:N0}", {count, limit}} : Numbers{"{0:N0}", {count}};
    // With the limit alone it becomes argument 0, so the format differs from the pair above. With
    // neither number the text is a plain "--".
    return showPopulationCount ? Numbers{"{0:N0}", {limit}} : Numbers{"--", {}};
}

void CatCountAndPopulationLimitComponent::OnCreate() {
    // Without a text of its own in the data, it writes to the TextGraphic on the same object.
    if (!m_text) m_text = GetComponent<TextGraphic>();
}

void CatCountAndPopulationLimitComponent::OnEnable() {
    // There may be no current user yet when the object is enabled; the text then stays as it is.
    if (VOSKUser::Current()) Show(*VOSKUser::Current());
}

void CatCountAndPopulationLimitComponent::Show(const VOSKUser& user) {
    auto [format, numbers] =
        CountText(user.GetOwnedCatCount(), user.PopulationLimit(), m_showCatCount, m_showPopulationCount, m_countType);
    m_text->SetNumbers(std::move(format), std::move(numbers));
}
