/*
 * Plays the whole way of a photo in the running game, from the home screen through the studio and
 * the edit screen to its score, its reward and the feed. Scripts given to Play press the buttons
 * and wait for views; between them the tests read the screen, the managers, the log and the
 * written analytics. A node's photo is sent twice: a start that charges energy and brings the
 * record to count up, and an end once the count-up is over. The task must be set after the home
 * screen is up and before the photo is taken, and the HUD's photo button would clear it.
 */
#include <gmock/gmock.h>

#include <numeric>

#include <fmt/format.h>

#include "engine/animation/Animator.h"
#include "engine/base/Files.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/render/Texture.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/EventTables.h"
#include "game/balancing/content/SagaTables.h"
#include "game/events/ScheduledEventManager.h"
#include "game/events/Trends.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/CatServices.h"
#include "game/gameserver/services/PhotoServices.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/marketing/analytics/ANXTracking.h"
#include "game/model/ScheduledEvents.h"
#include "game/model/VOSKUser.h"
#include "game/model/cats/CatSkillData.h"
#include "game/photo/edit/PhotoEditScreen.h"
#include "game/photo/feed/PhotoFeedManager.h"
#include "game/photo/scoring/PhotoGradeUI.h"
#include "game/photo/scoring/PhotoManager.h"
#include "game/photo/scoring/PhotoRequirementManager.h"
#include "game/photo/scoring/PhotoSubmitScreen.h"
#include "game/photo/scoring/views/PhotoScoreViews.h"
#include "game/photo/social/SocialFeedScreen.h"
#include "game/progression/level/UserXPComponent.h"
#include "game/tutorial/TutorialViews.h"
#include "game/tutorial/conversations/ConversationManager.h"
#include "game/tutorial/overlay/TutorialKeepClear.h"
#include "lib/text/SmartText.h"
#include "lib/text/components/LocaliseSmartText.h"
#include "lib/ui/flow/FlowManager.h"
#include "server/frame/Database.h"
#include "support/AnalyticsLines.h"
#include "support/PlayTest.h"

namespace {

/// From the spot selection through the studio to the photo taken on the edit screen, with real taps.
constexpr std::string_view FromTheSpotSelection = R"(
tap "The sofa"
wait-view PhotoCustomiseScreen
wait 2.5
tap "Next"
wait 1
tap "Next"
wait 2
tap TakePhoto
wait 3
)";

/// The spot selection opened as a task without a spot of its own opens it: the HUD's photo button starts a photo of the
/// player's own, which clears the task.
const std::string ToTheTakenPhoto =
    "\ntrigger PhotoSpotSelectScreen\nwait-view PhotoSpotSelectScreen" + std::string(FromTheSpotSelection);
/// And on to the submit screen.
const std::string ToTheSubmitScreen = ToTheTakenPhoto + "tap \"Next\"\n";

// The helpers are static and look everything up through the game's context on each call, so
// captureless lambdas can use them and a restarted game is seen as it is now. They need a game
// that a script has already brought up.
class PhotoSubmit : public PlayTest {
protected:
    // Sets the first node as the task directly, without a walk through the map. It opens no view,
    // so the script must still lead to the studio by a way that keeps the task.
    static void PlayNodeOne() {
        const auto node = BalancingManager::Get<SagaMapNodeBalancingData>().FindFirst(&Balancing::SagaMapNodeData::Id,
                                                                                      std::string("1_1"));
        GameContext::Instance()->PhotoRequirementManager->SetMapNodeAsRequirement(node);
    }
    // Dereferences the context's pointer, so the tests wait for PhotoSubmitScreen before calling
    // it.
    static PhotoSubmitScreen& Screen() { return *GameContext::Instance()->PhotoSubmitScreen; }
    /// How many of the bar's grade marks the count-up lit.
    static int LitMarks() {
        int lit = 0;
        // Grades 0 to 3 each have a mark, so a full bar gives 4. A mark that is not found, or that
        // has no animator, counts as unlit and does not stop the test.
        for (int grade = 0; grade < 4; ++grade) {
            const auto marks = Screen().Object().FindAll(fmt::format("Panel/Score/Meter/Grade{}", grade));
            const auto animator = marks.empty() ? nullptr : marks.front()->GetComponent<Animator>();
            lit += animator && animator->CurrentState(0).IsName("Lit");
        }
        return lit;
    }
    /// The score panel's animator of the grade's reveal.
    static Animator& GradeAnimator() {
        // The lookup goes through at(0), so a renamed panel ends the test with an exception
        // instead of reading past the end of an empty list.
        const auto results = Screen().Object().FindAll("Panel/Score/Result");
        return *results.at(0)->GetComponent<Animator>();
    }
    // Gives the first active event, or null when none runs; callers assert on it before using its
    // ID.
    static std::shared_ptr<PhotoEvent> RunningPhotoEvent() {
        for (const auto& event : GameContext::Instance()->ScheduledEventManager->PhotoEvents()) {
            if (event->Active()) return event;
        }
        return nullptr;
    }
    static int PhotoEnergy() {
        UserEnergy& energy = VOSKUser::Current()->Energy();
        // Brings the stored amount up to date before it is read, so that two readings in one test
        // can be compared.
        energy.RefreshEnergy();
        return energy.GetEnergyState(EnergyType::Photo)->Amount;
    }
};

