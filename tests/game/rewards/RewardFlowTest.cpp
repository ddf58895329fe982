#include <gmock/gmock.h>

#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/app/views/VoskFlowManager.h"
#include "game/breeding/cats/views/CatSkillViews.h"
#include "game/gameserver/MessageDispatcher.h"
#include "game/hud/badges/BadgingManager.h"
#include "game/hud/frame/CurrencyFlyUpComponent.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/model/PlayerScreensTest.h"
#include "game/model/VOSKUser.h"
#include "game/model/cats/CatData.h"
#include "game/rewards/RewardManager.h"
#include "game/rewards/RewardPopup.h"
#include "game/rewards/StickerRevealPopup.h"
#include "support/AnalyticsLines.h"

namespace {

constexpr int TreatsPack = 4101, Fish = 30101, Milk = 30102;

Routine RunAndNote(Routine flow, std::shared_ptr<bool> ended) {
    co_await flow;
    *ended = true;
}

class RewardFlow : public PlayerScreensTest {
protected:
    std::shared_ptr<bool> Start(std::string_view rewardJson) {
        auto ended = std::make_shared<bool>(false);
        ReceivedReward reward;
        reward.Load(Json::Parse(rewardJson).AsObject());
        CoroutineManager::Instance()->RegisterScheduledEnumerator(
            RunAndNote(RewardManager::WaitForRewardFlow(reward, reward.CatID), ended));
        return ended;
    }

    static std::string Top() { return FlowManager::Instance()->CurrentViewName(); }

    /// The skill panels that the view on top shows.
    static size_t ShownSkills() {
        return FlowManager::Instance()->CurrentView()->GetComponentsInChildren<CatSkillComponent>().size();
    }

    static Handle<StickerRevealPopup> Reveal() {
        return FlowManager::Instance()->CurrentView().As<StickerRevealPopup>();
    }

    static int ShownStickers() {
        const auto& elements = Reveal()->StickerElements();
        return static_cast<int>(
            std::ranges::count_if(elements, [](const auto& e) { return e->Object().IsActiveSelf(); }));
    }
};

TEST_F(RewardFlow, ExperienceAloneShowsNothingAndTheFlowEndsAtOnce) {
    const auto ended = Start(R"({"xp": 40})");
    Play("wait 0.2");
    EXPECT_TRUE(*ended);
    EXPECT_EQ(Top(), "SanctuaryScreen");
    EXPECT_FALSE(RewardManager::RewardFlowInProgress());
}

TEST_F(RewardFlow, CollectingTwiceFliesOnceAndLeavesTheViewBeneathOpen) {
    Play("trigger GoToSettings\nwait-view SettingsPopup");
    const auto ended = Start(R"({"soft_currency": 120, "premium_currency": 0, "items": {"2001": 2}})");
    Play("wait-view RewardPopup\nwait 0.8");
    EXPECT_TRUE(RewardManager::RewardFlowInProgress());
    Play("expect \"120\"\nshot reward-popup.jpg");

    // The back key collects as well.
    Play("tap Collect\nback");
    Play("wait 3");
    EXPECT_EQ(Top(), "SettingsPopup");
    EXPECT_TRUE(*ended);
    EXPECT_FALSE(RewardManager::RewardFlowInProgress());
}

TEST_F(RewardFlow, PacksAreRevealedAfterTheRewardPopupAndDuplicatesTurnIntoGems) {
    VOSK::Online::MessageDispatcher::Instance()->OnMessageReceived(Json::Parse(fmt::format(
        R"({{"received_stickers": [{{"item_id": {0}, "pulls": [{{"sticker": {1}}},
            {{"sticker": {2}, "replacement": {{"amount": 20}}}}]}}]}})",
        TreatsPack, Fish, Milk)));
    const auto ended = Start(fmt::format(R"({{"soft_currency": 50, "items": {{"{0}": 1}}}})", TreatsPack));
    Play("wait-view RewardPopup\nwait 0.5\ntap Collect\nwait-view StickerRevealPopup");

    Play("wait 0.5");
    EXPECT_EQ(Reveal()->CurrentState(), StickerRevealPopup::State::WaitingToOpen);
    // The pack takes 0.6 s to open; the first sticker comes 1.7 s later, and the next 1.5 s after that.
    Play("tap Tap\nwait 0.7");
    EXPECT_EQ(Reveal()->CurrentState(), StickerRevealPopup::State::ViewingResults);
    Play("wait 1.4");
    EXPECT_EQ(ShownStickers(), 0);
    // The opened pack leaves its light behind, so that the panel is not empty while the first sticker comes.
    EXPECT_GT(Reveal()->Object().FindAll("Reveal/Burst").at(0)->LocalScale().x, 0.9f);
    Play("shot sticker-pack-opened.jpg");
    Play("wait 0.4");
    EXPECT_EQ(ShownStickers(), 1);
    Play("wait 1.5");
    ASSERT_EQ(ShownStickers(), 2);
    EXPECT_EQ(Logged("already had"), 0);
    EXPECT_EQ(Reveal()->StickerElements()[1]->ReplacementAmount(), 20);
    Play("wait 0.5\nexpect \"already had\"\nwait 0.6\nshot sticker-reveal.jpg");
    EXPECT_EQ(Reveal()->CurrentState(), StickerRevealPopup::State::WaitingForNext);

    // The gems fly for up to 1.9 s and count up for 2 s.
    Play("tap Tap\nwait 4.5");
    EXPECT_TRUE(*ended);
    EXPECT_EQ(Top(), "SanctuaryScreen");
}

