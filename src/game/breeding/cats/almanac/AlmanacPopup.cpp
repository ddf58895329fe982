/*
 * Fills a tabbed popup with a grid of cats or genes and keeps cells only for the rows in view.
 * SetTab leads to Populate, which builds the entries, sizes the scrolled content and calls
 * PopulateCells; each scroll calls PopulateCells again. Cells move between m_entriesArray, indexed
 * by entry, and the hidden spares in m_reusableEntriesList, and surplus ones go back to the object
 * pool on a tab change or on exit. Layout does the grid arithmetic without touching the scene. A
 * spare may show a cat after a gene or the reverse, so AlmanacEntryUI::Initialise switches between
 * the two.
 */
#include "game/breeding/cats/almanac/AlmanacPopup.h"

#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "engine/base/Strings.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/controls/ScrollView.h"
#include "engine/canvas/controls/Toggle.h"
#include "engine/canvas/graphics/Graphic.h"
#include "engine/canvas/layout/LayoutGroups.h"
#include "game/app/LogID.h"
#include "game/app/ObjectPoolScopeID.h"
#include "game/balancing/BalancingData.h"
#include "game/balancing/content/CustomCatTables.h"
#include "game/balancing/content/GeneTables.h"
#include "game/balancing/content/UserLevelTable.h"
#include "game/breeding/cats/lineage/LineagePopups.h"
#include "game/breeding/cats/views/CatInfoViews.h"
#include "game/hud/helpers/Utils.h"
#include "game/marketing/analytics/ANXTracking.h"
#include "game/model/VOSKUser.h"
#include "game/model/cats/CatData.h"
#include "game/sanctuary/cats/portraits/CatPortraitComponent.h"
#include "lib/core/pooling/ObjectPoolManager.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/text/localisation/LocalisationManager.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(AlmanacPopup)
VELMORA_TYPE(AlmanacEntryUI)

namespace {

using Ombrel::Core::GameObjectPool::ObjectPoolManager;
using Entry = AlmanacPopup::AlmanacEntryData;

struct Tab {
    std::string_view titleKey, impressionName;
};

// The tab number indexes this table and, from 1 up, is also cast to GeneType in Populate. The gene
// rows must therefore follow that enum's values, or a title would stand over another type's genes.
constexpr std::array<Tab, 4> Tabs{{{"almanac.tab_title.owned_cats", "Cats"},
                                   {"almanac.tab_title.pattern", "GenePattern"},
                                   {"almanac.tab_title.eyes", "GeneEyes"},
                                   {"almanac.tab_title.body", "GeneBody"}}};

// Compares the id with three gene slots and takes no type, so it relies on ids that no two gene
// types share.
bool Carries(const CatData& cat, int geneID) {
    const CatGenes& genes = cat.Genes();
    return genes.GetGeneID(GeneType::Body) == geneID || genes.GetGeneID(GeneType::Pattern) == geneID ||
           genes.GetGeneID(GeneType::Eyes) == geneID;
}

void SetAllActive(const std::vector<Handle<SceneObject>>& objects, bool active) {
    for (const auto& object : objects) {
        if (object) object->SetActive(active);
    }
}

}  // namespace

// One gap is taken off first and each cell is counted with a gap of its own. With the default cell
// of 470 and gap of 32, a width of 1540 gives (1540 - 32) / 502 = 3.004, so 3 cells; at 1537 it is
// only 2.
int AlmanacPopup::Layout::EntriesPerRow(float contentWidth) const {
    return static_cast<int>(std::floor((contentWidth - CellSpacing.x) / (CellSize.x + CellSpacing.x)));
}

// Halves what the cells and their trailing gaps leave over: 1540 - 3 * 502 = 34, so 17. The last
// cell's gap belongs to the row, so the space seen on the right is 17 + 32 = 49.
float AlmanacPopup::Layout::PaddingLeft(float contentWidth) const {
    return (contentWidth - (CellSize.x + CellSpacing.x) * static_cast<float>(EntriesPerRow(contentWidth))) * 0.5f;
}