TEST_F(PhotoSubmit, ANodesPhotoCountsUpTagByTagWaitingForThePlayerAndEndsInItsGrade) {
    Play("wait-view SanctuaryScreen\nwait 2");
    PlayNodeOne();
    // Taken before the photo is sent, as the measure for both later checks: one less after the
    // start, and still one less after the end.
    const int energy = PhotoEnergy();
    Play(ToTheSubmitScreen);
    Play("wait-view PhotoSubmitScreen\nwait 1");
    EXPECT_EQ(PhotoEnergy(), energy - 1) << "the start charged it";
    // The log holds each request with its body, and the start flag is the body's first entry, so
    // this text tells a start from an end and counts how often each went out.
    EXPECT_EQ(Logged("photo_node/submit\nData: {\"start\":true"), 1);
    EXPECT_EQ(Logged("photo_node/submit\nData: {\"start\":false"), 0) << "the end waits for the count-up";
    ASSERT_EQ(Screen().State(), PhotoSubmitScreen::ScreenStates::SCORING);
    const auto record = Screen().SubmitPhotoData();
    ASSERT_TRUE(record);
    ASSERT_EQ(record->OrderedScoringTags.size(), 2u);

    // The first tag waits, with its window open, until the player goes on.
    Play("wait 3");
    // The count stands at zero while the window is open: a tag's likes are added when its window
    // closes, not when the tag appears.
    EXPECT_TRUE(Screen().WaitingForSkill());
    EXPECT_EQ(Screen().ShownLikes(), 0);
    // The cats' skill cards follow a change of language.
    Play("expect \"House Cat\"\nlanguage french\nwait 0.2\nexpect \"Chat de salon\"\nexpect-not \"House Cat\"");
    // The language has to be put back, since the texts expected further down are the English ones.
    Play("language english\nwait 0.2\nexpect \"House Cat\"");
    // A skill that the cat is too young for is spent, and sent to no one.
    Play("shot submit-first-tag.jpg");
    // The call reports a miss and lists no used skill, yet it closes the window. The count-up
    // therefore goes on by itself here, with no tap on Next for the first tag.
    EXPECT_FALSE(Screen().ActivateSkill(1, CatSkillData(-1, "boosts_conventional")));
    EXPECT_TRUE(Screen().ActiveSkillsUsed().empty());
    EXPECT_FALSE(Screen().WaitingForSkill()) << "a skill that missed closes the window";
    // The tag rises into the total as its likes pour in, and the next one shows in its place.
    const SceneObject& tag = *Screen().Object().FindAll("Panel/Score/Tag/Content").at(0);
    const SceneObject& total = *Screen().Object().FindAll("Panel/Score/Total").at(0);
    Play("wait 0.15");
    // The distance is measured in the middle of the movement and again at rest. Below 80 percent
    // of the resting distance the tag has clearly moved, and above zero it has not yet passed the
    // total.
    const float rising = total.Position().y - tag.Position().y;
    Play("wait 0.45\nshot submit-bar-filling.jpg\nwait 1");
    const float resting = total.Position().y - tag.Position().y;
    EXPECT_LT(rising, resting * 0.8f);
    EXPECT_GT(rising, 0);
    // The skill missed, so the tag has no boost and its plain score is all that the counter may
    // show.
    const int first = record->TagScores.at(record->OrderedScoringTags[0]);
    EXPECT_EQ(Screen().ShownLikes(), first);
    // This tap closes the second and last tag's window; the wait covers the rest of the count-up
    // and the answer to the end.
    Play("shot submit-mid-count.jpg\ntap \"Next\"\nwait 4");
    ASSERT_EQ(Screen().State(), PhotoSubmitScreen::ScreenStates::GRADING);
    const int likes = GameContext::Instance()->PhotoManager->PhotoLikes();
    // Two separate results are compared: the likes that the screen added up step by step and the
    // likes that the manager holds. A change in the order or the rounding of the client's sum
    // shows up here.
    EXPECT_EQ(Screen().CountedLikes(), likes) << "the count-up came to the server's likes";
    const auto photo = GameContext::Instance()->PhotoFeedManager->GetPhoto(record->PhotoID);
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->Score(), likes) << "the server's likes are what the screen counted";
    EXPECT_EQ(PhotoEnergy(), energy - 1) << "and the end did not";
    EXPECT_EQ(Logged("photo_node/submit\nData: {\"start\":false"), 1);
    // The shorter text matches starts and ends alike, so a repeat of either would raise the count
    // above two.
    EXPECT_EQ(Logged("photo_node/submit\nData: "), 2) << "one start and one end, each sent once";

    // The grade, the comment on a first photo at the node, and the score taken apart.
    ASSERT_TRUE(Screen().GradeShown());
    EXPECT_EQ(photo->Grade(), 0) << "both starting cats take the first node's top grade";
    EXPECT_EQ(LitMarks(), 4) << "the bar passed every mark";
    // Read from the right, the best grade's mark stands furthest left, drawn the right way round.
    const auto mark = [](int grade) {
        return Screen().Object().FindAll(fmt::format("Panel/Score/Meter/Grade{}/Icon", grade)).at(0);
    };
    // Measured on the screen and not in the panel's own coordinates, so a layout mirrored by a
    // parent is seen too. The icon is looked up anew on each call.
    const auto x = [&](int grade) { return RectTransform::Of(*mark(grade)).ScreenRect().Centre().x; };
    EXPECT_GT(x(0), x(3));
    Play("language arabic\nwait 0.2");
    EXPECT_LT(x(0), x(3));
    // A mirrored parent could turn the icon over along with the bar; a positive world scale shows
    // that the picture itself is not flipped.
    EXPECT_GT(mark(0)->WorldScale().x, 0);
    Play("language english\nwait 0.2");
    Play("expect \"Perfect shot!\"\nexpect \"Poppy\"\nexpect \"Conventional\"\nexpect \"Quirky\"");
    Play(fmt::format("expect \"{}\"", first));
    // Going on from the grade leads through the reward and the sticker reveal, which takes three
    // taps, before the feed opens. The order of the views is part of the check, because each wait
    // names the next one.
    Play("shot submit-grade.jpg\ntap \"Continue\"\nwait-view RewardPopup\nshot submit-reward.jpg\ntap Collect");
    Play(
        "wait-view StickerRevealPopup\nwait 0.5\ntap Tap\nwait 1\ntap Tap\nwait 1\ntap Tap\nwait-view "
        "SocialFeedScreen");
    // The cast gives null if another view is in front, so the assertion guards the calls on it.
    const auto feed = FlowManager::Instance()->CurrentView().As<SocialFeedScreen>();
    ASSERT_TRUE(feed);
    EXPECT_FALSE(feed->IsFromHubEntry()) << "it opens with the submission";
    Play("expect \"How your photo scored\"\nexpect \"Quirky\"\ntap Next\nwait-view PhotoNodeSelectScreen");
}

