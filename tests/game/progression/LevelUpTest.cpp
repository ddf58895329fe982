/*
 * Checks the level-up flow from the server's message to the popup and back to the home: merged
 * rewards, unlock lines, props, the reward strip and the level shown in the HUD. Tests set a
 * level, wait for the popup, read it and usually close it, since the HUD keeps the old level until
 * then. Several first go to a lower level and close its popup, so the next one covers only the
 * levels gained after it. The last tests use unlock items and a milestone row directly.
 */
#include "engine/base/Json.h"
#include "engine/canvas/RectTransform.h"
#include "game/app/views/VoskFlowManager.h"
#include "game/balancing/BalancingData.h"
#include "game/balancing/content/GeneTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/balancing/economy/RewardTables.h"
#include "game/hud/HudTest.h"
#include "game/hud/helpers/Utils.h"
#include "game/hud/props/PropDisplayUI.h"
#include "game/progression/level/ProgLevelUpPopup.h"
#include "game/progression/level/UserXPComponent.h"
#include "game/rewards/RewardViews.h"
#include "game/sanctuary/cats/portraits/CatPortraitComponent.h"
#include "lib/text/components/LocaliseTextBase.h"

namespace {

/// The whole game at home, with the level set by the server's admin operation.
class LevelUp : public HudTest {
protected:
    // The outer braces are doubled for fmt::format, so SetLevel(5) sends {"level": 5, "xp": 0}.
    void SetLevel(int level) { Admin("debug_user_xp", fmt::format(R"({{"level": {}, "xp": 0}})", level)); }

    static UserXPComponent& Widget() { return *Hud().UserXpComponent().As<UserXPComponent>(); }
    // The cast succeeds only while the level-up popup is the current view, so callers wait for
    // that view first.
    static ProgLevelUpPopup& Popup() { return *FlowManager::Instance()->CurrentView().As<ProgLevelUpPopup>(); }
    static bool PopupOpen() { return UserXPComponent::IsLevelUpPopupOpen(); }