float AlmanacPopup::Layout::ContentHeight(float contentWidth, int entries) const {
    // A width too small for one cell gives 0 per row; the minimum of 1 keeps the division below
    // from failing.
    const int perRow = std::max(EntriesPerRow(contentWidth), 1);
    // Rounds up, so a part-filled last row gets its full height: 7 entries at 3 per row make (7 +
    // 2) / 3 = 3 rows, and the default height is 32 + 3 * 232 + 60 = 788.
    const int rows = (entries + perRow - 1) / perRow;
    return PaddingTop + (CellSize.y + CellSpacing.y) * static_cast<float>(rows) + PaddingBottom;
}

Vec2 AlmanacPopup::Layout::CellPosition(float contentWidth, int index) const {
    // Index 4 at 3 per row is column 1 of row 1, so at a width of 1540 its corner is x = 17 + 502
    // = 519, y = 32 + 232 = 264. Here y grows downwards.
    const int perRow = std::max(EntriesPerRow(contentWidth), 1);
    return {LeftOffset + PaddingLeft(contentWidth) + (CellSpacing.x + CellSize.x) * static_cast<float>(index % perRow),
            PaddingTop + (CellSpacing.y + CellSize.y) * static_cast<float>(index / perRow)};
}

std::pair<int, int> AlmanacPopup::Layout::VisibleRange(float contentWidth, float offset, float viewportHeight,
                                                       int entries) const {
    const int perRow = std::max(EntriesPerRow(contentWidth), 1);
    const float pitch = CellSize.y + CellSpacing.y;
    // `offset` counts from the top of the first row, as the caller has already taken off the top
    // padding. At the top of the list it is -32, which floors to row -1, and the max brings that
    // back to entry 0.
    const int first = std::max(0, static_cast<int>(std::floor(offset / pitch)) * perRow);
    // Takes in the whole row at the viewport's lower edge. With offset -32 and height 600, 568 /
    // 232 is row 2, so at 3 per row last is 8, cut to 6 for 7 entries. No entries give {0, -1},
    // over which a loop does nothing.
    const int last =
        std::min((static_cast<int>(std::floor((offset + viewportHeight) / pitch)) + 1) * perRow - 1, entries - 1);
    return {first, last};
}

void AlmanacPopup::Describe(Type<AlmanacPopup>& type) {
    using Self = AlmanacPopup;
    type.Base<VOSKUIPopup>()
        .Required("filterTitle", &Self::m_filterTitle)
        .Required("discoveredCountText", &Self::m_discoveredCountText)
        .Optional("discoveredCountUI", &Self::m_discoveredCountUI)
        .Required("ownedCatsToggle", &Self::m_ownedCatsToggle)
        .Required("tabToggles", &Self::m_tabToggles)
        .Required("scrollRect", &Self::m_scrollRect)
        .Required("entriesList", &Self::m_entriesList)
        .Required("cellTemplate", &Self::m_cellTemplate)
        .Optional("cellSize", &Self::m_cellSize)
        .Optional("cellSpacing", &Self::m_cellSpacing)
        .Optional("paddingTop", &Self::m_paddingTop)
        .Optional("paddingBottom", &Self::m_paddingBottom)
        .Optional("leftOffset", &Self::m_leftOffset)
        .Method("SetTab", &Self::SetTab);
}

std::vector<Entry> AlmanacPopup::CatEntries(const VOSKUser& user) {
    std::vector<Entry> entries;
    for (const bool rehomed : {false, true}) {
        VOSKUser::Cats cats = rehomed ? user.RehomedCats() : user.OwnedCats();
        // `cats` is a copy, so the user's own order is not touched. Owned cats 3 and 9 and rehomed
        // cat 5 come out as 9, 3, 5.
        std::ranges::sort(cats, std::greater{}, &CatData::ID);
        for (const CatPtr& cat : cats) entries.push_back({.CatID = cat->ID(), .Rehomed = rehomed});
    }
    return entries;
}