TEST_F(PhotoSubmit, TheScoredPhotoShowsItsStickersWhileTheHudKeepsToTheScore) {
    // The sticker is put into the inventory and the game restarted, so that it comes up with the
    // sticker owned before the edit screen offers it.
    Play("wait-view SanctuaryScreen\nadmin POST debug_inventory {\"items\":{\"30101\":1}}\nrestart");
    Play("wait-view SanctuaryScreen\nwait 2");
    PlayNodeOne();
    Play(ToTheTakenPhoto);
    Play("tap \"Stickers\"\nwait 1\ntap Sticker\ndrag 640,360 420,480");
    // Kept from the edit screen while that is still open, for comparison with the picture that the
    // submit screen shows.
    const auto captured = PhotoEditScreen::Instance()->PhotoTexture();
    ASSERT_TRUE(captured);
    const FrameScreen& frame = *GameContext::Instance()->Frame;
    // Seen active here first; without this, the later check that the counter is away would also
    // pass if it had been hidden all along.
    EXPECT_TRUE(frame.Part(FramePart::EnergyPhotoCounterButton)->IsActiveSelf());
    Play("tap \"Next\"\nwait-view PhotoSubmitScreen\nwait 1");

    // The frame shows the record drawn again, the sticker on it; the captured picture has none.
    const auto& shown = Screen().Object().FindAll("Photo/Picture").at(0)->GetComponent<RawImage>()->GetTexture();
    ASSERT_TRUE(shown);
    EXPECT_NE(shown, captured);
    EXPECT_EQ(shown, Screen().ShownPhoto());
    // The picture drawn again must match the capture in size but not in content. The same size
    // keeps it fitting the frame, and differing pixels show that the sticker was drawn.
    EXPECT_EQ(shown->Pixels().Size(), captured->Pixels().Size());
    EXPECT_NE(shown->Pixels(), captured->Pixels());

    // While the score counts, the HUD's top bar is away and its energy counter takes no tap.
    ASSERT_EQ(Screen().State(), PhotoSubmitScreen::ScreenStates::SCORING);
    EXPECT_FALSE(frame.Part(FramePart::TopBar)->IsActiveSelf());
    EXPECT_FALSE(frame.Part(FramePart::EnergyPhotoCounterButton)->IsActiveSelf());
    Play("wait 2\nshot submit-stickers.jpg\ntap \"Next\"\nwait 3\ntap \"Next\"");
    // Steps the game until the grade is up, with a limit, because the length of the count-up
    // depends on the score and a fixed wait would be fragile.
    ASSERT_TRUE(GetDriver().StepUntil([] { return Screen().GradeShown(); }, 15));
    EXPECT_FALSE(frame.Part(FramePart::TopBar)->IsActiveSelf());
    Play("shot submit-stickers-grade.jpg");
}

// The score shows the photo's cats where the edit screen framed them, and the guide's bubble, opened low on the left
// where the task's conversation names, moves off them.
TEST_F(PhotoSubmit, TheGuidesBubbleLeavesTheScoredPhotosCatsClear) {
    Play("wait-view SanctuaryScreen\nwait 2");
    PlayNodeOne();
    Play(ToTheTakenPhoto);
    // The boxes are fractions of the photo, not pixels, which lets them be compared after the
    // photo has moved to a frame of another size.
    const auto framed = PhotoEditScreen::Instance()->StagedCatsInPhoto();
    ASSERT_FALSE(framed.empty());
    Play("tap \"Next\"\nwait-view PhotoSubmitScreen\nwait 1");

    const Rect photo = Screen().Object().FindAll("Photo/Picture").at(0)->GetComponent<RectTransform>()->ScreenRect();
    const auto cats = Screen().CatsOnScreen();
    ASSERT_EQ(cats.size(), framed.size());
    // The cats breathe between the photo and its hand-in.
    const float moved = photo.width * 0.01f;
    for (size_t i = 0; i < cats.size(); ++i) {
        // A fraction is turned into a screen position: with a photo that starts at 100 and is 400
        // wide, a box at 0.25 belongs at 200, give or take 4. Both lists must hold the cats in the
        // same order.
        EXPECT_NEAR(cats[i].x, photo.x + framed[i].Box.x * photo.width, moved);
        EXPECT_NEAR(cats[i].height, framed[i].Box.height * photo.height, moved);
        EXPECT_FALSE(cats[i].Intersection(photo).IsEmpty());
    }
    const auto kept = Ombrel::Tutorial::GuideKeepsClear();
    // Every cat on the screen needs its own area in the list that the guide avoids. Other areas
    // may be in it too, so those marked as cats are counted and not the whole list.
    EXPECT_EQ(std::ranges::count_if(kept, [](const auto& area) { return area.Cat; }), std::ssize(cats));

    // The overlay holds the place that the conversation names.
    CoroutineManager::Instance()->RegisterScheduledEnumerator(TutorialViews::Ensure(TutorialViews::Overlay));
    // The overlay is brought up by a coroutine, so it gets a second of frames before the
    // conversation that appears on it is started.
    Play("wait 1");
    CoroutineManager::Instance()->RegisterScheduledEnumerator(
        ConversationManager::ShowConversation("photo_performance_1_1", true, std::nullopt, {}, std::nullopt));
    // Checked twice, because a new window size moves the photo, its cats and the bubble, and a
    // place worked out for the old size could cover a cat.
    Play("wait 1\nexpect \"Here comes your score\"\nexpect-clear\nresize 1920x1080\nwait 0.5\nexpect-clear");
}