    // It begins by waiting for the popup, so it can follow SetLevel at once. It ends at the home,
    // with a second for the HUD to catch up.
    void CloseThePopup() { Play("wait-view ProgLevelUpPopup\ntap Continue\nwait-view SanctuaryScreen\nwait 1"); }
};

TEST_F(LevelUp, TwoLevelsInOneMessageGiveOnePopupWithBothRewardsAndTheHudWaitsForIt) {
    SetLevel(5);
    CloseThePopup();
    EXPECT_EQ(Widget().LevelShown(), 5);

    SetLevel(7);
    Play("wait-view ProgLevelUpPopup");
    EXPECT_EQ(Widget().LevelShown(), 5) << "the old level until the popup has been seen";
    const auto& reward = Popup().MergedReward();
    // Each sum has one addend for each level gained, 6 and 7, which makes 425, 10 and 10.
    EXPECT_EQ(reward.RewardSC, 200 + 225);
    EXPECT_EQ(reward.RewardPC, 5 + 5);
    EXPECT_EQ(reward.RewardPhotoEnergy, 5 + 5);
    EXPECT_EQ(reward.GetItemsList().size(), 3u);
    EXPECT_NE(Popup().IntroTrigger(), "NoGift");
    EXPECT_TRUE(Popup().AnyUnlocks());

    CloseThePopup();
    EXPECT_EQ(Widget().LevelShown(), 7);
    // A second popup for the other level would have time to open in these three seconds.
    Play("wait 3");
    EXPECT_FALSE(PopupOpen()) << "one popup for both levels";
}

TEST_F(LevelUp, AJumpOverAPopulationStepStillShowsItAndTheUnlocksReadAsOneLine) {
    // With level 2 seen and closed, the next popup covers levels 3 and 4 and nothing earlier.
    SetLevel(2);
    CloseThePopup();
    SetLevel(4);  // over level 3, which opens room for 10 cats
    Play("wait-view ProgLevelUpPopup\nwait 3\nexpect \"Up to 10 cats\"");
    // The text is asked for level 4, but the room for 10 cats came with level 3; the step jumped
    // over must still be found.
    EXPECT_EQ(Popup().GetLevelUpUnlockDescription(4), "Up to 10 cats");
    CloseThePopup();
}

TEST_F(LevelUp, AHeldBackFlowWaitsForTheHoldToEnd) {
    UserXPComponent::SetProgLevelPopupBlocked(true);
    SetLevel(3);
    Play("wait 3");
    EXPECT_FALSE(PopupOpen());
    EXPECT_TRUE(UserXPComponent::LevelupFlowScheduled());
    // The player starts at level 1, and the HUD stays there as long as the flow is held back.
    EXPECT_EQ(Widget().LevelShown(), 1);

    // The hold is static and would outlast the popup, so it is lifted here; the scheduled flow
    // then opens by itself.
    UserXPComponent::SetProgLevelPopupBlocked(false);
    Play("wait-view ProgLevelUpPopup");
    EXPECT_FALSE(UserXPComponent::LevelupFlowScheduled());
    CloseThePopup();
    EXPECT_EQ(Widget().LevelShown(), 3);
}

TEST_F(LevelUp, CoinsAloneBringNoGift) {
    // The level's reward is replaced by coins alone before the level changes, so the popup merges
    // the new row. The table is addressed by its own SQL name.
    BalancingData::InUse().Load(
        Json::Object{{std::string(BalancingData::InUse().Get<RewardsBalancingData>().SQLTableName()),
                      Json::Parse(R"([{"reward_id": "level_2", "reward_sc": 100}])")}});
    SetLevel(2);
    Play("wait-view ProgLevelUpPopup");
    EXPECT_EQ(Popup().IntroTrigger(), "NoGift");
    EXPECT_EQ(Popup().MergedReward().RewardSC, 100);
    Play("shot levelup-nogift.png");
}

TEST_F(LevelUp, PropsOfTheLevelsGainedShowOnPropDisplaysAndTheOtherItemsInTheStrip) {
    // Counts only active children that carry a reward element, so hidden places and other children
    // of the strip are left out. The word template is needed because the type of child depends on
    // the lambda's auto parameter.
    const auto shownInStrip = [] {
        const auto& strip = Within(Popup().Object(), "Strip");
        return std::ranges::count_if(strip.Children(), [](const auto& child) {
            return child->IsActiveSelf() && child->template GetComponent<RewardReusableElement>();
        });
    };
    SetLevel(5);
    Play("wait-view ProgLevelUpPopup\nwait 3");
    // Levels 2 to 5 give five currencies and four items. Nine elements do not fit eight places, so
    // the strip has to grow.
    EXPECT_EQ(shownInStrip(), 5 + 4) << "four levels' currencies and items are more than the strip's eight places";
    CloseThePopup();
    SetLevel(7);  // level 6 gives a token and a blueprint part, level 7 a breeding modifier
    Play("wait-view ProgLevelUpPopup\nwait 3");
    // The blueprint part is the one prop among these rewards and gets a display of its own, so the
    // strip holds 7 elements and not 8.
    ASSERT_EQ(Popup().PropDisplays().size(), 1u);
    const auto& display = *Popup().PropDisplays().front();
    EXPECT_TRUE(display.Object().IsActiveInHierarchy());
    EXPECT_EQ(display.ItemData()->ID, 20013);
    EXPECT_EQ(display.CurrentAmount(), 1);
    EXPECT_EQ(shownInStrip(), 5 + 2) << "five currencies, the token and the modifier; the blueprint not twice";
    CloseThePopup();

    SetLevel(8);  // a token alone
    Play("wait-view ProgLevelUpPopup\nwait 3");
    ASSERT_EQ(Popup().PropDisplays().size(), 1u) << "the display is kept for the next time";
    // Level 8 brings no prop, so the display left from the popup before must be hidden, or it
    // would show the old blueprint.
    EXPECT_FALSE(Popup().PropDisplays().front()->Object().IsActiveSelf());
    CloseThePopup();
}

TEST_F(LevelUp, ManyLevelsRewardsKeepTheirSizeAndScrollFromTheFirstInTheLanguagesDirection) {
    // The reward elements of the strip, in the order the rewards are listed, and the window they scroll in.
    const auto cells = [] {
        std::vector<Rect> rects;
        for (const auto& child : Within(Popup().Object(), "Strip").Children()) {
            if (child->IsActiveSelf() && child->GetComponent<RewardReusableElement>())
                rects.push_back(RectTransform::Of(*child).ScreenRect());
        }
        return rects;
    };
    const auto window = [] { return RectTransform::Of(Within(Popup().Object(), "Cells")).ScreenRect(); };
    // A cell is inside when its overlap with the window equals the whole cell; a cell cut at the
    // edge gives a smaller rectangle and fails.
    const auto inside = [&](const Rect& cell) { return window().Intersection(cell) == cell; };

    SetLevel(10);  // nine levels' rewards: twelve of them
    Play("wait-view ProgLevelUpPopup\nwait 3");
    auto& amount = Within(Popup().Object(), "Element1/Amount");
    // The window may be scaled to fit the screen, with all its texts.
    const float windowScale = Within(Popup().Object(), "Window").WorldScale().x;
    // Dividing by the window's scale leaves only the amount's own shrinking. With the amount at
    // 0.6 in a window at 0.8, 48 * 0.75 gives 36 and passes; under two thirds of the window's
    // scale it fails.
    EXPECT_GE(48 * amount.WorldScale().x / windowScale, 32) << "no amount under the design's smallest text";
    // Eleven cells are more than the strip's eight places, so the last one has to start outside
    // the window for the scrolling to be tested.
    ASSERT_GE(cells().size(), 11u);
    EXPECT_TRUE(inside(cells().front()));
    EXPECT_FALSE(inside(cells().back()));
    // The cells come in the order of the rewards, so comparing the first with the last tells the
    // reading direction.
    EXPECT_LT(cells().front().x, cells().back().x);

    Play("wheel Cells -20\nwait 0.5");
    EXPECT_TRUE(inside(cells().back())) << "the wheel scrolls to the last";
    Play("language arabic\nwait 0.5");
    EXPECT_GT(cells().front().x, cells().back().x) << "read from the right";
    EXPECT_TRUE(inside(cells().front())) << "and started again at the first";
    Play("language english");
    CloseThePopup();
}

TEST_F(LevelUp, UnlockItemsScaleInByTheirPlaceInTheRowNewestCloneFirst) {
    SetLevel(2);
    CloseThePopup();
    SetLevel(3);  // room for 10 cats, and higher cat and furniture levels
    Play("wait-view ProgLevelUpPopup");
    using Kind = TrophyRoadMilestoneUnlockItemUI::MilestoneUnlockItemType;
    const auto& items = Popup().UnlockItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->Kind(), Kind::CatCapacity);
    EXPECT_EQ(items[1]->Kind(), Kind::CatMaxLevel);
    EXPECT_EQ(items[2]->Kind(), Kind::FurnitureMaxLevel);
    // Each new clone pushes the earlier ones one place back, so the hierarchy reads items[2],
    // items[1], items[0] after the template, while the list keeps the order of making.
    const int after = Popup().UnlockItemTemplate()->Object().SiblingIndex() + 1;
    EXPECT_EQ(items[2]->Object().SiblingIndex(), after) << "each clone goes right after the template";
    EXPECT_EQ(items[0]->Object().SiblingIndex(), after + 2);