std::vector<Entry> AlmanacPopup::GeneEntries(GeneType type, const VOSKUser& user) {
    const auto& levels = BalancingData::InUse().Get<UserXPRequiredBalancingData>();
    // Takes the last row as the highest level, so the table has to be in order of level.
    const int highestLevel = levels.Data().empty() ? 0 : levels.Data().back()->UserLevel;
    VOSKUser::Cats carriers;
    // Owned cats count as carriers only when their type is UserOwned. Rehomed cats count without
    // that test, so a gene stays found after its cat has left.
    for (const CatPtr& cat : user.OwnedCats()) {
        if (cat->CatType() == CatData::Type::UserOwned) carriers.push_back(cat);
    }
    std::ranges::copy(user.RehomedCats(), std::back_inserter(carriers));

    std::vector<Entry> entries;
    for (const auto& gene : BalancingData::InUse().Get<GeneBalancingData>().GetByType(type)) {
        Entry entry{.Gene = gene};
        entry.GeneFound = std::ranges::any_of(carriers, [&](const CatPtr& cat) { return Carries(*cat, gene->ID); });
        // A carried gene is unlocked whatever the player's level and skips the test that leaves
        // genes out. Its follower count stays 0, which the sort does not look at for found genes.
        if (entry.GeneFound) {
            entry.GeneUnlocked = true;
        } else {
            // With a top level of 50, an uncarried gene of level 60 is left out, exclusive or not.
            // One of level 12 is locked for a player at level 10, unless it is exclusive.
            if (highestLevel < gene->MinUserLevelForMutation) continue;
            entry.GeneUnlocked = gene->IsExclusiveGene || user.UserLevel() >= gene->MinUserLevelForMutation;
            entry.UnlockFollowerCount = levels.ConvertLevelToTotalFollowers(gene->MinUserLevelForMutation);
        }
        entries.push_back(std::move(entry));
    }
    // Found genes come first, then unlocked, then locked ones. Within each group exclusive genes
    // go last, then fewer followers go first, and the id settles ties. After the first test both
    // sides agree on GeneFound, so asking `a` alone is enough.
    std::ranges::stable_sort(entries, [](const Entry& a, const Entry& b) {
        if (a.GeneFound != b.GeneFound) return a.GeneFound;
        if (!a.GeneFound && a.GeneUnlocked != b.GeneUnlocked) return a.GeneUnlocked;
        if (a.Gene->IsExclusiveGene != b.Gene->IsExclusiveGene) return !a.Gene->IsExclusiveGene;
        if (!a.GeneFound && a.UnlockFollowerCount != b.UnlockFollowerCount) {
            return a.UnlockFollowerCount < b.UnlockFollowerCount;
        }
        return a.Gene->ID < b.Gene->ID;
    });
    return entries;
}

void AlmanacPopup::OnCreate() {
    VOSKUIPopup::OnCreate();
    if (!m_discoveredCountUI) m_discoveredCountUI = &m_discoveredCountText->Object();
    // Filled by position, so the order must match the members of Layout; the last three are all
    // floats, and a swap among them would still compile.
    m_layout = {m_cellSize, m_cellSpacing, m_paddingTop, m_paddingBottom, m_leftOffset};
    m_scrollRect->OnValueChanged.Subscribe(this, &AlmanacPopup::OnScrollValueChanged);
}

void AlmanacPopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    ObjectPoolManager::Instance()->PushScope(ObjectPoolScopeID::Almanac);
    // Switching the toggle on may itself call SetTab, so reports are held back and one is sent at
    // the end, however tab 0 was reached.
    m_suppressTabCTAANX = true;
    for (const auto& toggle : m_tabToggles) toggle->SetIsOnWithoutNotify(false);
    m_ownedCatsToggle->SetIsOn(true);
    // Covers a toggle that did not lead to SetTab; without it the popup would open with no
    // entries.
    if (m_currentTab != 0) SetTab(0);
    m_suppressTabCTAANX = false;
    SendTabCTAANX();
}

void AlmanacPopup::OnViewExit() {
    VOSKUIPopup::OnViewExit();
    // The cells in view become spares first, then all spares return to the pool, and only then is
    // the scope they were spawned in popped.
    DespawnVisibleCells();
    for (const auto& cell : m_reusableEntriesList) {
        if (cell) ObjectPoolManager::Instance()->DespawnGeneric(cell, ObjectPoolScopeID::Almanac);
    }
    m_reusableEntriesList.clear();
    ObjectPoolManager::Instance()->PopScope(ObjectPoolScopeID::Almanac);
    m_orderedEntries.clear();
    // SetTab ignores the current tab, so without this reset the next opening would not fill tab 0.
    // It also makes OnScrollValueChanged ignore scrolling while the popup is closed.
    m_currentTab = -1;
}