TEST_F(PhotoSubmit, AThinPhotoThatMeetsTheTaskFailsBelowTheNodesRangeWithItsShakeAndChimeAndPaysNothing) {
    // The sixth task at its spot: the cat tree alone brings its theme and Bella alone both of its tags, but together
    // they come to less than the task's lowest grade.
    Play("wait-view SanctuaryScreen");
    // The sixth task is reached by giving the five before it a passing grade on the server. Grade
    // 0 is the best one, not a missing one.
    for (const std::string_view node : {"1_1", "1_2", "1_3", "1_4", "1_5"}) {
        Play(fmt::format(R"(admin POST debug_saga_node {{"node_id":"{}","grade":0}})", node));
    }
    const int energy = PhotoEnergy();
    const int coins = VOSKUser::Current()->Wallet()->Get(CurrencyType::Soft);
    Play(R"(wait 2
            trigger ChapterSelect
            wait-view ChapterSelectPopup
            tap Chapter1/Card/Enter
            wait-view PhotoNodeSelectScreen
            expect "Photo task 6"
            tap Play
            wait-view PhotoCustomiseScreen
            wait 2.5)");
    // Empties these prop spaces one after another, with waits for the camera and the menu, so that
    // little more than the theme's own furniture is left to score.
    for (const std::string_view space : {"PropSpace1", "PropSpace2", "PropSpace5"})
        Play(fmt::format("tap {}\nwait 1.5\ntap \"Take away\"\nwait 2", space));
    // The tap on Hugo leaves Bella alone in the photo. That the hint about missing tags is absent
    // matters: the photo has to fail by its likes and not by an unmet task.
    Play(R"(tap "Next"
            wait 1
            tap "Add cats"
            wait 1.5
            tap "Hugo"
            wait 0.5
            tap "Done"
            wait 1
            expect-not "Show every tag to go on"
            tap "Next"
            wait 2
            tap TakePhoto
            wait 3
            tap "Next"
            wait-view PhotoSubmitScreen
            wait 3
            tap "Next"
            wait 3
            tap "Next")");
    ASSERT_TRUE(GetDriver().StepUntil([] { return Screen().State() == PhotoSubmitScreen::ScreenStates::GRADING; }, 10));
    const auto record = Screen().SubmitPhotoData();
    ASSERT_TRUE(record);
    const auto photo = GameContext::Instance()->PhotoFeedManager->GetPhoto(record->PhotoID);
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->Grade(), -1) << "the server graded " << photo->Score() << " likes";
    // The manager and the feed each hold the grade, and both must carry the fail.
    EXPECT_EQ(GameContext::Instance()->PhotoManager->PhotoGrade(), -1);
    EXPECT_GT(photo->Score(), 0) << "a photo with likes, only too few";

    // The badge drops in and shakes its head by the failed photo's states, and the fail chime rings instead of the
    // grade's, on and on until the player goes on.
    const auto badges = Screen().Object().FindAll("Panel/Score/Result/Badge");
    ASSERT_EQ(badges.size(), 1u);
    const auto& badge = badges.front();
    float shake = 0;
    std::string chime;
    std::vector<std::string> states;
    // The condition also serves as a recorder: it runs at each step, keeps the largest tilt, the
    // first chime and the order of the states, and ends when the grade is shown. Checks made after
    // the reveal would miss all of these.
    ASSERT_TRUE(GetDriver().StepUntil(
        [&] {
            const float z = badge->LocalEulerAngles().z;
            // Angles wrap at 360, so a small tilt to the other side reads as a large number. For
            // 350 the smaller of 350 and 10 is taken, and the badge counts as tilted by 10.
            shake = std::max(shake, std::min(std::abs(z), std::abs(360 - z)));
            if (chime.empty()) chime = Screen().RingingChime();
            for (const std::string_view name : {"Grading_Start", "Grading_Start_Fail", "Grading_End_Fail"}) {
                // A state lasts many frames, so it is added when it differs from the last one
                // noted. Going back to an earlier state would still be recorded.
                if (GradeAnimator().CurrentState(0).IsName(name) && (states.empty() || states.back() != name))
                    states.emplace_back(name);
            }
            return Screen().GradeShown();
        },
        10));
    EXPECT_GT(shake, 5);
    EXPECT_EQ(LitMarks(), 0) << "the bar stopped short of the lowest grade";
    // Grading_Start is watched as well, so a reveal that began with the states of a passed photo
    // would make the list differ.
    EXPECT_EQ(states, (std::vector<std::string>{"Grading_Start_Fail", "Grading_End_Fail"}));
    EXPECT_EQ(chime, "event:/UIGame/PhotoScore/FailChime");
    Play("wait 4");
    EXPECT_EQ(Screen().RingingChime(), "event:/UIGame/PhotoScore/FailChime") << "it loops";
    Play("expect \"Not quite there\"\nshot submit-failed.jpg\ntap \"Continue\"\nwait-view SocialFeedScreen");
    EXPECT_EQ(Screen().RingingChime(), "") << "going on stops it";
    // The energy went with the start, before the grade was known, and a fail does not bring it
    // back.
    EXPECT_EQ(PhotoEnergy(), energy - 1);
    EXPECT_EQ(VOSKUser::Current()->Wallet()->Get(CurrencyType::Soft), coins) << "a failed photo earns nothing";
    Play("expect \"Try again\"");
}

TEST_F(PhotoSubmit, EveryCommentFitsItsBubbleInEveryLanguage) {
    Play("wait-view SanctuaryScreen\nwait 2");
    PlayNodeOne();
    Play(ToTheSubmitScreen);
    Play("wait-view PhotoSubmitScreen\nwait 3\ntap \"Next\"\nwait 3\ntap \"Next\"");
    ASSERT_TRUE(GetDriver().StepUntil([] { return Screen().GradeShown(); }, 15));
    // Inactive objects are searched as well, so the component is found whether or not its bubble
    // is showing.
    const auto feedback =
        Screen().Object().GetComponentInChildren<PhotoScoreCharacterFeedbackComponent>(Inactive::Include);
    ASSERT_TRUE(feedback);
    auto& comment = *feedback->Object().GetComponent<Ombrel::UI::LocaliseSmartText>();
    auto& text = *feedback->Object().GetComponent<SmartText>();
    const PhotoGradeUI& grades = *GameContext::Instance()->PhotoManager->GradeUI();
    const auto comments = feedback->AllComments();
    ASSERT_GE(comments.size(), 8u);
    for (const std::string language : {"english", "french", "arabic"}) {
        Play("language " + language);
        for (const auto& shown : comments) {
            // The widest grade in every place.
            std::vector<FormatArg> places(shown.ElementsToFill.size(), FormatArg(grades.GetGradeInlineString(3)));
            comment.SetParameters(std::move(places));
            comment.SetKey(shown.ReactionText);
            // The text needs a few frames to take the new key and lay itself out; asked at once,
            // it could still answer for the comment before.
            Play("wait 0.05");
            EXPECT_FALSE(text.IsSpilling()) << language << ": " << text.VisibleText();
        }
    }
}

