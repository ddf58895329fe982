// What a tag chip is called on screen, and the order in which filters list tags.

#include <algorithm>

#include "game/photo/filters/FilterTag.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/text/localisation/LocalisationManager.h"
#include "lib/text/localisation/LocalisationManifest.h"
#include "support/EngineTest.h"

namespace {

/// Tag names as authors write them, some with a prefix before a "#".
class TagNames : public Ombrel::Localisation::LocalisationManifest {
public:
    TagNames() { m_supportedLanguages = {"english"}; }

    Task<LoadedData> LoadAsync(std::string) override {
        co_return LoadedData(
            {{{"items.type_990001", "Wool"}, {"items.type_990002", "Fruit#Apple"}, {"items.type_990003", "A#B#C"}}});
    }
};

class FilterTags : public EngineTest {
protected:
    FilterTags() {
        LocalisationManager::Instance()->AddLocalisationSetAsync(std::make_shared<TagNames>());
        RunFrames(2);
    }
};

TEST_F(FilterTags, AChipIsNamedAfterTheFirstMarkOfItsTranslation) {
    EXPECT_EQ(FilterTag::ShownName("items.type_990001"), "Wool");
    EXPECT_EQ(FilterTag::ShownName("items.type_990002"), "Apple");
    EXPECT_EQ(FilterTag::ShownName("items.type_990003"), "B");
    // A key that is not there translates to "#" and itself.
    EXPECT_EQ(FilterTag::ShownName("items.type_990004"), "items.type_990004");
}

TEST_F(FilterTags, AGroupFitsItsChipsToItsTagsFromTheFrontAndNewChipsStartDeselected) {
    const auto group = Build("prefab: debug/FilterGroup")->GetComponent<FilterTagGroup>();
    const auto& chips = group->FilterTags();
    const auto ids = [&] {
        std::vector<int> shown;
        for (const auto& chip : chips) shown.push_back(chip->ID());
        return shown;
    };
    chips.front()->SetSelectedState(true);
    group->PopulateFilterGroup({990001, 990002, 990003, 990004, 990005}, 1102);
    ASSERT_EQ(ids(), (std::vector<int>{990001, 990002, 990003, 990004, 990005}));
    for (size_t i = 1; i < chips.size(); ++i) EXPECT_FALSE(chips[i]->IsSelected()) << "copy " << i;
    EXPECT_TRUE(chips.front()->IsSelected()) << "a chip keeps its selection";

    // Spare chips go from the front; the others keep their selection and show the new tags in order.
    chips.back()->SetSelectedState(true);
    group->PopulateFilterGroup({990003, 990002, 990001}, 1103);
    EXPECT_EQ(ids(), (std::vector<int>{990003, 990002, 990001}));
    EXPECT_EQ(std::ranges::count_if(chips, [](const auto& chip) { return chip->IsSelected(); }), 1);
    EXPECT_TRUE(chips.back()->IsSelected());
    EXPECT_EQ(chips[1]->Object().Name(), "FilterTag (1)");
    // A chip shows one look at a time, each with the chip's key.
    const auto looks = [](const FilterTag& chip) {
        return std::pair{chip.Object().Find("Selected")->IsActiveSelf(),
                         chip.Object().Find("Deselected")->IsActiveSelf()};
    };
    chips.back()->SetSelectedState(true);
    chips[1]->SetSelectedState(false);
    EXPECT_EQ(looks(*chips.back()), std::pair(true, false));
    EXPECT_EQ(looks(*chips[1]), std::pair(false, true));
    EXPECT_EQ(chips.back()->Object().Find("Selected")->GetComponentInChildren<Ombrel::UI::LocaliseTextBase>()->Key(),
              "items.type_990001");

    // A list of no spaces leaves the chips as they are, so that a later list still has one to copy.
    const auto spaces = Build("prefab: debug/SpaceFilterGroup")->GetComponent<FilterTagGroup_PropSpaces>();
    spaces->PopulateFilterGroup(std::vector<Handle<SanctuaryPropSpace>>{});
    EXPECT_EQ(spaces->FilterTags().size(), 1u);
}

TEST_F(FilterTags, TagsAreSortedByTheirShownNamesNotByTheirIds) {
    std::vector<int> tags{990001, 990002, 990003};
    std::ranges::sort(tags, FilterTagUISorter::TagSorter());
    EXPECT_EQ(tags, (std::vector<int>{990002, 990003, 990001}));
    EXPECT_EQ(FilterTagAlphabeticalSorter::Sorter().Compare(990002, 990002), 0);
    EXPECT_LT(FilterTagAlphabeticalSorter::Sorter().Compare(990003, 990001), 0);
}

}  // namespace