void AlmanacPopup::SetTab(int tab) {
    if (tab == m_currentTab || tab < 0 || tab >= static_cast<int>(Tabs.size())) return;
    m_currentTab = tab;
    Populate(tab);
    SendTabCTAANX();
}

void AlmanacPopup::SendTabCTAANX() const {
    if (m_suppressTabCTAANX || m_currentTab < 0) return;
    ANXTracking::SendCTAEvent(ANXTracking::CTAType::Click, ANXTracking::CTACategory::Catalog, "catalog",
                              Tabs[m_currentTab].impressionName, "catalog");
}

void AlmanacPopup::Populate(int tab) {
    const VOSKUser& user = *VOSKUser::Current();
    m_filterTitle->SetKey(std::string(Tabs[tab].titleKey));
    if (tab == 0) {
        m_orderedEntries = CatEntries(user);
        m_discoveredCountUI->SetActive(false);
    } else {
        m_orderedEntries = GeneEntries(static_cast<GeneType>(tab), user);
        const auto found = std::ranges::count_if(m_orderedEntries, &Entry::GeneFound);
        m_discoveredCountUI->SetActive(true);
        // The total is that of the listed genes, so those that GeneEntries left out do not count.
        m_discoveredCountText->UpdateParameters(static_cast<int>(found), static_cast<int>(m_orderedEntries.size()));
    }
    // The old cells must leave m_entriesArray before UpdateContentSize overwrites it with empty
    // slots, or their handles would be lost. The scroll goes to the top before PopulateCells,
    // which reads its position.
    DespawnVisibleCells();
    UpdateContentSize();
    m_scrollRect->SetNormalisedPosition(Vertical, 1);
    PopulateCells(true);
}

float AlmanacPopup::ContentWidth() const {
    return RectTransform::Of(*m_entriesList).GetRect().width;
}

void AlmanacPopup::UpdateContentSize() {
    const float height = m_layout.ContentHeight(ContentWidth(), static_cast<int>(m_orderedEntries.size()));
    RectTransform::Of(*m_entriesList).SetSize(Vertical, height);
    // An inverted range means that nothing is shown yet: the min and max in PopulateCells then
    // yield just the new range.
    m_prevFirstVisibleIdx = INT_MAX;
    m_prevLastVisibleIdx = INT_MIN;
    m_entriesArray.assign(m_orderedEntries.size(), nullptr);
}

void AlmanacPopup::OnScrollValueChanged(Vec2) {
    if (m_currentTab >= 0) PopulateCells(false);
}

void AlmanacPopup::PopulateCells(bool despawn) {
    const float contentHeight = RectTransform::Of(*m_entriesList).GetRect().height;
    const float viewportHeight = m_scrollRect->Viewport().GetRect().height;
    const float position = std::clamp(m_scrollRect->NormalisedPosition(Vertical), 0.0f, 1.0f);
    // The position is 1 at the top and 0 at the bottom. Content of 788 in a viewport of 600 can
    // scroll by 188, so the offset runs from -32 to 188 - 32 = 156.
    const float offset = (1 - position) * std::max(contentHeight - viewportHeight, 0.0f) - m_layout.PaddingTop;
    const int entries = static_cast<int>(m_orderedEntries.size());
    const auto [first, last] = m_layout.VisibleRange(ContentWidth(), offset, viewportHeight, entries);

    // Walks the old and new ranges together and frees cells that are only in the old one. Doing
    // this before spawning lets a cell that leaves at one edge serve at the other in the same
    // call.
    for (int index = std::min(first, m_prevFirstVisibleIdx); index <= std::max(last, m_prevLastVisibleIdx); ++index) {
        if (index < 0 || index >= entries || (index >= first && index <= last) || !m_entriesArray[index]) continue;
        m_entriesArray[index]->Object().SetActive(false);
        m_reusableEntriesList.push_back(std::exchange(m_entriesArray[index], nullptr));
    }
    for (int index = first; index <= last; ++index) SpawnEntry(index);
    // On a tab change the spares that the new tab did not take return to the pool; during
    // scrolling they are kept for the next rows.
    if (despawn) {
        for (const auto& cell : m_reusableEntriesList) {
            if (cell) ObjectPoolManager::Instance()->DespawnGeneric(cell, ObjectPoolScopeID::Almanac);
        }
        m_reusableEntriesList.clear();
    }
    m_prevFirstVisibleIdx = first;
    m_prevLastVisibleIdx = last;
}