TEST_F(PhotoSubmit, ACatsSkillPressedOnItsTagAddsWhatTheServerCounts) {
    Play("wait-view SanctuaryScreen\nwait 2");
    const CatPtr hugo = VOSKUser::Current()->OwnedCats().front();
    // The tag skill opens at level 2; it boosts tag 2303, which the node scores first.
    VOSK::Online::GetService<VOSK::Online::VOSKCatService>()->LevelUp(hugo->ID(), 2);
    // The level-up goes through the service, so the cat is read again after a wait. The assertion
    // stops the test here if the level did not arrive, since the skill could not be pressed
    // without it.
    Play("wait 2");
    ASSERT_EQ(hugo->Level(), 2);
    // The HUD's photo button first, for its impression; the node then sets its task, as a node without a spot does.
    Play("tap \"Photo\"\nwait-view PhotoSpotSelectScreen");
    PlayNodeOne();
    // The script goes on from the spot selection that is already open; the longer one would open
    // it a second time.
    Play(std::string(FromTheSpotSelection) + "tap \"Next\"\n");
    Play("wait-view PhotoSubmitScreen\nwait 4");
    const auto record = Screen().SubmitPhotoData();
    ASSERT_TRUE(record && Screen().WaitingForSkill());
    // The rest of the test rests on this order: the skill boosts tag 2303, and a press while
    // another tag waits would miss.
    ASSERT_EQ(record->OrderedScoringTags[0], 2303);
    const int first = record->TagScores.at(2303);

    Play("tap Cat1/Skill\nwait 1.2\nshot submit-skill.jpg");
    ASSERT_EQ(Screen().ActiveSkillsUsed().size(), 1u);
    EXPECT_EQ(Screen().ActiveSkillsUsed()[0].catID, hugo->ID());
    // The index refers to the order in which the tags are scored, so 0 is the tag that was waiting
    // when the skill was pressed.
    EXPECT_EQ(Screen().ActiveSkillsUsed()[0].scoringTagIndex, 0);
    ASSERT_EQ(record->TagScoreBoosts.size(), 1u);
    // The amount is read from the record and not written out, so a change in the skill's balancing
    // leaves the test valid as long as the boost is above zero.
    const int boost = record->TagScoreBoosts[0].ScoreBoost;
    EXPECT_GT(boost, 0);
    Play("wait 4");
    EXPECT_EQ(Screen().ShownLikes(), first + boost) << "the tag counted with its boost";
    EXPECT_TRUE(Screen().WaitingForSkill()) << "the next tag waits";
    Play("tap \"Next\"\nwait 5");
    ASSERT_EQ(Screen().State(), PhotoSubmitScreen::ScreenStates::GRADING);
    EXPECT_EQ(Screen().CountedLikes(), GameContext::Instance()->PhotoManager->PhotoLikes())
        << "the server counted the skill as the screen did";
    EXPECT_EQ(Screen().SubmitPhotoData()->TagScoreBoosts.size(), 1u);
    Play("shot submit-skill-grade.jpg");

    // Analytics: the node's play ended with its photo, the skill counted as well used.
    const auto events = WrittenAnalyticsEvents(m_folder.GetPath());
    // The projection reads each event's name, so the search compares names with the text and gives
    // the first match.
    const auto end = std::ranges::find(events, "Level End", [](const Json& e) { return e["event"].AsString(); });
    ASSERT_NE(end, events.end());
    const Json& texts = (*end)["attributes"];
    const Json& numbers = (*end)["metrics"];
    EXPECT_EQ(texts["level"].AsString(), "1_1");
    EXPECT_EQ(numbers["result"].AsInt(), EnumValue(ANXTracking::LevelEndResult::PassedFirstTime));
    EXPECT_EQ(numbers["likes"].AsInt(), Screen().CountedLikes());
    EXPECT_EQ(texts["nodeTags"].AsString(), "2303~2304");
    EXPECT_THAT(texts["matchedTags"].AsString(), testing::HasSubstr("2303"));
    EXPECT_FALSE(texts["furniture"].AsString().empty());
    EXPECT_EQ(numbers["catID"].AsInt(), hugo->ID());
    // The count is kept per cat and per skill slot, so this shows both that the press was counted
    // and that it was filed under the first cat.
    EXPECT_EQ(numbers["cat_01_activeSkill_01_Usage"].AsInt(), 1);
    EXPECT_EQ(texts["cat_02_Age"].AsString(), "Cat");
    EXPECT_EQ(numbers["stickers_used"].AsInt(), 0);
    // Energy is not the only thing that can be spent, so the name of the event is not enough; what
    // it was exchanged for picks out the level's payment.
    const auto spent = std::ranges::find_if(events, [](const Json& e) {
        return e["event"].AsString() == "Currency Spent" && e["attributes"]["exchangedFor"].AsString() == "level";
    });
    ASSERT_NE(spent, events.end()) << "the photo's energy, for the node";

    // The studio opened from the HUD and the photo taken, each where the player did it; sending it is no offer.
    std::vector<std::string> offers;
    // Gathers the photo events in the order in which they were written, each shortened to its
    // kind, its name and its screen, so that one comparison covers their number, order and
    // content.
    for (const Json& event : events) {
        const Json& texts = event["attributes"];
        if (event["event"].AsString() == "CTA Event" && texts["CTACategory"].AsString() == "Photo")
            offers.push_back(texts["countType"].AsString() + " " + texts["impressionName"].StringOr() + " " +
                             texts["screenName"].AsString());
    }
    // The impression carries no name, so two spaces stand between its kind and its screen. The
    // list must match in full, and a further event for sending the photo would break it.
    EXPECT_THAT(offers, testing::ElementsAre("Impression  Frame", "Click PhotoNode PhotoEditScreen"));
}

TEST_F(PhotoSubmit, AVideoWatchedBeforeThePhotoAddsItsShareLast) {
    Play("wait-view SanctuaryScreen\nwait 2");
    // The video is credited to the node before its photo starts, since the record that the start
    // brings back already has to carry the boost.
    VOSK::Online::GetService<VOSK::Online::VOSKPhotoService>()->BoostPhoto("1_1");
    Play("wait 1");
    PlayNodeOne();
    Play(ToTheSubmitScreen);
    // Two tags wait for the player, so there are two taps; the short wait after them lands while
    // the video's row is on show, before the state is checked.
    Play("wait-view PhotoSubmitScreen\nwait 3\ntap \"Next\"\nwait 3\ntap \"Next\"\nwait 1.5");
    const auto record = Screen().SubmitPhotoData();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->IVIMultiplierBoost, 1);
    Play("expect \"Video boost\"\nexpect \"×1.25\"\nshot submit-video.jpg\nwait 3");
    ASSERT_EQ(Screen().State(), PhotoSubmitScreen::ScreenStates::GRADING);
    const int tags = std::accumulate(record->TagScores.begin(), record->TagScores.end(), 0,
                                     [](int sum, const auto& tag) { return sum + tag.second; });
    // No skill is pressed, so the tags' own scores are the whole sum before the video. With tags
    // of 465 the quarter would be 116 and the end 581.
    EXPECT_EQ(Screen().CountedLikes(), tags + PhotoScoring::Share(0.25f, tags));
    EXPECT_EQ(Screen().CountedLikes(), GameContext::Instance()->PhotoManager->PhotoLikes());
}

TEST_F(PhotoSubmit, AnEndThatTheServerRefusesIsSentAFewTimesThenTheHomeFollowsAndTheLevelUpMayShow) {
    Play("wait-view SanctuaryScreen\nwait 2");
    PlayNodeOne();
    Play(ToTheSubmitScreen);
    Play("wait-view PhotoSubmitScreen\nwait 3");
    // The start has been accepted at this point, and the end is held back until the tags are
    // counted. That pause is when the server's data can be changed under it.
    ASSERT_TRUE(Screen().WaitingForSkill());
    EXPECT_TRUE(UserXPComponent::ProgLevelPopupBlocked()) << "no level-up while the score plays";
    // The server forgets the photo, so that every end is refused.
    Server::Database(Files::DataFolder() / "server/server.sqlite").Execute("DELETE FROM photos");
    Play("tap \"Next\"\nwait 3\ntap \"Next\"");
    // Every refused end brings up the retry popup, and its button sends the next one. The loop
    // runs exactly as often as the screen may try, and the messages are allowed anew each time.
    for (int attempt = 0; attempt < PhotoSubmitScreen::MaxEndAttempts; ++attempt) {
        Play("allow \"never started\"\nallow \"13004\"\nwait-view RetryPopup 10\ntap Continue");
    }
    Play("wait-view SanctuaryScreen");
    // The hold on level-ups and on the XP display must be let go on this way out too; otherwise
    // both would stay blocked on the home screen.
    EXPECT_FALSE(UserXPComponent::ProgLevelPopupBlocked());
    EXPECT_FALSE(GameContext::Instance()->Frame->PauseXPRefresh());
}

