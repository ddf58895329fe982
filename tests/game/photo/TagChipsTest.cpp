/*
 * Checks a row of tag chips: which chips show for a list of tag ids, what style and text each
 * takes, and when a gene's tag carries the new badge. The chip tests build a row from a scene
 * description, show tags on it, run a few frames and read the chips back by id, visible text or
 * colour. The fixture keeps the latest scene in m_root, so Names reads from the row built last.
 * The tooltip test stands apart: it uses no row and follows one tip's scale and its saved count of
 * showings.
 */
#include "../hud/HudTest.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/GeneTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/hud/badges/NewGeneBadge.h"
#include "game/hud/items/TagsComponent.h"
#include "game/model/VOSKUser.h"
#include "game/photo/tags/StyledTagObject.h"
#include "game/photo/tags/TagPowerViews.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/ui/theme/MasterColourList.h"

namespace {

/// Rows of the shared tag chip, on a canvas over the home.
class TagChips : public HudTest {
protected:
    // Chips are named Tag0, Tag1 and so on, and the same names fill the component's tags list.
    // Tag0 is the template as well, so chips must be at least 1. With chips = 2 the tags list
    // reads "Tag0, Tag1" and two children carry those names.
    TagsComponent& Row(int chips, bool createWhenNeeded) {
        std::string children, names;
        for (int i = 0; i < chips; ++i) {
            children += fmt::format("{}{{name: Tag{}, prefab: hud/TagChip}}", i ? ", " : "", i);
            names += fmt::format("{}Tag{}", i ? ", " : "", i);
        }
        // Doubled braces come out of fmt::format as single ones, and the bool is written as true
        // or false. The row is the root's one child, which is why Child(0) finds it below.
        m_root = Build(fmt::format(
            "{{components: [Canvas: {{sortOrder: 90}}], children: [{{name: Row, row: {{spacing: 8}}, components: "
            "[TagsComponent: {{template: Tag0, tags: [{}], createObjectsWhenNeeded: {}}}], children: [{}]}}]}}",
            names, createWhenNeeded, children));
        return *m_root->Child(0).GetComponent<TagsComponent>();
    }

    // Inactive chips are skipped, so an id left on a hidden chip does not count. The order is that
    // of the chips in the row.
    static std::vector<int> ShownIDs(const TagsComponent& row) {
        std::vector<int> ids;
        for (const Handle<TagObject>& chip : row.Chips()) {
            if (chip->Object().IsActiveSelf()) ids.push_back(chip->TagID());
        }
        return ids;
    }

    // Asks for activity in the whole hierarchy, where ShownIDs asks only the chip itself, so a
    // text under a hidden chip is left out.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& text : m_root->GetComponentsInChildren<TextGraphic>()) {
            if (text->Object().IsActiveInHierarchy()) names.push_back(text->VisibleText());
        }
        return names;
    }

    static Colour Palette(const char* name) { return Ombrel::UI::MasterColourList::Instance()->GetColour(name).Colour; }

    Handle<SceneObject> m_root;
};

