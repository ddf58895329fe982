#include "game/photo/filters/FilterTag.h"

#include "engine/assets/Type.h"
#include "game/balancing/economy/ItemTables.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/text/localisation/Culture.h"
#include "lib/text/localisation/LocalisationManager.h"

namespace {

std::string TitleKey(int tagCategory) {
    switch (tagCategory) {
        case ItemTypeID::CollectionTag: return "customize.filter_section_collection";
        case ItemTypeID::VibeTag: return "customize.filter_section_vibe";
        case ItemTypeID::TypeTag: return "customize.filter_section_type";
        case ItemTypeID::BonusTag: return "customize.filter_section_bonus";
        default: return "customize.filter_tab_tasks";
    }
}

}  // namespace

VELMORA_TYPE(FilterTag)

void FilterTag::Describe(Type<FilterTag>& type) {
    type.Required("selectedState", &FilterTag::m_selectedState)
        .Required("label", &FilterTag::m_label)
        .Method("OnClick", &FilterTag::OnClick);
}

std::string FilterTag::KeyOf(int tagID) {
    return fmt::format("items.type_{}", tagID);
}

bool FilterTag::ComesBefore(int tagID, int otherTagID) {
    const auto nameOf = [](int id) { return LocalisedValue(KeyOf(id)).ToString(); };
    const int order = LocalisationManager::Instance()->CultureInfo().Compare(nameOf(tagID), nameOf(otherTagID));
    return order != 0 ? order < 0 : tagID < otherTagID;
}

void FilterTag::ShowFilterTag(int id) {
    m_id = id;
    m_label->SetKey(KeyOf(id));
}

void FilterTag::SetSelectedState(bool selected) {
    m_selectedState->SetActive(selected);
}

VELMORA_TYPE(FilterTagGroup)

void FilterTagGroup::Describe(Type<FilterTagGroup>& type) {
    type.Required("categoryText", &FilterTagGroup::m_categoryText)
        .Required("filterTags", &FilterTagGroup::m_filterTags);
}

void FilterTagGroup::PopulateFilterGroup(const std::vector<int>& tags, int tagCategory) {
    Object().SetActive(!tags.empty());
    if (tags.empty()) return;
    m_categoryText->SetKey(TitleKey(tagCategory));
    SetTags(tags);
}

void FilterTagGroup::SetTags(const std::vector<int>& tags) {
    for (; m_filterTags.size() > tags.size(); m_filterTags.pop_back()) m_filterTags.back()->Object().DestroyImmediate();
    while (m_filterTags.size() < tags.size()) {
        m_filterTags.push_back(Instantiate(m_filterTags.front(), m_filterTags.front()->Object().Parent()));
    }
    for (size_t index = 0; index < tags.size(); ++index) {
        m_filterTags[index]->Object().SetName(fmt::format("FilterTag ({})", index));
        m_filterTags[index]->ShowFilterTag(tags[index]);
    }
}