    // The first in the hierarchy starts a second in, the last two thirds of a second later.
    Play("wait 1.2");
    // At 1.2 seconds the item next to the template has been growing for about 0.2 seconds. The
    // last would start at about 1.67 and is still at zero.
    EXPECT_GT(items[2]->Object().LocalScale().x, 0.05f);
    EXPECT_EQ(items[0]->Object().LocalScale().x, 0.0f);
    // The back key before the items are done finishes them at once.
    Play("back");
    for (const auto& item : items) EXPECT_FLOAT_EQ(item->Object().LocalScale().x, 1.0f);
    // The same key press must not close the popup as well: it is still in its level-up state.
    EXPECT_EQ(Popup().CurrentState(), ProgLevelUpPopup::States::LevelUpFlow);
    CloseThePopup();
}

TEST_F(LevelUp, AGeneUnlockShowsItsPreviewCatByTheEyesOrWhole) {
    SetLevel(2);
    Play("wait-view ProgLevelUpPopup\nwait 3");
    const auto& genes = BalancingData::InUse().Get<GeneBalancingData>();
    // A copy is changed here, because the table's own gene is shared and clearing its preview
    // there would reach later users of the table.
    auto unpreviewed = std::make_shared<Balancing::GeneData>(*genes.GetByID(104));
    unpreviewed->CatGenePreviewID.clear();
    UserXPRequiredBalancingData::LevelUnlocks unlocks;
    unlocks.UserLevel = 2;
    // Three cases in one list: a gene shown by the eyes, a gene shown on the whole cat, and a gene
    // without a preview cat.
    unlocks.Genes = {genes.GetByID(101), genes.GetByType(GeneType::Body).front(), unpreviewed};
    std::vector<Handle<TrophyRoadMilestoneUnlockItemUI>> items;
    TrophyRoadMilestoneUI::SetUpUnlockItems(&unlocks, Popup().UnlockItemTemplate(), items);
    ASSERT_EQ(items.size(), 3u);

    // Gives two things for an item: whether the element itself is on, and the cat portrait inside
    // it, which can be hidden on its own.
    const auto portrait = [&](size_t item, std::string_view element) {
        auto& object = Within(items[item]->Object(), element);
        return std::pair{object.IsActiveSelf(), Within(object, "Cat").GetComponent<CatPortraitComponent>()};
    };
    for (size_t i = 0; i < items.size(); ++i) {
        // The items are switched on by hand, since here they are set up outside the popup's own
        // flow.
        items[i]->Object().SetActive(true);
        EXPECT_EQ(items[i]->Index(), static_cast<int>(i));
    }
    EXPECT_TRUE(portrait(0, "EyeColour").first);
    EXPECT_FALSE(portrait(0, "CatBody").first);
    EXPECT_TRUE(portrait(0, "EyeColour").second->Object().IsActiveSelf());
    EXPECT_FALSE(portrait(1, "EyeColour").first);
    EXPECT_TRUE(portrait(1, "CatBody").first);
    EXPECT_TRUE(portrait(1, "CatBody").second->Object().IsActiveSelf());
    EXPECT_FALSE(portrait(2, "EyeColour").second->Object().IsActiveSelf()) << "no preview cat, no cat";
    EXPECT_EQ(TextOf(items[0]->Object(), "Description"), "Green eyes");
    EXPECT_EQ(TextOf(items[0]->Object(), "Header"), "New gene");
    Play("language french\nwait 0.5");
    // French puts a no-break space before the colon, so an ordinary space in the expected text
    // would not match.
    EXPECT_EQ(TextOf(items[0]->Object(), "Description"), "Yeux\u00A0: Vert")
        << "the gene's name follows the language too";
    Play("language english\nwait 0.5");

    Play("wait 2");
    // The portraits become ready some time after the items are set up, hence the waits before this
    // check.
    EXPECT_TRUE(portrait(0, "EyeColour").second->Ready());
    EXPECT_TRUE(portrait(1, "CatBody").second->Ready());
    Play("shot levelup-genes.png");
}