TEST_F(PhotoSubmit, ATapDuringTheGradesRevealFinishesItAndOnlyALaterTapGoesOn) {
    Play("wait-view SanctuaryScreen\nwait 2");
    PlayNodeOne();
    Play(ToTheSubmitScreen);
    Play("wait-view PhotoSubmitScreen\nwait 3\ntap \"Next\"\nwait 3\ntap \"Next\"");
    ASSERT_TRUE(GetDriver().StepUntil([] { return Screen().State() == PhotoSubmitScreen::ScreenStates::GRADING; }, 10));
    // A tap below the photo, away from every control.
    Play("tap 640,40\nwait 0.1");
    // A tenth of a second after the tap the animator is already in its last state, so the reveal
    // was jumped to its end and did not play on faster.
    EXPECT_TRUE(GradeAnimator().CurrentState(0).IsName("Grading_End")) << "the badge landed at once";
    EXPECT_EQ(Screen().Object().FindAll("Panel/Score/Result/Badge").at(0)->LocalScale(), Vec3(1));
    EXPECT_EQ(Screen().RingingChime(), "event:/UIGame/PhotoScore/FinalChime") << "the skipped reveal still rings";
    EXPECT_FALSE(Screen().GradeShown()) << "the reveal is finished, and the grade is read a moment longer";
    // Called directly, so that a press reaches the screen at the moment when the reveal is over
    // but the grade is not yet released. It must have no effect.
    Screen().OnTap();
    Play("wait 1");
    ASSERT_TRUE(Screen().GradeShown());
    // Still the same view a second later: neither the tap that cut the reveal short nor the one
    // after it was saved up and carried out once the grade was shown.
    EXPECT_EQ(FlowManager::Instance()->CurrentViewName(), "PhotoSubmitScreen") << "no tap went on during the reveal";
    EXPECT_FALSE(Screen().Object().FindAll("TapArea").at(0)->IsActiveSelf()) << "only the button goes on";
    // Two presses with no frame between them, as from a quick double tap; the reward popup must
    // still be the next view.
    Screen().OnTap();
    Screen().OnTap();
    Play("wait-view RewardPopup");
}

TEST_F(PhotoSubmit, APhotoWithoutATaskIsKeptWithTheLikesItsCatsBringAndTheHomeFollows) {
    Play("wait-view SanctuaryScreen");
    const int energy = PhotoEnergy();
    // No node is set before this script, so the photo has no requirement, and the screen goes
    // straight to its saved state with no count-up.
    Play(std::string("wait-view SanctuaryScreen\nwait 2") + std::string(ToTheSubmitScreen) +
         "wait-view PhotoSubmitScreen\nwait 1\nexpect \"Your photo is saved\"\nshot submit-saved.jpg");
    const auto& photos = GameContext::Instance()->PhotoFeedManager->AllPhotoData();
    ASSERT_EQ(photos.size(), 1u);
    const int likes = photos.front()->Score();
    EXPECT_GT(likes, 0);
    // The likes in the feed and in the manager have to agree here as well, although no grade comes
    // with them.
    EXPECT_EQ(GameContext::Instance()->PhotoManager->PhotoLikes(), likes);
    // A tap below the photo, away from every control, goes on as the button does.
    Play(fmt::format("expect \"{}\"\ntap 640,40\nwait-view SanctuaryScreen", likes));
    EXPECT_EQ(PhotoEnergy(), energy) << "a photo without a task costs nothing";
    EXPECT_FALSE(UserXPComponent::ProgLevelPopupBlocked());
}

TEST_F(PhotoSubmit, FromTheHubWithoutAPassedTaskTheFeedShowsTheNewestPhotoOrSaysItIsEmpty) {
    // Looks up the view in front on each call, because the feed is opened twice and the first one
    // is closed in between. It gives null if another view is on top.
    const auto feed = [] { return FlowManager::Instance()->CurrentView().As<SocialFeedScreen>(); };
    Play("wait-view SanctuaryScreen\nwait 2\ntrigger SocialFeed\nwait-view SocialFeedScreen\nwait 1.5");
    ASSERT_TRUE(feed());
    EXPECT_TRUE(feed()->IsFromHubEntry());
    // With no photo taken yet there is nothing to show, and the null is what goes with the text
    // for an empty feed.
    EXPECT_EQ(feed()->ShownPhoto(), nullptr);
    Play("expect \"Photos you take for photo tasks appear here\"\nexpect-not \"Try again\"");
    Play("shot social-empty.jpg\nback\nwait-view SanctuaryScreen");

    // A photo without a task passes no task, and is the one shown.
    Play(std::string(ToTheSubmitScreen) +
         "wait-view PhotoSubmitScreen\nwait 1\ntap \"Continue\"\nwait-view SanctuaryScreen");
    const auto& photos = GameContext::Instance()->PhotoFeedManager->AllPhotoData();
    ASSERT_EQ(photos.size(), 1u);
    Play("wait 1\ntrigger SocialFeed\nwait-view SocialFeedScreen\nwait 1.5");
    ASSERT_TRUE(feed()->ShownPhoto());
    // Compared by ID, since the feed and the manager need not hold the same object for one photo.
    EXPECT_EQ(feed()->ShownPhoto()->ID(), photos.front()->ID());
    Play(
        "expect-not \"Photos you take for photo tasks appear here\"\nexpect-not \"Try again\"\nshot "
        "social-untasked.jpg");
}

