// The library's own save system and its scene set-up, the frame steps, the authoring marks, the text-token steps and
// the steps that present the starting furniture.

#include "bake/Bake.h"
#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "engine/base/Preferences.h"
#include "game/app/GameContext.h"
#include "game/hud/helpers/StringReplacementManager.h"
#include "game/model/PhotoRequirement.h"
#include "game/photo/scoring/PhotoRequirementManager.h"
#include "game/tutorial/engine/PlayerPrefsTutorialSaveSystem.h"
#include "game/tutorial/engine/TutorialAttributes.h"
#include "game/tutorial/engine/TutorialCatalogue.h"
#include "game/tutorial/steps/GameSteps.h"
#include "support/EngineTest.h"

using namespace Ombrel::Tutorial;

namespace {

using TutorialSteps = EngineTest;

// Bake turns the text into values, and the reader fills the base pointer with the concrete type
// that the class key names. A test can thus describe a step and its fields as data and drive it
// through the base interface.
std::shared_ptr<ATutorialAction> Step(std::string_view yaml) {
    std::shared_ptr<ATutorialAction> step;
    Values::Read(step, Bake::ParseYaml(yaml, "test"), {});
    return step;
}

TEST_F(TutorialSteps, ThePreferencesKeepEachTutorialAndABulkReachesTheDiskOnlyAtItsEnd) {
    PlayerPrefsTutorialSaveSystem save;
    save.SaveTutorialState("Intro", true);
    save.BeginBulkSave();
    save.SaveTutorialState("Shop", true);
    save.SaveTutorialState("Intro", false);
    EXPECT_TRUE(save.IsTutorialCompleted("Shop")) << "written, though not yet on the disk";
    // The restart keeps what had reached the disk. Intro was saved as finished before the bulk
    // began, so its 1 survives, while the bulk's Shop and its later false for Intro are gone
    // because EndBulkSave was not called.
    Restart();
    EXPECT_EQ(Preferences::GetInt("tutorial.Intro", -1), 1);
    EXPECT_FALSE(save.IsTutorialCompleted("Shop"));

    save.BeginBulkSave();
    save.SaveTutorialState("Shop", true);
    save.SaveTutorialState("Intro", false);
    // The same two writes as before, now closed: this call is what carries them past the restart,
    // and Intro's stored 1 gives way to the bulk's false.
    save.EndBulkSave();
    Restart();
    EXPECT_TRUE(save.IsTutorialCompleted("Shop"));
    EXPECT_FALSE(save.IsTutorialCompleted("Intro"));
    // A name with no stored value reads as not finished, so a tutorial met for the first time will
    // run.
    EXPECT_FALSE(save.IsTutorialCompleted("Never saved"));
}

TEST_F(TutorialSteps, TheInitialiserRunsItsTutorialsOnTheManagerWithoutReplayingOneStoredAsFinished) {
    // This has to be stored before the object is built, so that the initialiser finds it when it
    // hands its tutorials over.
    Preferences::SetInt("tutorial.Done", 1);
    const auto object = Build(R"(components:
  - Ombrel::Tutorial::TutorialManager
  - Ombrel::Tutorial::PlayerPrefsTutorialInitialiser: {tutorialData: {allTutorials: [
      {id: Done, actions: [{class: Ombrel::Tutorial::WaitForFramesAction, frames: 100}]},
      {id: Next, actions: [{class: Ombrel::Tutorial::WaitForFramesAction, frames: 2}]}]}})");
    const auto manager = object->GetComponent<TutorialManager>();
    EXPECT_TRUE(manager->IsActive());
    // Six frames cover Next's wait of 2 but are far short of Done's 100, so Done can count as
    // finished here only through its stored flag.
    RunFrames(6);
    EXPECT_TRUE(manager->IsTutorialFinished("Done"));
    EXPECT_TRUE(manager->IsTutorialFinished("Next"));
    Restart();
    // The value survives a restart although the test itself saved nothing: finishing a tutorial on
    // the manager is enough to store it.
    EXPECT_EQ(Preferences::GetInt("tutorial.Next"), 1);
}

/// Starts the step during the next frame, as the manager starts steps, and notes whether it ended inside its start.
Routine PerformInAFrame(std::shared_ptr<ATutorialAction> step, const int* ends, bool* endedInStart) {
    // Waiting first puts Perform inside a running frame. Called straight from the test it would
    // fall between frames, and "the frame it starts in" would mean nothing. Both pointers must
    // stay valid until the routine has resumed.
    co_await NextFrame();
    step->Perform();
    *endedInStart = *ends == 1;
}

TEST_F(TutorialSteps, AFrameStepEndsInTheFrameItStartsAtItsEndOrInTheNextAsItsTypeSays) {
    // Routine steps run on the manager.
    const auto manager = Build("components: [Ombrel::Tutorial::TutorialManager]")->GetComponent<TutorialManager>();
    struct Case {
        std::string_view type;
        bool doneInStart, doneAtTheEndOfThatFrame;
    };
    // The three rows go from earliest to latest end: inside Perform itself, later in the same
    // frame, and in the frame after it.
    for (const auto& [type, doneInStart, doneAtTheEndOfThatFrame] :
         {Case{"None", true, true}, Case{"WaitForEndOfFrame", false, true}, Case{"WaitForNextFrame", false, false}}) {
        const auto step = Step(fmt::format("{{class: Ombrel::Tutorial::SimpleCoroutineAction, type: {0}}}", type));
        int ends = 0;
        bool endedInStart = false;
        // Counting the ends, rather than setting a flag, lets the last check also catch a step
        // that completes twice.
        step->OnComplete.Subscribe(nullptr, [&] { ++ends; });
        manager->StartRoutine(PerformInAFrame(step, &ends, &endedInStart));
        // This frame resumes the routine, which starts the step. By its end None and
        // WaitForEndOfFrame have completed once, and WaitForNextFrame not yet.
        RunFrames();
        EXPECT_EQ(endedInStart, doneInStart) << type;
        EXPECT_EQ(ends, doneAtTheEndOfThatFrame ? 1 : 0) << type;
        RunFrames();
        EXPECT_EQ(ends, 1) << type;
    }
}

// An empty type made to carry marks of its own, so that hiding and a colour without a folder can
// be checked apart from the real steps.
struct Unlisted {};
VELMORA_TUTORIAL_ATTRIBUTES(Unlisted, TutorialIgnoreTypeAttribute(), TutorialRowElementColourAttribute(1, 0.5f, 0, 1))

TEST_F(TutorialSteps, TypesCarryTheFolderColourAndHidingThatAuthorsSee) {
    const auto* comment = TutorialTypeAttributes::Of(typeid(CommentAction));
    ASSERT_NE(comment, nullptr);
    EXPECT_EQ(comment->Folder->FolderName, "Debug");
    ASSERT_TRUE(comment->RowColour);
    // The expected green is 190 / 255, about 0.745. The mark on Unlisted gives its green as the
    // fraction 0.5 instead and is kept as it is, so both forms end up on the same 0 to 1 scale.
    EXPECT_FLOAT_EQ(comment->RowColour->Color.g, 190 / 255.0f) << "8-bit components are divided by 255";
    EXPECT_FALSE(comment->Ignored);
    EXPECT_EQ(TutorialTypeAttributes::Of(typeid(OrCondition))->Folder->FolderName, "Conditions");
    // The lookup gives null for an unmarked type, so a caller must test the pointer before reading
    // a folder or colour.
    EXPECT_EQ(TutorialTypeAttributes::Of(typeid(FocusAction)), nullptr) << "a type without marks";

    const auto* unlisted = TutorialTypeAttributes::Of(typeid(Unlisted));
    ASSERT_NE(unlisted, nullptr);
    EXPECT_TRUE(unlisted->Ignored);
    EXPECT_FALSE(unlisted->Folder);
    EXPECT_FLOAT_EQ(unlisted->RowColour->Color.g, 0.5f);
}

TEST_F(TutorialSteps, TheTrendTokensNameTheFirstThreeOptionalTagsAndFewerLeaveThemAsTheyWere) {
    Build("components: [PhotoRequirementManager, StringReplacementManager]");
    auto& requirements = *GameContext::Instance()->PhotoRequirementManager;
    const auto& tokens = *StringReplacementManager::Get();
    const auto step = Step("{class: Ombrel::Tutorial::RegisterTrendStringReplacements}");

    // Four tags for three tokens: 7, 12 and 3 are taken in the order listed, not sorted, and 9 is
    // left out.
    requirements.SetRequirements({std::make_shared<PhotoRequirement>(PhotoRequirement{.OptionalTags = {7, 12, 3, 9}})});
    step->Perform();
    EXPECT_EQ(tokens.Value(StringReplacementManager::NUF_TRENDS_TAG_1), "items.type_7");
    EXPECT_EQ(tokens.Value(StringReplacementManager::NUF_TRENDS_TAG_2), "items.type_12");
    EXPECT_EQ(tokens.Value(StringReplacementManager::NUF_TRENDS_TAG_3), "items.type_3");

    // Two tags cannot fill three tokens, so the step logs and changes nothing. Token 1 still names
    // type 7 rather than 4, which avoids a text mixing old and new trends.
    requirements.SetRequirements({std::make_shared<PhotoRequirement>(PhotoRequirement{.OptionalTags = {4, 5}})});
    step->Perform();
    EXPECT_EQ(Logged("Not enough tags for the string replacements"), 1);
    EXPECT_EQ(tokens.Value(StringReplacementManager::NUF_TRENDS_TAG_1), "items.type_7");
    requirements.SetRequirements({});
    step->Perform();
    EXPECT_EQ(Logged("Not enough tags for the string replacements"), 2) << "nor without any task";
    EXPECT_EQ(tokens.Value(StringReplacementManager::NUF_TRENDS_TAG_3), "items.type_3");
}

TEST_F(TutorialSteps, TheStartingFurnitureOfferedIsTheFirstListedThatThePlayerOwns) {
    const std::map<int, int> owned{{5, 2}, {8, 1}};
    // An id outside the map counts as 0, which also keeps at() from throwing for a piece that the
    // player lacks.
    const auto quantity = [&owned](int id) { return owned.contains(id) ? owned.at(id) : 0; };
    // The order of the list decides, not the quantity: 3 is not owned and is skipped, then 5 is
    // found before 8 is looked at. With the list turned round below, 8 wins although the player
    // has more of 5.
    EXPECT_EQ(DeeplinkCraftingRedeem::FirstOwned("3-5-8", quantity), 5);
    EXPECT_EQ(DeeplinkCraftingRedeem::FirstOwned("x-8-5", quantity), 8) << "an entry that is no number is passed over";
    EXPECT_EQ(DeeplinkCraftingRedeem::FirstOwned("3-4", quantity), std::nullopt);
    EXPECT_EQ(DeeplinkCraftingRedeem::FirstOwned("", quantity), std::nullopt);
}

}  // namespace

#include "lib/ui/flow/FlowManager.h"
#include "support/PlayTest.h"

namespace {

using StartingFurniture = PlayTest;

TEST_F(StartingFurniture, TheStepPresentsTheFirstStartingPieceOnceTheHomeHasSettled) {
    // A new player owns the whole starting set, the teal sofa first.
    Play("wait-view SanctuaryScreen 20");
    // The step is performed once the home screen is up, and the popup is then awaited for a while
    // because it need not open within this call.
    Step("{class: Ombrel::Tutorial::DeeplinkCraftingRedeem}")->Perform();
    // Going back closes the popup, and the last wait shows that the player returns to the home
    // screen.
    Play("wait-view CraftRedeemPopup 10\nexpect \"Teal Sofa\"\nback\nwait-view SanctuaryScreen 10");
}

}  // namespace