TEST_F(LevelUp, AMilestoneRowShowsItsFollowersAndOpensItsRewardBesideIt) {
    // Level 6 is an empty row that gives Level 5 a neighbour. Without it, a tip put at the end of
    // the list would pass the check of its place.
    const auto list = Build(R"(
children:
  - name: Level 5
    components: [TrophyRoadMilestoneUI: {followerText: Followers, rewardInfoTemplate: Tip}]
    children:
      - {name: Followers, style: Number, size: [200, 50]}
      - name: Tip
        active: false
        components: [RewardComposite, RewardReusableComponent: {elements: [One, Two]}]
        children: [{name: One, prefab: rewards/RewardElement}, {name: Two, prefab: rewards/RewardElement}]
  - name: Level 6
)");
    auto& rowObject = Within(*list, "Level 5");
    const auto row = rowObject.GetComponent<TrophyRoadMilestoneUI>();
    EXPECT_EQ(rowObject.LocalScale(), Vec3(0)) << "it grows in when the list shows it";
    const auto& levels = BalancingData::InUse().Get<UserXPRequiredBalancingData>();
    row->Init(levels.GetDataForLevel(5));
    // The expected text comes from the same table and the same formatter, so a change in balancing
    // does not break this check.
    EXPECT_EQ(TextOf(rowObject, "Followers"), Utils::FormatFollowersToString(levels.ConvertLevelToTotalFollowers(5)));

    row->RewardInfoOnClick();
    const auto tip = row->RewardInfo();
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->Object().Name(), "RewardInfo: Level 5");
    // The tip becomes a sibling of the row and not its child: the list then reads Level 5, the
    // tip, Level 6.
    EXPECT_EQ(tip->Object().SiblingIndex(), rowObject.SiblingIndex() + 1);
    EXPECT_TRUE(tip->Object().IsActiveSelf());
    EXPECT_TRUE(Within(tip->Object(), "One").IsActiveSelf()) << "level 5 pays coins and gems";
    row->CloseToolTip();
    EXPECT_FALSE(tip->Object().IsActiveSelf());
    row->RewardInfoOnClick();
    EXPECT_EQ(row->RewardInfo(), tip) << "made once";
    // Two rows and one tip. The second click shows the same object again, where a new one would
    // make four children.
    EXPECT_EQ(list->Children().size(), 3u);
}

}  // namespace
