#include "game/balancing/content/SagaTables.h"
#include "game/hud/HudTest.h"
#include "game/progression/SagaMapManager.h"
#include "game/progression/nodes/PhotoNodeSelectScreen.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/ui/flow/FlowManager.h"

namespace {

/// A chapter's nodes, reached from the chapter list, against the real server.
class PhotoNodeSelect : public HudTest {
protected:
    void Grade(const std::string& node, int grade) {
        Admin("debug_saga_node", fmt::format(R"({{"node_id": "{}", "grade": {}}})", node, grade));
    }
    void EnterChapter(int slot) {
        Play(
            fmt::format("trigger ChapterSelect\nwait-view ChapterSelectPopup\ntap Chapter{}/Card/Enter\n"
                        "wait-view PhotoNodeSelectScreen\nwait 0.5",
                        slot));
    }
    static PhotoNodeSelectScreen& Screen() { return *GameContext::Instance()->PhotoNodeSelectScreen; }
};

TEST_F(PhotoNodeSelect, OpensOnTheFurthestNodeAndStartsItsPhotoInTheStudio) {
    Grade("1_1", 0);
    Grade("1_2", 1);
    EnterChapter(1);
    EXPECT_EQ(Screen().SelectedNode()->Id, "1_3");
    EXPECT_EQ(std::ranges::count_if(Screen().Nodes(), [](const auto& node) { return node->Object().IsActiveSelf(); }),
              10);
    Play("expect \"Photo task 3\"");

    Play("tap Play\nwait-view PhotoCustomiseScreen");
    EXPECT_EQ(PlayerProfile::GetString(SagaMapManager::NodeToFocusKey), "1_3");
    EXPECT_EQ(GameContext::Instance()->SagaMapManager->CurrentNode->Id, "1_3");
}

TEST_F(PhotoNodeSelect, OnlyATopGradedNodeIsSimulatedAndLeavingReturnsToTheChapters) {
    Grade("1_1", 0);
    Grade("1_2", 1);
    EnterChapter(1);
    Play("tap \"2\"\nwait 0.5");
    EXPECT_EQ(Screen().SelectedNode()->Id, "1_2");
    Screen().SimulateNode();
    Play("wait 1");
    EXPECT_EQ(FlowManager::Instance()->CurrentViewName(), "PhotoNodeSelectScreen") << "grade 1 is not the top";

    Screen().NodeOnClick(Screen().Nodes().front()->SagaNode());
    Play("tap Simulate\nwait-view RewardPopup\ntap Collect\nwait-view PhotoNodeSelectScreen");
    Play("tap Back\nwait-view ChapterSelectPopup 10");
}

TEST_F(PhotoNodeSelect, AChapterWithNothingOpenSaysSo) {
    PlayerProfile::SetString(SagaMapManager::SelectedChapterKey, "chapter_3");
    Play("trigger GoToPhotoNodeSelect\nwait-view PhotoNodeSelectScreen\nwait 0.5");
    EXPECT_EQ(Screen().SelectedNode(), nullptr);
    Play("expect \"This chapter opens once the one before it is done.\"\nexpect-not \"Take photo\"");
}

}  // namespace
