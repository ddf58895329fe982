/*
 * Checks the chapter list: where it opens, how a new chapter's unlock plays, what the cards show
 * and how the row turns for a language read from the right. Most tests set node grades through the
 * server first, then open the list and look up parts of its cards by name. Slots count from 0 and
 * chapters from 1, so Slot(2) is chapter_3. A lower grade is better: 0 is the top one.
 */
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Graphic.h"
#include "game/balancing/content/SagaTables.h"
#include "game/hud/HudTest.h"
#include "game/hud/controls/VOSKButton.h"
#include "game/model/VOSKUser.h"
#include "game/progression/SagaMapManager.h"
#include "game/progression/chapters/ChapterSelectPopup.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/ui/flow/FlowManager.h"

namespace {

/// The chapter list over the home, with grades set by the server's admin operation.
class Chapters : public HudTest {
protected:
    void Grade(const std::string& node, int grade) {
        Admin("debug_saga_node", fmt::format(R"({{"node_id": "{}", "grade": {}}})", node, grade));
    }
    // Nodes count from 1, so PassArc(2, 10, 0) grades 2_1 to 2_10, with one server call for each.
    void PassArc(int arc, int nodes, int grade) {
        for (int node = 1; node <= nodes; ++node) Grade(fmt::format("{}_{}", arc, node), grade);
    }
    void Open() { Play("trigger ChapterSelect\nwait-view ChapterSelectPopup\nwait 0.5"); }

    ChapterSelectPopup& Popup() {
        // While another view is on top, such as the reward popup, the cast gives an empty handle
        // and the list seen last is used. The list must therefore have been the current view once
        // before this is called.
        if (const auto current = FlowManager::Instance()->CurrentView().As<ChapterSelectPopup>()) m_list = current;
        return *m_list;
    }
    Handle<ChapterSelectPopup> m_list;
    SceneObject& Slot(int index) { return Popup().Slots().at(static_cast<size_t>(index))->Object(); }
    bool TopRewardOpen(int index) {
        return Slot(index).FindAll("TopReward").at(0)->GetComponent<VOSKButton>()->Interactable();
    }
};

TEST_F(Chapters, TheListOpensOnTheFurthestChapterAndPlaysANewChaptersUnlockOnce) {
    PassArc(1, 10, 0);
    PassArc(2, 10, 0);
    // One graded node in chapter 3 makes it the furthest chapter, and the saved key says that its
    // unlock has yet to play.
    Grade("3_1", 2);
    PlayerProfile::SetInt(SagaMapManager::PendingChapterUnlockKey, 3);
    // Input is off while the unlock plays, so the list is not yet waited for as a view.
    Play("trigger ChapterSelect\nwait 1.5");
    // There are more slots than chapters to show, so a spare one must be hidden, which the next
    // check confirms.
    EXPECT_EQ(Popup().Slots().size(), 5u);
    EXPECT_FALSE(Slot(3).IsActiveSelf()) << "three main chapters; the event's has no slot";
    EXPECT_EQ(Popup().Slots()[2]->Chapter()->ID, "chapter_3");
    // The two positions fit a step of 600 from a start of 350: 350 - 2 * 600 = -850, while index 0
    // would give 350 and is held at 0.
    EXPECT_FLOAT_EQ(ChapterSelectPopup::SnapPosition(2), -850);
    EXPECT_FLOAT_EQ(ChapterSelectPopup::SnapPosition(0), 0) << "350 is held at 0";
    EXPECT_TRUE(Slot(2).FindAll("Locked").at(0)->IsActiveSelf()) << "locked until its unlock has played";
    // The key still names chapter 3 while the unlock plays; it goes to -1 once the unlock is over.
    EXPECT_EQ(PlayerProfile::GetInt(SagaMapManager::PendingChapterUnlockKey), 3);

    Play("wait-view ChapterSelectPopup");
    EXPECT_EQ(PlayerProfile::GetInt(SagaMapManager::PendingChapterUnlockKey), -1);
    EXPECT_TRUE(Slot(2).FindAll("Enter").at(0)->IsActiveSelf());
    EXPECT_EQ(PlayerProfile::GetString(SagaMapManager::SelectedChapterKey), "");
    // The chapters behind the player carry a tick, the one being played none.
    const auto ticked = [this](int slot) { return Slot(slot).FindAll("Done/Tick").at(0)->IsActiveSelf(); };
    EXPECT_TRUE(ticked(0));
    EXPECT_TRUE(ticked(1));
    EXPECT_FALSE(ticked(2));
}

TEST_F(Chapters, TheRowReadsFromTheRightInArabicAndStillOpensOnTheFurthestChapter) {
    PassArc(1, 10, 0);
    PassArc(2, 10, 0);
    // The position is measured again at each call, so the same lambda serves before and after the
    // language changes.
    const auto x = [this](int slot) { return RectTransform::Of(Slot(slot)).ScreenRect().Centre().x; };
    const auto inView = [this](int slot) {
        const Rect strip = RectTransform::Of(*Popup().Object().FindAll("Strip").at(0)).ScreenRect();
        const Rect card = RectTransform::Of(Slot(slot)).ScreenRect();
        // The whole card must lie within the strip, with a slack of 1 at either edge.
        return card.x >= strip.x - 1 && card.x + card.width <= strip.x + strip.width + 1;
    };
    // The language changes before the list opens, so this covers the first layout; the switch back
    // to English covers an open list.
    Play("language arabic");
    Open();
    EXPECT_GT(x(0), x(1));
    EXPECT_GT(x(1), x(2));
    EXPECT_TRUE(inView(2)) << "the furthest chapter is in view";
    // A change of language while the list is open turns the row and keeps the same chapter in view.
    Play("language english\nwait 0.2");
    EXPECT_LT(x(0), x(1));
    EXPECT_LT(x(1), x(2));
    EXPECT_TRUE(inView(2));
}

TEST_F(Chapters, TheLastChapterIsTickedOnceItsLastTaskIsDone) {
    PassArc(1, 10, 0);
    PassArc(2, 10, 0);
    // Grade 1 is a pass but not the top grade, and the tick asks for no more than that.
    PassArc(3, 10, 1);
    Open();
    EXPECT_TRUE(Slot(2).FindAll("Done/Tick").at(0)->IsActiveSelf()) << "no chapter beyond it to open";
}

TEST_F(Chapters, AChaptersTopRewardIsClaimedOnceEveryNodeHasTheTopGrade) {
    PassArc(1, 9, 0);
    Grade("1_10", 1);
    Open();
    EXPECT_FALSE(TopRewardOpen(0)) << "9 of 10";

    // The list is closed before the grade changes and opened again after it, so the cards are
    // drawn with the new grade.
    Play("back");
    Grade("1_10", 0);
    Open();
    EXPECT_TRUE(TopRewardOpen(0));
    EXPECT_FALSE(TopRewardOpen(1));
    Play("tap Chapter1/Card/Progress/TopReward\nwait-view RewardPopup");
    // The reward popup is the current view now, so Popup falls back on the list it kept.
    EXPECT_FALSE(TopRewardOpen(0)) << "drawn again after the claim";
    const auto icon = Slot(0).FindAll("TopReward/Face/Content/Icon").at(0)->GetComponent<Graphic>();
    EXPECT_LT(icon->GetColour().r, 1) << "a claimed reward's icon is grey";
    // The second chapter's unclaimed icon keeps full red, which shows that the grey belongs to the
    // claim and not to the icons in general.
    EXPECT_FLOAT_EQ(Slot(1).FindAll("TopReward/Face/Content/Icon").at(0)->GetComponent<Graphic>()->GetColour().r, 1);
    EXPECT_FALSE(Slot(0).FindAll("Badge").at(0)->IsActiveSelf()) << "the badge goes with the claim";
    EXPECT_EQ(VOSKUser::Current()->ClaimedChapterRewards(), std::vector<std::string>{"chapter_1"});
}

}  // namespace

