/*
 * Names tags and keeps rows of chips in step with the tags they are to show. A tag group hides
 * itself or takes a title, then fits its list of chips to the tags and hands each chip one id; the
 * chip turns the id into a text key, and the key into the name on screen. A tap travels back as
 * that id through the chip's event. The sorters order ids by the same screen names, so their
 * result follows the language in use.
 */
#include "game/photo/filters/FilterTag.h"

#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "engine/canvas/RectTransform.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/events/Trends.h"
#include "game/hud/frame/FrameTagState.h"
#include "game/hud/helpers/Utils.h"
#include "game/model/PhotoRequirement.h"
#include "game/sanctuary/props/SanctuaryPropSpace.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/text/localisation/Culture.h"
#include "lib/text/localisation/LocalisationManager.h"

namespace {

// Any category without a case here falls to the tasks' title, and so does the -1 that a photo
// task's group passes.
std::string TitleKey(int tagCategory) {
    switch (tagCategory) {
        case ItemTypeID::CollectionTag: return std::string(FilterTagGroup::COLLECTION_TAG_TEXT);
        case ItemTypeID::VibeTag: return std::string(FilterTagGroup::VIBE_TAG_TEXT);
        case ItemTypeID::TypeTag: return std::string(FilterTagGroup::TYPE_TAG_TEXT);
        case ItemTypeID::BonusTag: return std::string(FilterTagGroup::BONUS_TAG_TEXT);
        default: return std::string(FilterTagGroup::TRENDS_TAB_TEXT);
    }
}

}  // namespace

VELMORA_TYPE(FilterTag)

void FilterTag::Describe(Type<FilterTag>& type) {
    type.Required("selectedState", &FilterTag::m_selectedState)
        .Required("deselectedState", &FilterTag::m_deselectedState)
        .Method("OnClick", &FilterTag::OnClick);
}

std::string FilterTag::KeyOf(int tagID) {
    return fmt::format("items.type_{}", tagID);
}

bool FilterTag::ComesBefore(int tagID, int otherTagID) {
    const auto nameOf = [](int id) { return LocalisedValue(KeyOf(id)).ToString(); };
    const int order = LocalisationManager::Instance()->CultureInfo().Compare(nameOf(tagID), nameOf(otherTagID));
    // Equal names are settled by id, so two different tags never tie: with one name between them,
    // 12 comes before 40 whatever the list looked like before.
    return order != 0 ? order < 0 : tagID < otherTagID;
}

std::string FilterTag::ShownName(std::string_view key) {
    const std::string text = LocalisedValue(std::string(key)).ToString();
    const size_t mark = text.find('#');
    if (mark == std::string::npos) return text;
    const size_t end = text.find('#', mark + 1);
    // Without a second mark the rest of the text is taken. In "a#Red#b" the marks are at 1 and 5,
    // so 5 - 1 - 1 = 3 characters from position 2 give "Red".
    return text.substr(mark + 1, end == std::string::npos ? std::string::npos : end - mark - 1);
}

void FilterTag::Initialize(int) {
    OnTagSelect.Clear();
    m_selectedState->SetActive(false, m_key);
}

void FilterTag::ShowFilterTag(int id) {
    ShowFilterTag(KeyOf(id), id);
}

void FilterTag::ShowFilterTag(std::string key, int index) {
    m_id = index;
    // The name has to be worked out before the key is moved from on the next line.
    m_name = ShownName(key);
    m_key = std::move(key);
    m_deselectedState->SetActive(true, m_key);
    Relayout();
}

void FilterTag::Relayout() const {
    Utils::FixContentSizeFitter(RectTransform::Of(*this));
}

void FilterTag::SetSelectedState(bool selected) {
    m_isSelected = selected;
    m_selectedState->SetActive(selected, m_key);
    m_deselectedState->SetActive(!selected, m_key);
}

VELMORA_TYPE(FilterTagGroup)
VELMORA_TYPE(FilterTagGroup_PropSpaces)