TEST_F(PhotoSubmit, APhotoForAnEventsPromptIsEnteredAndItsRewardFollows) {
    Play("wait-view SanctuaryScreen\nwait 2");
    const auto running = RunningPhotoEvent();
    ASSERT_TRUE(running) << "a photo event always runs";
    const auto prompts = BalancingManager::Get<EventBalancingData>().GetEventData(running->EventID());
    ASSERT_FALSE(prompts.empty());
    // The event's hub opens the studio for its prompt, which the HUD's photo button would not keep.
    Play("tap \"Photo\"\nwait-view PhotoSpotSelectScreen\ntap \"The sofa\"\nwait-view PhotoCustomiseScreen");
    // Set once the studio is open, because the way there through the HUD starts a photo of the
    // player's own and would clear a task set earlier.
    GameContext::Instance()->PhotoRequirementManager->SetPhotoEventAsRequirement(*running, *prompts.front());
    const auto requirement = PhotoRequirementManager::ActiveRequirement();
    ASSERT_TRUE(requirement);
    // The prompt's ID is what the photo is sent under; the same ID comes back below as the photo's
    // reference.
    EXPECT_EQ(requirement->SubmissionID, prompts.front()->PromptID);
    EXPECT_TRUE(requirement->RequiredTags.empty());
    EXPECT_FALSE(requirement->IsExpired()) << "it ends with its event";
    const int energy = PhotoEnergy();

    // The spot was already tapped to open the studio, so the script starts from there and cannot
    // use the shared one.
    Play("wait 2.5\ntap \"Next\"\nwait 1\ntap \"Next\"\nwait 2\ntap TakePhoto\nwait 3\ntap \"Next\"");
    Play("wait-view PhotoSubmitScreen\nwait 1\nexpect \"Your photo is in the contest\"");
    ASSERT_EQ(GameContext::Instance()->PhotoFeedManager->AllPhotoData().size(), 1u);
    EXPECT_EQ(GameContext::Instance()->PhotoFeedManager->AllPhotoData().front()->ReferenceID(),
              prompts.front()->PromptID);
    EXPECT_EQ(PhotoEnergy(), energy) << "an event photo is paid in tickets";
    // Back to the event's hub, where the entry now waits for its votes.
    Play("tap \"Continue\"\nwait-view RewardPopup\nwait 0.5\ntap Collect\nwait-view PvpHubScreen");

    const auto events = WrittenAnalyticsEvents(m_folder.GetPath());
    const auto end = std::ranges::find(events, "Level End", [](const Json& e) { return e["event"].AsString(); });
    ASSERT_NE(end, events.end());
    EXPECT_EQ((*end)["attributes"]["mode"].AsString(), "PvP");
    // The event and the prompt are joined by a tilde, so entries to different prompts of one event
    // stay apart in the analytics.
    EXPECT_EQ((*end)["attributes"]["eventID"].AsString(), running->EventID() + "~" + prompts.front()->PromptID);
    EXPECT_EQ((*end)["metrics"]["photoID"].AsInt(),
              GameContext::Instance()->PhotoFeedManager->AllPhotoData().front()->ID());
}

TEST_F(PhotoSubmit, AnEventsEntryThatTheServerRefusesLeavesTheScreenAsItWas) {
    Play("wait-view SanctuaryScreen\nwait 2");
    const auto running = RunningPhotoEvent();
    ASSERT_TRUE(running);
    const auto prompts = BalancingManager::Get<EventBalancingData>().GetEventData(running->EventID());
    ASSERT_FALSE(prompts.empty());
    Play("tap \"Photo\"\nwait-view PhotoSpotSelectScreen\ntap \"The sofa\"\nwait-view PhotoCustomiseScreen");
    GameContext::Instance()->PhotoRequirementManager->SetPhotoEventAsRequirement(*running, *prompts.front());
    // Without a ticket the entry is refused.
    Play("admin POST debug_inventory {\"items\":{\"4001\":0}}");
    Play("wait 2.5\ntap \"Next\"\nwait 1\ntap \"Next\"\nwait 2\ntap TakePhoto\nwait 3\ntap \"Next\"");
    // The popup is answered and the same screen comes back with its button for submitting, so the
    // player can try again without taking the photo anew.
    Play("wait-view RetryPopup 10\ntap Continue\nwait-view PhotoSubmitScreen\nwait 1");
    Play("expect \"Submit\"");
    EXPECT_TRUE(GameContext::Instance()->PhotoFeedManager->AllPhotoData().empty());
    // A refused entry has to undo what sending set up: both holds are released although no score
    // was ever shown.
    EXPECT_FALSE(UserXPComponent::ProgLevelPopupBlocked());
    EXPECT_FALSE(GameContext::Instance()->Frame->PauseXPRefresh());
}

TEST_F(PhotoSubmit, ANodeStartThatTheServerRefusesChargesNothingAndLeavesTheScreenAsItWas) {
    Play("wait-view SanctuaryScreen\nwait 2");
    // The second task is still shut for a new player, so the server refuses its start.
    const auto node = BalancingManager::Get<SagaMapNodeBalancingData>().FindFirst(&Balancing::SagaMapNodeData::Id,
                                                                                  std::string("1_2"));
    GameContext::Instance()->PhotoRequirementManager->SetMapNodeAsRequirement(node);
    // Read before the attempt and compared at the end, since the charge belongs to an accepted
    // start.
    const int energy = PhotoEnergy();
    Play(ToTheSubmitScreen);
    Play("allow \"13005\"\nwait-view RetryPopup 10\ntap Continue\nwait-view PhotoSubmitScreen\nwait 1");
    EXPECT_EQ(Logged("photo_node/submit\nData: {\"start\":true"), 1);
    EXPECT_EQ(Logged("photo_node/submit\nData: {\"start\":false"), 0) << "no end for a start that failed";
    Play("expect \"Submit\"\nshot submit-start-refused.jpg");
    // The record arrives with an accepted start, so after a refusal there is none, and nothing
    // that could be counted or ended.
    EXPECT_EQ(Screen().SubmitPhotoData(), nullptr);
    EXPECT_TRUE(GameContext::Instance()->PhotoFeedManager->AllPhotoData().empty());
    EXPECT_EQ(PhotoEnergy(), energy);
    EXPECT_FALSE(UserXPComponent::ProgLevelPopupBlocked());
    EXPECT_FALSE(GameContext::Instance()->Frame->PauseXPRefresh());
}

TEST_F(PhotoSubmit, ASecondPressOfSubmitWhileTheFirstIsOutSendsNothingMore) {
    Play("wait-view SanctuaryScreen\nwait 2");
    PlayNodeOne();
    // With automatic submission on, the screen would send the photo by itself on opening. It is
    // turned off before the script runs, so that the two presses below are the first ones.
    PhotoEditScreen::AutoSubmitPhoto() = false;
    Play(ToTheSubmitScreen + "wait-view PhotoSubmitScreen\nwait 1");
    // Both calls come in the same frame, before any answer can arrive, so the second has to be
    // stopped by the screen's own note that a request is out.
    Screen().OnSubmitButton(false);
    Screen().OnSubmitButton(false);
    Play("wait 3");
    EXPECT_EQ(Logged("photo_node/submit\nData: {\"start\":true"), 1);
    // The one that went out was scored.
    EXPECT_NE(Screen().SubmitPhotoData(), nullptr);
}