namespace {

TEST_F(Chapters, EachCardShowsWhatItsLastTaskGivesTheCatOfTheFirstAndTheItemOfTheThird) {
    Open();
    // The part is looked up inside the card's Prize, so an object of the same name elsewhere on
    // the card does not count.
    const auto shown = [this](int slot, std::string_view part) {
        return Slot(slot).FindAll("Prize").at(0)->FindAll(part).at(0)->IsActiveSelf();
    };
    // The first chapter's last task gives a cat, the third's an item, and neither a plain gift.
    EXPECT_TRUE(shown(0, "Cat"));
    EXPECT_FALSE(shown(0, "Item"));
    EXPECT_FALSE(shown(2, "Cat"));
    EXPECT_TRUE(shown(2, "Item"));
    EXPECT_FALSE(shown(2, "Gift"));

    // Read from the right, the count stands right of its bar's start, the bar fills from the right, and the prize and
    // top reward go to the left.
    const auto x = [this](std::string_view part) {
        return RectTransform::Of(*Slot(0).FindAll(part).at(0)).ScreenRect().Centre().x;
    };
    EXPECT_LT(x("Progress/Count"), x("Progress/TopReward"));
    EXPECT_GT(x("Prize"), x("Highlight"));
    Play("language arabic\nwait 0.2");
    EXPECT_GT(x("Progress/Count"), x("Progress/TopReward"));
    EXPECT_GT(x("Progress/Stars"), x("Progress/Count"));
    EXPECT_LT(x("Prize"), x("Highlight"));
    // A negative horizontal world scale means that the fill is drawn mirrored, so it grows the
    // other way.
    EXPECT_LT(Slot(0).FindAll("Progress/Bar/Fill").at(0)->WorldScale().x, 0) << "its fill grows from the right";
    Play("language english\nwait 0.2");
}

}  // namespace