void FilterTagGroup::Describe(Type<FilterTagGroup>& type) {
    type.Required("categoryText", &FilterTagGroup::m_categoryText)
        .Required("filterTags", &FilterTagGroup::m_filterTags);
}

void FilterTagGroup::PopulateFilterGroup(const std::vector<int>& tags, int tagCategory) {
    Object().SetActive(!tags.empty());
    if (tags.empty()) return;
    SetCategoryText(tagCategory);
    SetTags(tags);
}

void FilterTagGroup::PopulateFilterGroup(const PhotoRequirement& requirement, const std::vector<int>& tags) {
    Object().SetActive(!tags.empty());
    if (tags.empty()) return;
    // The tasks' title goes in first, so that a requirement without a trend keeps it. A trend
    // whose TrendID is 7 replaces it with the key trends.title.7.
    SetCategoryText(-1);
    if (const auto trend = requirement.GetTrend()) SetCategoryText(Format("trends.title.{0}", trend->TrendID));
    SetTags(tags);
}

void FilterTagGroup::SetCategoryText(int type) {
    m_categoryText->SetKey(TitleKey(type));
}

void FilterTagGroup::SetCategoryText(const std::string& categoryName) {
    m_categoryText->SetKey(categoryName);
}

// Given any tags, the group must already hold a chip, since the first is the pattern for copies.
// With 3 chips and 5 tags, three are reused and indexes 3 and 4 each append one. With 5 chips and
// 3 tags, the first two go while the index is 0, and the last three stay.
void FilterTagGroup::SetTags(const std::vector<int>& tags) {
    // No tags leave the chips as they are, the one that new chips are copied from included.
    for (size_t index = 0; index < tags.size(); ++index) {
        // Spare chips go from the front; those that stay keep whether they are selected.
        while (m_filterTags.size() > tags.size()) {
            m_filterTags[index]->Object().DestroyImmediate();
            m_filterTags.erase(m_filterTags.begin() + static_cast<ptrdiff_t>(index));
        }
        if (index == m_filterTags.size()) {
            const auto& first = m_filterTags.front();
            m_filterTags.push_back(Instantiate(first, first->Object().Parent()));
            // The chip copied from may be selected at this moment, and a new one must not start
            // out that way.
            m_filterTags.back()->SetSelectedState(false);
        }
        m_filterTags[index]->Object().SetName(fmt::vformat(m_namePrefix(), fmt::make_format_args(index)));
        m_filterTags[index]->ShowFilterTag(tags[index]);
    }
}

void FilterTagGroup_PropSpaces::PopulateFilterGroup(const std::vector<Handle<SanctuaryPropSpace>>& spaces) {
    std::vector<int> ids;
    for (const auto& space : spaces) ids.push_back(space ? space->ID() : -1);
    SetTags(ids);
    SetCategoryText("Spaces");
    // SetTags has made one chip for each space, and this pass puts the space's name and its place
    // in the list over the id given there. A null space keeps its chip with id -1. Without spaces
    // the old chips remain, and the bound on spaces leaves them alone.
    for (size_t i = 0; i < spaces.size() && i < Chips().size(); ++i) {
        if (!spaces[i]) continue;
        Chips()[i]->Object().SetName(spaces[i]->Name());
        Chips()[i]->ShowFilterTag(spaces[i]->Name(), static_cast<int>(i));
    }
}

const FilterTagAlphabeticalSorter& FilterTagAlphabeticalSorter::Sorter() {
    static const FilterTagAlphabeticalSorter sorter;
    return sorter;
}

int FilterTagAlphabeticalSorter::Compare(int a, int b) const {
    // Both texts are looked up at each call, so a list sorted in one language has to be sorted
    // again after a switch to another.
    return LocalisationManager::Instance()->CultureInfo().Compare(FilterTag::ShownName(FilterTag::KeyOf(a)),
                                                                  FilterTag::ShownName(FilterTag::KeyOf(b)));
}

const FilterTagUISorter& FilterTagUISorter::TagSorter() {
    static const FilterTagUISorter sorter;
    return sorter;
}