void AlmanacPopup::SpawnEntry(int index) {
    // An index that has its cell is left alone, so PopulateCells can pass the whole range on each
    // scroll.
    if (m_entriesArray[index]) return;
    Handle<AlmanacEntryUI> cell;
    if (!m_reusableEntriesList.empty()) {
        cell = m_reusableEntriesList.back();
        m_reusableEntriesList.pop_back();
        cell->Object().SetActive(true);
    } else {
        cell = ObjectPoolManager::Instance()->SpawnGeneric(m_cellTemplate, *m_entriesList, true,
                                                           ObjectPoolScopeID::Almanac);
    }
    cell->Initialise(m_orderedEntries[index]);
    PositionCell(*cell, index);
    m_entriesArray[index] = cell;
}

void AlmanacPopup::PositionCell(AlmanacEntryUI& cell, int index) const {
    RectTransform& rect = RectTransform::Of(cell);
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta(m_layout.CellSize);
    const Vec2 corner = m_layout.CellPosition(ContentWidth(), index);
    // Rows fill from the right in a language that reads from there, as every grid's do.
    const float x = GridLayout::RightToLeft() ? ContentWidth() - corner.x - m_layout.CellSize.x : corner.x;
    // The anchor is at the top and y grows upwards, hence the minus. Read from the right at a
    // width of 1540, the first cell gets x = 1540 - 17 - 470 = 1053.
    rect.SetAnchoredPosition({x, -corner.y});
}

void AlmanacPopup::OnLateUpdate() {
    // The exchange stores the present direction and yields the previous one, so cells move only
    // when it changes. Spares are left out because SpawnEntry places them on reuse.
    if (std::exchange(m_placedRightToLeft, GridLayout::RightToLeft()) == GridLayout::RightToLeft()) return;
    for (int index = 0; index < static_cast<int>(m_entriesArray.size()); ++index) {
        if (m_entriesArray[index]) PositionCell(*m_entriesArray[index], index);
    }
}

// Only hides the cells and makes them spares; PopulateCells(true) or OnViewExit hands them to the
// pool afterwards.
void AlmanacPopup::DespawnVisibleCells() {
    for (auto& cell : m_entriesArray) {
        if (!cell) continue;
        cell->Object().SetActive(false);
        m_reusableEntriesList.push_back(std::exchange(cell, nullptr));
    }
    m_entriesArray.clear();
}

int AlmanacPopup::LiveCellCount() const {
    return static_cast<int>(std::ranges::count_if(m_entriesArray, [](const auto& cell) { return cell != nullptr; }));
}

void AlmanacEntryUI::Describe(Type<AlmanacEntryUI>& type) {
    using Self = AlmanacEntryUI;
    type.Optional("unlockedImageAlpha", &Self::m_unlockedImageAlpha)
        .Optional("lockedImageAlpha", &Self::m_lockedImageAlpha)
        .Required("catUI", &Self::m_catUI)
        .Required("catPortrait", &Self::m_catPortrait)
        .Required("catNameComponent", &Self::m_catNameComponent)
        .Required("rehomedUI", &Self::m_rehomedUI)
        .Required("geneUI", &Self::m_geneUI)
        .Required("geneDescription", &Self::m_geneDescription)
        .Required("eyeColour", &Self::m_eyeColour)
        .Required("eyePortrait", &Self::m_eyePortrait)
        .Required("eyeImage", &Self::m_eyeImage)
        .Required("catBody", &Self::m_catBody)
        .Required("bodyPortrait", &Self::m_bodyPortrait)
        .Required("bodyImage", &Self::m_bodyImage)
        .Optional("foundUI", &Self::m_foundUI)
        .Optional("unlockedUI", &Self::m_unlockedUI)
        .Optional("lockedUI", &Self::m_lockedUI)
        .Required("unlocksAtFollowerCountText", &Self::m_unlocksAtFollowerCountText)
        .Optional("tapEffect", &Self::m_tapEffect)
        .Method("CatButtonOnClick", &Self::CatButtonOnClick);
}