TEST_F(PhotoSubmit, EnteringAPromptFromTheEventsHubStartsAPlayOfItsOwn) {
    Play("wait-view SanctuaryScreen\nwait 2");
    const auto running = RunningPhotoEvent();
    ASSERT_TRUE(running);
    // Copied into a string, so the later change of the current ID cannot reach it.
    const std::string before = ANXTracking::ActivityID();
    Play("trigger GoToPvPHub\nwait-view PvpHubScreen\nwait 2\ntap \"Enter a photo\"\nwait-view PhotoCustomiseScreen");

    const auto events = WrittenAnalyticsEvents(m_folder.GetPath());
    const auto start = std::ranges::find(events, "Level Start", [](const Json& e) { return e["event"].AsString(); });
    ASSERT_NE(start, events.end());
    EXPECT_EQ((*start)["attributes"]["mode"].AsString(), "PvP");
    const auto prompts = BalancingManager::Get<EventBalancingData>().GetEventData(running->EventID());
    ASSERT_FALSE(prompts.empty());
    EXPECT_EQ((*start)["attributes"]["eventID"].AsString(), running->EventID() + "~" + prompts.front()->PromptID);
    // The event must carry the new play's ID, which shows that the ID was changed before the start
    // was written and not after.
    EXPECT_EQ((*start)["attributes"]["playID"].AsString(), ANXTracking::ActivityID());
    EXPECT_NE(ANXTracking::ActivityID(), before);
    // The play before is kept as the previous one, so the two can be linked.
    EXPECT_EQ(ANXTracking::PreviousActivityID(), before);
}

TEST_F(PhotoSubmit, APhotoForATrendThatIsNoLongerScheduledIsNotSent) {
    Play("wait-view SanctuaryScreen\nwait 2");
    Play("tap \"Photo\"\nwait-view PhotoSpotSelectScreen\ntap \"The sofa\"\nwait-view PhotoCustomiseScreen");
    Trend trend;
    trend.ID = 77;
    trend.UniqueID = "gone:1";
    trend.RequiredTags = {2303};
    // The end lies an hour ahead, so the trend has not expired. What stops the photo is that no
    // scheduled trend stands behind it.
    trend.End = DateTime::UtcNow().AddSeconds(3600);
    GameContext::Instance()->PhotoRequirementManager->SetRequirements({PhotoRequirement::FromTrend(trend)});
    Play("allow \"Somehow we have a trend requirement with no backing trend\"");
    Play("wait 2.5\ntap \"Next\"\nwait 1\ntap \"Next\"\nwait 2\ntap TakePhoto\nwait 3\ntap \"Next\"");
    Play("allow \"Somehow we have a trend requirement with no backing trend\"\nwait-view PhotoSubmitScreen\nwait 2");
    // Counted once over the whole way, so the message is not repeated on every frame or for each
    // view.
    EXPECT_EQ(Logged("Somehow we have a trend requirement with no backing trend"), 1);
    EXPECT_TRUE(GameContext::Instance()->PhotoFeedManager->AllPhotoData().empty()) << "nothing was sent";
    EXPECT_FALSE(UserXPComponent::ProgLevelPopupBlocked());
    EXPECT_FALSE(Screen().Object().FindAll("Panel/Buttons/Submit").at(0)->IsActiveInHierarchy())
        << "nothing here could send it, so nothing offers to";
    Play("back\nwait-view PhotoEditScreen");
}

TEST_F(PhotoSubmit, AnEventsPromptThatHasEndedGivesWayToTheNodeRememberedBefore) {
    Play("wait-view SanctuaryScreen\nwait 2");
    PlayNodeOne();
    const auto running = RunningPhotoEvent();
    ASSERT_TRUE(running);
    auto& requirements = *GameContext::Instance()->PhotoRequirementManager;
    // Set over the node from before, which is remembered; the event's prompt becomes the
    // requirement in force.
    requirements.SetPhotoEventAsRequirement(
        *running, *BalancingManager::Get<EventBalancingData>().GetEventData(running->EventID()).front());
    // A refresh while the event runs must change nothing, so this one is the counterpart to the
    // refresh after the end.
    requirements.EvaluateAndRefresh();
    EXPECT_EQ(PhotoRequirementManager::ActiveRequirement()->Source, PhotoRequirement::RequirementSource::PhotoEvent)
        << "while the event runs";
    // Moves the clock a minute beyond the event's end, however far off that is: an event with 3600
    // seconds left is advanced by 3660.
    Play(fmt::format("advance {}", (running->End() - DateTime::UtcNow()).TotalSeconds() + 60));
    // Expiry alone removes nothing: the ended prompt still stands in front until the next refresh
    // replaces it.
    ASSERT_TRUE(requirements.Requirements().front()->IsExpired());
    requirements.EvaluateAndRefresh();
    // The node takes the prompt's place and is not added next to it, so one requirement is left.
    ASSERT_EQ(requirements.Requirements().size(), 1u);
    EXPECT_EQ(requirements.Requirements().front()->SubmissionID, "1_1");
}

TEST_F(PhotoSubmit, WithTooLittleEnergyTheRefillOpensAndNothingIsSent) {
    Play("wait-view SanctuaryScreen\nwait 2");
    PlayNodeOne();
    // The increment is the present amount with its sign turned, so 5 is changed by -5 and nothing
    // is left, whatever a new player starts with. The doubled braces are how fmt writes a single
    // one.
    Play(fmt::format("admin POST debug_energy/update {{\"energy_increment\":{}}}\nwait 1", -PhotoEnergy()));
    ASSERT_EQ(PhotoEnergy(), 0);
    // A saga node's photo asks for the energy before it leaves the edit screen.
    Play(std::string(ToTheSubmitScreen) + "wait-view RefillEnergyPopup\nback\nwait-view PhotoEditScreen");
    EXPECT_TRUE(GameContext::Instance()->PhotoFeedManager->AllPhotoData().empty()) << "no photo was sent";
    // The shorter text covers starts and ends, so zero means that no request for the node left the
    // game at all.
    EXPECT_EQ(Logged("photo_node/submit"), 0);
    EXPECT_FALSE(UserXPComponent::ProgLevelPopupBlocked());
}

}  // namespace
