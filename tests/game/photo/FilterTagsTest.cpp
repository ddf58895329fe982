// What a tag chip is called on screen, and the order in which filters list tags.

#include <algorithm>

#include "game/photo/filters/FilterTag.h"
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

TEST_F(FilterTags, TagsAreSortedByTheirShownNamesNotByTheirIds) {
    std::vector<int> tags{990001, 990002, 990003};
    std::ranges::sort(tags, FilterTagUISorter::TagSorter());
    EXPECT_EQ(tags, (std::vector<int>{990002, 990003, 990001}));
    EXPECT_EQ(FilterTagAlphabeticalSorter::Sorter().Compare(990002, 990002), 0);
    EXPECT_LT(FilterTagAlphabeticalSorter::Sorter().Compare(990003, 990001), 0);
}

}  // namespace