void AlmanacEntryUI::Initialise(const Entry& entry) {
    const bool isGene = entry.CatID < 1;
    if (m_tapEffect) m_tapEffect->SetActive(!isGene);
    isGene ? ShowGene(entry) : ShowCat(entry);
}

void AlmanacEntryUI::ShowCat(const Entry& entry) {
    m_catUI->SetActive(true);
    m_geneUI->SetActive(false);
    const CatPtr cat = VOSKUser::Current()->GetCat(entry.CatID);
    m_catPortrait->PrepareDisplay(cat);
    m_catNameComponent->Show(cat);
    m_rehomedUI->SetActive(entry.Rehomed);
    // Also silences ShowGeneName, to which a reused cell may still be subscribed from its time as
    // a gene.
    m_catID = entry.CatID;
}

void AlmanacEntryUI::ShowUnlockFollowers() {
    m_unlocksAtFollowerCountText->UpdateParameters(Utils::FormatFollowersToString(m_unlockFollowers));
}

void AlmanacEntryUI::ShowGeneName() {
    if (m_catID >= 0 || !m_gene) return;
    const GeneType type = static_cast<GeneType>(m_gene->Type);
    // For an Eyes gene with id 12 the outer key is gene.eyes_name, and the value put into it is
    // the translation of gene.name_12.
    m_geneDescription->SetText(
        LocalisedValue(Format("gene.{0}_name", Strings::ToLower(EnumName(type))),
                       LocalisationManager::Instance()->Translate(Format("gene.name_{0}", m_gene->ID))));
}

void AlmanacEntryUI::ShowGene(const Entry& entry) {
    m_catUI->SetActive(false);
    m_geneUI->SetActive(true);
    // Must come before ShowGeneName, which does nothing while a cat id is set.
    m_catID = -1;
    // One of the three states is on at a time, because GeneEntries marks a found gene as unlocked
    // too.
    SetAllActive(m_foundUI, entry.GeneFound);
    SetAllActive(m_unlockedUI, entry.GeneUnlocked && !entry.GeneFound);
    SetAllActive(m_lockedUI, !entry.GeneUnlocked);
    if (!entry.GeneUnlocked) {
        m_unlockFollowers = entry.UnlockFollowerCount;
        ShowUnlockFollowers();
        LocalisationManager::OnLanguageChangedEvent().Subscribe(this, &AlmanacEntryUI::ShowUnlockFollowers);
    }
    m_gene = entry.Gene;
    ShowGeneName();
    LocalisationManager::OnLanguageChangedEvent().Subscribe(this, &AlmanacEntryUI::ShowGeneName);
    const auto& gene = *entry.Gene;
    const GeneType type = static_cast<GeneType>(gene.Type);

    const bool eyes = type == GeneType::Eyes;
    // Pattern genes share the body portrait; only eye genes have a portrait of their own.
    m_eyeColour->SetActive(eyes);
    m_catBody->SetActive(!eyes);
    const auto& portrait = eyes ? m_eyePortrait : m_bodyPortrait;
    const auto& image = eyes ? m_eyeImage : m_bodyImage;
    image->SetColour(Colour{1, 1, 1,
                            entry.GeneFound      ? 1.0f
                            : entry.GeneUnlocked ? m_unlockedImageAlpha
                                                 : m_lockedImageAlpha});
    if (gene.CatGenePreviewID.empty()) {
        Log::Warning(LogID::UI, "Missing custom cat preview id for gene: {0}", gene.ID);
        return;
    }
    // The portrait draws cats, so a gene is shown on a cat made from its preview row.
    if (const auto preview = BalancingData::InUse().Get<CatCustomBalancingData>().GetData(gene.CatGenePreviewID)) {
        portrait->PrepareDisplay(CatPtr(CatData::FromCustom(*preview)));
    }
}

void AlmanacEntryUI::CatButtonOnClick() {
    if (m_catID < 1) return;
    FlowManager::Instance()->Trigger("LineagePopup", std::make_shared<LineagePopup::EnterParams>(m_catID));
}