TEST_F(RewardFlow, ATapShowsEveryRemainingStickerAtOnce) {
    VOSK::Online::MessageDispatcher::Instance()->OnMessageReceived(Json::Parse(fmt::format(
        R"({{"received_stickers": [{{"item_id": {0}, "pulls": [{{"sticker": {1}}}, {{"sticker": {2}}},
            {{"sticker": {1}, "replacement": {{"amount": 20, "currency_type": 2}}}}]}},
            {{"item_id": {0}, "pulls": [{{"sticker": {2}}}]}}]}})",
        TreatsPack, Fish, Milk)));
    const auto ended = Start(fmt::format(R"({{"items": {{"{0}": 2}}}})", TreatsPack));
    Play("wait-view RewardPopup\nwait 0.5\ntap Collect\nwait-view StickerRevealPopup");
    Play("wait 0.5\ntap Tap\ntap Tap\nwait 0.3\ntap Tap\nwait 0.1");
    EXPECT_EQ(ShownStickers(), 3);
    EXPECT_EQ(Reveal()->CurrentState(), StickerRevealPopup::State::WaitingForNext);

    // The second pack uses fresh elements, and those of the first stay hidden.
    // The gems fly to the HUD before the next pack arrives.
    Play("tap Tap\nwait 1");
    EXPECT_EQ(Reveal()->CurrentState(), StickerRevealPopup::State::WaitingForNext);
    Play("wait 3");
    EXPECT_EQ(Reveal()->CurrentState(), StickerRevealPopup::State::WaitingToOpen);
    Play("tap Tap\ntap Tap\nwait 0.1\ntap Tap\nwait 0.1");
    EXPECT_EQ(Reveal()->StickerElements().size(), 4u);
    EXPECT_EQ(ShownStickers(), 1);
    Play("tap Tap\nwait 2");
    EXPECT_TRUE(*ended);
}

TEST_F(RewardFlow, APropShownInTheRewardIsNewNoLonger) {
    // A piece of furniture given as it is, which no blueprint built.
    constexpr int Rug = 10022;
    const auto badging = GameContext::Instance()->BadgingManager;
    badging->NewItemRecieved(Rug);
    ASSERT_FALSE(badging->HaveSeenItem(Rug));
    Start(fmt::format(R"({{"items": {{"{0}": 1}}}})", Rug));
    Play("wait-view RewardPopup\nwait 0.5");
    EXPECT_EQ(FlowManager::Instance()->CurrentView().As<RewardPopup>()->PropCells().size(), 1u);
    EXPECT_TRUE(badging->HaveSeenItem(Rug));
}