TEST_F(TagChips, ARowReusesItsChipsHidesTheRestAndGrowsOnlyWhenAllowed) {
    TagsComponent& row = Row(5, false);
    row.Show({2305, 2303, 2401});
    RunFrames(2);
    EXPECT_EQ(ShownIDs(row), (std::vector<int>{2305, 2303, 2401}));
    // A chip without a tag holds -1; chip 3 is the first one past the three tags.
    EXPECT_EQ(row.GetTagObject(3)->TagID(), -1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Cosy", "Conventional", "Sofa"}));

    // Without leave to make chips, seven tags on five chips show the first five, and nothing is logged.
    row.Show({2305, 2303, 2401, 2201, 2101, 2307, 2601});
    EXPECT_EQ(ShownIDs(row).size(), 5u);
    // Index 5 would be the sixth chip. None was made, so the handle is empty.
    EXPECT_FALSE(row.GetTagObject(5));

    TagsComponent& growing = Row(1, true);
    growing.Show({2305, 2303, 2401, 2201});
    EXPECT_EQ(ShownIDs(growing), (std::vector<int>{2305, 2303, 2401, 2201}));
    // Going from four tags to one must hide the three other chips, or ShownIDs would still list
    // their old ids.
    growing.Show({2101});
    EXPECT_EQ(ShownIDs(growing), (std::vector<int>{2101}));
}

TEST_F(TagChips, AChipTakesTheSharedStyleOfItsStateAndAHiddenOneHidesItsName) {
    TagsComponent& row = Row(2, false);
    const auto item = BalancingManager::Get<ItemBalancingData>().GetItemFromID(10011);
    // For this item 2305 is one of its own tags and 2401 one of its themes, so the first chip
    // takes the scoring state and the second the theme state.
    row.ShowTags({2305, 2401}, item, TagObject::TagState::ScoringVisible, TagObject::TagState::ThemeHidden);
    RunFrames(2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Cosy", "Unknown"}));
    // The backing is found as the chip's first child, so the order of children in the chip prefab
    // matters here.
    const auto backing = [&](int chip) {
        return row.GetTagObject(chip)->Object().Child(0).GetComponent<Graphic>()->GetColour();
    };
    EXPECT_EQ(backing(0), Palette("home"));
    EXPECT_EQ(backing(1), Palette("neutral"));
}

TEST_F(TagChips, APropShowsItsOwnTagsAsScoringAndItsThemesAfterThem) {
    TagsComponent& row = Row(1, false);
    const auto item = BalancingManager::Get<ItemBalancingData>().GetItemFromID(10011);
    row.Show(item);
    RunFrames(2);
    // Prop rows grow whatever the row allows: three own tags, then four themes.
    EXPECT_EQ(ShownIDs(row), (std::vector<int>{2305, 2303, 2307, 2401, 2201, 2101, 2601}));
    // The cast is to a reference, so a chip of another type throws and fails the test.
    const auto state = [&](int chip) { return dynamic_cast<StyledTagObject&>(*row.GetTagObject(chip)).State(); };
    // Chips 2 and 3 are the border between the two kinds: 2307 is the last of the item's own tags
    // and 2401 the first theme.
    EXPECT_EQ(state(2), TagObject::TagState::ScoringVisible);
    EXPECT_EQ(state(3), TagObject::TagState::ThemeVisible);
}

TEST_F(TagChips, AGeneTagThePlayerNeverHadCarriesTheNewBadgeWhichReadsNewAndThenShrinks) {
    const auto& genes = BalancingManager::Get<GeneBalancingData>();
    const int owned = genes.GetByID(VOSKUser::Current()->OwnedGenes().at(0))->GeneTags.at(0);
    const int sweetheart = genes.GetByID(16)->GeneTags.at(0);
    // The badge checks below mean nothing if the player already has one of these genes, so the
    // test stops here in that case.
    for (const int rare : {15, 16}) ASSERT_EQ(std::ranges::count(VOSKUser::Current()->OwnedGenes(), rare), 0);
    constexpr int furniture = 2305;

    TagsComponent& row = Row(3, false);
    row.Show({owned, sweetheart, furniture});
    RunFrames(2);
    const auto badge = [&](int chip) { return row.GetTagObject(chip)->Object().FindAll("New").at(0); };
    EXPECT_FALSE(badge(0)->IsActiveSelf()) << "a gene of the player's own cats";
    EXPECT_FALSE(badge(2)->IsActiveSelf()) << "not a gene's tag";
    ASSERT_TRUE(badge(1)->IsActiveSelf());
    // This handle is kept, so the later checks look at the same label after the time has passed
    // and after the row is shown again.
    const auto label = badge(1)->Find("Label");
    EXPECT_TRUE(label->IsActiveSelf()) << "it reads New at first";
    RunSeconds(2.5f);
    EXPECT_FALSE(label->IsActiveSelf()) << "then it is a dot";
    // Width and height within half a unit of each other show that the badge has shrunk to the
    // shape of a dot.
    const Vec2 dot = RectTransform::Of(*badge(1)).Size();
    EXPECT_NEAR(dot.x, dot.y, 0.5f);

    // Shown again the same tag stays a dot; another gene that is new reads New again.
    row.Show({owned, sweetheart, furniture});
    RunFrames(2);
    EXPECT_FALSE(label->IsActiveSelf());
    // The owned tag moves to chip 1, which carried the badge before, so that chip must switch its
    // badge off when it is reused.
    row.Show({sweetheart, owned, genes.GetByID(15)->GeneTags.at(0)});
    RunFrames(2);
    EXPECT_TRUE(badge(2)->Find("Label")->IsActiveSelf());
    EXPECT_FALSE(badge(1)->IsActiveSelf());
}

}  // namespace

namespace {

TEST_F(TagChips, TheFurnitureTagsTipShowsTwiceInThePlayersWholeHistory) {
    const auto tip = Build("{components: [ShowTagsTooltip]}");
    const auto scale = [&] { return tip->LocalScale().x; };
    EXPECT_EQ(scale(), 0) << "hidden when it wakes";
    for (int time = 1; time <= 3; ++time) {
        tip->GetComponent<ShowTagsTooltip>()->Show(0);
        RunSeconds(1);
        // Both sides are true for calls 1 and 2 and false for call 3, so one line checks the two
        // showings and the refusal.
        EXPECT_EQ(scale() > 0.5f, time <= 2) << "call " << time;
        RunSeconds(3);
        EXPECT_EQ(scale(), 0);
    }
    // Three calls leave a count of 2: a call that shows nothing is not counted.
    EXPECT_EQ(PlayerProfile::GetInt(std::string(ShowTagsTooltip::SHOWN_TIMES_KEY)), 2);
}

}  // namespace