TEST_F(RewardFlow, TheVideoThatAddsToARewardIsCountedWhenOfferedTappedAndWatched) {
    Balancing::RewardData extra;
    extra.Init(100, 0, 0, 0, {}, "", 0, 0);
    ReceivedReward reward;
    reward.Load(Json::Parse(R"({"soft_currency": 50})").AsObject());
    CoroutineManager::Instance()->RegisterScheduledEnumerator(
        RewardManager::WaitForRewardFlow(reward, 0, extra, "1_1", -1));
    Play("wait-view RewardPopup\nwait 0.8\ntap Watch\nwait 3");
    std::vector<std::string> counted;
    for (const Json& event : WrittenAnalyticsEvents(m_folder.GetPath())) {
        const Json& texts = event["attributes"];
        if (event["event"].AsString() == "CTA Event" && texts["CTASubCategory"].StringOr() == "doublerewards")
            counted.push_back(texts["countType"].AsString());
    }
    EXPECT_THAT(counted, testing::ElementsAre("Impression", "Click", "Conversion"));
}

TEST_F(RewardFlow, ARefusedTriggerEndsTheFlowInsteadOfWaitingForever) {
    VoskFlowManager::Instance()->AddTriggerOverride("RewardPopup", "NoSuchView");
    const auto ended = Start(R"({"soft_currency": 5})");
    Play("wait 0.5");
    EXPECT_EQ(Logged("had no effect"), 1);
    Logged("NoSuchView");
    EXPECT_TRUE(*ended);
    EXPECT_FALSE(RewardManager::RewardFlowInProgress());
}

TEST_F(RewardFlow, CoinsAPackAndACatShowInTurnAndOnlyAnOwnedCatIsRenamed) {
    Play(R"(admin POST debug_cat_custom {"cat_custom_id":"Marmalade"})");
    Play("wait 0.5");
    const int owned = VOSKUser::Current()->OwnedCats().back()->ID();
    VOSK::Online::MessageDispatcher::Instance()->OnMessageReceived(Json::Parse(fmt::format(
        R"({{"received_stickers": [{{"item_id": {0}, "pulls": [{{"sticker": {1}}}]}}]}})", TreatsPack, Fish)));
    const auto ended = Start(
        fmt::format(R"({{"soft_currency": 50, "items": {{"{0}": 1}}, "custom_cat_id": "Marmalade", "cat_id": {1}}})",
                    TreatsPack, owned));
    Play("wait-view RewardPopup\nwait 0.5\ntap Collect\nwait-view StickerRevealPopup\nwait 0.5");
    Play("tap Tap\ntap Tap\ntap Tap\nwait 0.2\ntap Tap\nwait-view CatReveal 8\nwait 4\nshot cat-reveal.png");
    // A grown cat that arrived is no kitten, and its reveal shows the skills of its own record.
    const auto cat = VOSKUser::Current()->GetCat(owned);
    ASSERT_TRUE(cat && cat->GetCatSkill(SkillTypes::ACTIVE) && cat->GetCatSkill(SkillTypes::PASSIVE));
    Play("expect \"A new cat!\"\nexpect-not \"A new kitten!\"");
    for (const SkillTypes type : {SkillTypes::ACTIVE, SkillTypes::PASSIVE}) {
        Play(fmt::format("expect \"{}\"", CatSkillComponent::NameText(*cat->GetCatSkill(type))));
    }
    EXPECT_EQ(ShownSkills(), 2u);
    // The back key closes the panel of genes the player never had; then the name is confirmed.
    Play("wait 1\nback\nwait 1.5\ntap Continue");
    Play("wait 2");
    EXPECT_TRUE(*ended);
    EXPECT_NE(FlowManager::Instance()->GetTopmostPopupName(), "CatReveal") << "the flow closes the reveal it opened";
    ASSERT_EQ(m_gameServer.Requests(fmt::format("/cats/{}", owned)).size(), 1u);

    // A cat that the player does not own is shown from its table row, and no name is sent for it.
    // The table's row has no skills, which the reveal reports.
    Play("allow \"Does not have any skills\"");
    const auto shown = Start(R"({"custom_cat_id": "Suki"})");
    // It shows no gene that the player never had, so its name is confirmed once it has walked on.
    Play("wait-view CatReveal 8\nwait 4\nexpect \"A new cat!\"\nshot cat-reveal-row.png");
    EXPECT_EQ(ShownSkills(), 0u) << "a table's row has no skills to show";
    Play("tap Continue\nwait 2");
    Logged("Does not have any skills");
    EXPECT_TRUE(*shown);
    const auto renames = std::ranges::count_if(m_gameServer.Requests(), [](const Server::RawRequest& request) {
        return request.method == "PATCH" && request.target.find("/cats/") != std::string::npos;
    });
    EXPECT_EQ(renames, 1);
}

}  // namespace
