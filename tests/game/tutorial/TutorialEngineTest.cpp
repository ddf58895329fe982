/*
 * Runs tutorials written as short data snippets through a manager, advancing frames by hand, and
 * compares each tutorial's state in memory with what the player profile stores. Start builds and
 * initialises the manager, and RunFrames then lets conditions be tested and steps run. Further
 * tests check the save text, the steps that act on tagged targets and the funnel events. Some
 * steps set static flags on the photo and reveal screens or hold the cat shuffle; these effects
 * belong to no tutorial and last until another step changes them.
 */
#include "game/breeding/CatRevealScreen.h"
#include "game/marketing/analytics/AnalyticsManager.h"
#include "game/photo/edit/PhotoEditScreen.h"
#include "game/photo/scoring/PhotoSubmitScreen.h"
#include "game/photo/scoring/views/PhotoScoreViews.h"
#include "game/photo/studio/PhotoCustomiseScreen.h"
#include "game/sanctuary/cats/placement/BlockCatShuffleScope.h"
#include "game/tutorial/NUFManager.h"
#include "game/tutorial/VOSKTutorialSaveSystem.h"
#include "game/tutorial/overlay/TutorialControllers.h"
#include "game/tutorial/steps/PhotoSteps.h"
#include "game/tutorial/steps/SanctuarySteps.h"
#include "lib/storage/PlayerProfile.h"
#include "support/EngineTest.h"

#include <fmt/format.h>

using namespace Ombrel::Tutorial;

namespace {

/// A manager on the game's own save, with tutorials written as in the data file.
class TutorialEngine : public EngineTest {
protected:
    // Expects a complete bracketed list, which is placed as it stands inside the component's data.
    // The manager does nothing with it before Initialise, so that call comes last; tests then run
    // at least one more frame before reading any state.
    void Start(std::string_view tutorials) {
        const auto object = Build(std::string("components: [NUFManager: {tutorialData: {allTutorials: ") +
                                  std::string(tutorials) + "}}]");
        RunFrames();
        m_manager = object->GetComponent<NUFManager>();
        m_manager->Initialise();
    }

    TutorialStates State(const std::string& id) const {
        for (const auto& tutorial : m_manager->AllTutorials()) {
            if (tutorial->TutorialId() == id) return tutorial->CurrentState();
        }
        // Throws on an unknown id, so a misspelt name in a test fails instead of passing for an
        // idle tutorial.
        throw std::out_of_range(id);
    }

    // The default of -1 tells a tutorial that was never written from one stored as not completed,
    // which reads 0.
    static int Stored(const std::string& id) { return PlayerProfile::GetInt(VOSKTutorialSaveSystem::GetKey(id), -1); }

    // Set by Start only; a test that builds its own manager must not use it or State.
    Handle<NUFManager> m_manager;
};

// Inserted into the snippets by fmt::format. Literal braces there are doubled, but the braces in
// this text are not, because fmt does not parse its arguments.
constexpr std::string_view Wait = "{class: Ombrel::Tutorial::WaitForFramesAction, frames: 3}";

TEST_F(TutorialEngine, StepsRunInTurnAndACompletedTutorialIsSaved) {
    Start(fmt::format(R"([{{id: A, actions: [{{class: Ombrel::Tutorial::CommentAction}}, {0}, {0}]}},
                        {{id: B, conditions: [{{class: Ombrel::Tutorial::TutorialCompletedCondition, tutorialId: A}}]}},
                        {{id: END, conditions: [{{class: Ombrel::Tutorial::TutorialCompletedCondition, tutorialId: B}}]}}])",
                      Wait));
    RunFrames();
    EXPECT_EQ(State("A"), TutorialStates::Running);
    EXPECT_TRUE(NUFManager::IsTutorialRunning());
    // Index 0 is the comment step, which needs no frame of its own, so one pass already reaches
    // the first wait at index 1.
    EXPECT_EQ(m_manager->ActiveTutorial()->ActionIndex(), 1) << "the comment finished inside its own start";
    EXPECT_FALSE(NUFManager::IsNUFComplete());

    // Two waits of three frames take about six, so ten leave room for A to end and for the two
    // tutorials that depend on it.
    RunFrames(10);
    EXPECT_EQ(State("A"), TutorialStates::Completed);
    EXPECT_EQ(Stored("A"), 1);
    // Steps that finish at once end B in the pass that starts it, and END after it.
    EXPECT_EQ(State("END"), TutorialStates::Completed);
    EXPECT_TRUE(NUFManager::IsNUFComplete());
    EXPECT_FALSE(NUFManager::IsTutorialRunning());
}

TEST_F(TutorialEngine, ATutorialIsSkippedWhileAnotherRunsAndAnUnsavedOneRunsAgainAfterALoad) {
    Start(fmt::format(R"([{{id: Long, actions: [{0}, {0}, {0}]}},
                        {{id: Skipped, skipConditions: [{{class: Ombrel::Tutorial::CommentCondition}}], actions: [{0}]}},
                        {{id: Unsaved, saveOnComplete: false}}])",
                      Wait));
    RunFrames();
    EXPECT_EQ(State("Long"), TutorialStates::Running);
    // Skip conditions are tested even while another tutorial runs. The tutorial counts as
    // completed and is saved without its wait ever starting.
    EXPECT_EQ(State("Skipped"), TutorialStates::Completed);
    EXPECT_EQ(Stored("Skipped"), 1);
    EXPECT_EQ(State("Unsaved"), TutorialStates::Idle) << "none starts while another runs";

    // Three waits of three frames need about nine, after which Unsaved gets its turn and ends at
    // once, having no steps.
    RunFrames(12);
    EXPECT_EQ(State("Unsaved"), TutorialStates::UnsavedComplete);
    EXPECT_TRUE(m_manager->IsTutorialFinished("Unsaved"));
    // Finished in memory but stored as 0: IsTutorialFinished accepts either kind of completion,
    // while the profile knows only the saved one.
    EXPECT_EQ(Stored("Unsaved"), 0);
    EXPECT_FALSE(m_manager->IsTutorialFinished("nothing of that name"));

    // Loading rebuilds the states from the profile, so only what was stored survives: Long comes
    // back completed and Unsaved is idle again.
    m_manager->Deactivate();
    m_manager->Load();
    EXPECT_EQ(State("Unsaved"), TutorialStates::Idle);
    EXPECT_EQ(State("Long"), TutorialStates::Completed);
}

TEST_F(TutorialEngine, AStepThatResetsItsOwnTutorialEndsItAndSkipSavesEverything) {
    Start(fmt::format(
        R"([{{id: Loop, actions: [{0}, {{class: Ombrel::Tutorial::ResetTutorialAction, tutorialId: Loop}}, {0}]}},
                        {{id: Other, actions: [{0}]}}])",
        Wait));
    // Enough for the three-frame wait, the reset and the start of a second run, but not for that
    // run's wait to end.
    RunFrames(6);
    // It ended without completing, and began again at once: the start conditions still hold.
    EXPECT_EQ(State("Loop"), TutorialStates::Running);
    // Index 0 is the first wait of the new run. Had the old run gone on past its reset, the index
    // would be 2.
    EXPECT_EQ(m_manager->ActiveTutorial()->ActionIndex(), 0);
    EXPECT_EQ(Stored("Loop"), 0);

    // Loop is in the middle of its wait here and Other has never run, yet both are stored as
    // completed.
    m_manager->Skip();
    EXPECT_FALSE(m_manager->ActiveTutorial());
    EXPECT_EQ(Stored("Loop"), 1);
    EXPECT_EQ(Stored("Other"), 1);
    // Outlasts the wait that was pending at the skip, so its late end is covered: it must not
    // revive the tutorial or start the next step.
    RunFrames(8);
    EXPECT_FALSE(NUFManager::IsTutorialRunning()) << "the waiting step's end reaches no tutorial";
}

TEST_F(TutorialEngine, NoTutorialStartsBeforeBootHasFinished) {
    const auto object = Build("components: [NUFManager: {tutorialData: {allTutorials: [{id: A}]}}]");
    // A has neither conditions nor steps and could finish in a single pass, so only the missing
    // Initialise keeps it idle.
    RunFrames(3);
    const auto manager = object->GetComponent<NUFManager>();
    EXPECT_EQ(manager->AllTutorials().front()->CurrentState(), TutorialStates::Idle);
    EXPECT_FALSE(NUFManager::IsInitialised());
    manager->Initialise();
    RunFrames();
    EXPECT_EQ(manager->AllTutorials().front()->CurrentState(), TutorialStates::Completed);
}

TEST_F(TutorialEngine, ASavedStateRestoresTheTutorialsThatItNames) {
    Start(
        "[{id: A, actions: [{class: Ombrel::Tutorial::WaitForFramesAction, frames: 3}]}, {id: B, saveOnComplete: "
        "false}]");
    RunFrames(8);
    // Each tutorial is written as its id, a colon and 1 or 0, joined by hyphens. B has finished
    // but is not saved on completion, so it counts as 0.
    EXPECT_EQ(m_manager->GetSaveState(), "A:1-B:0");
    EXPECT_TRUE(m_manager->VerifyNUFSkip()) << "B is not stored complete";

    // Restoring writes B as completed to both the state and the profile, although its own
    // completion would not be saved. A is not named and keeps its stored 1, so nothing is left to
    // skip.
    m_manager->RestoreSaveState("B:1");
    EXPECT_EQ(State("B"), TutorialStates::Completed);
    EXPECT_EQ(Stored("B"), 1);
    EXPECT_FALSE(m_manager->VerifyNUFSkip());
    EXPECT_TRUE(m_manager->IsActive()) << "an active manager stays active";
}

TEST_F(TutorialEngine, TheSaveStateTextListsEachTutorialOnceInTheOrderItWasFirstMet) {
    VOSKTutorialSaveSystem save;
    save.SaveTutorialState("END", true);
    // Merely asking about an unknown id registers it as not completed, which is why it appears in
    // the text below.
    EXPECT_FALSE(save.IsTutorialCompleted("Step01_Kitten"));
    // Saving again updates the existing entry and adds no second one.
    save.SaveTutorialState("END", true);
    EXPECT_EQ(save.EncodeCashe(), "END:1-Step01_Kitten:0");

    VOSKTutorialSaveSystem other;
    // Mixes good and malformed parts: "broken" has no colon and leaves no entry, "END:x" has no
    // number, and END still ends up listed once with the value 0.
    other.DecodeCashe("Step01_Kitten:1-broken-END:x-END:0");
    EXPECT_TRUE(other.IsTutorialCompleted("Step01_Kitten"));
    EXPECT_FALSE(other.IsTutorialCompleted("END"));
    EXPECT_EQ(other.EncodeCashe(), "Step01_Kitten:1-END:0");
}

}  // namespace

namespace {

TEST_F(TutorialEngine, StepsDriveTheControllersBesideATargetAndConditionsReadThemBack) {
    const auto panel = Build(R"(
        name: Panel
        components:
          - Ombrel::Tutorial::TutorialTarget: {targetTag: Panel}
          - Ombrel::Tutorial::TutorialVisibilityController: {objects: [Hint, Arrow]}
        children: [{name: Hint}, {name: Arrow}])");
    // The middle step makes the hiding observable: if the first step had no effect, the wait would
    // never end and the tutorial would not complete. The last step leaves out isVisible, which
    // then counts as true.
    Start(R"([{id: Hide, actions: [
                {class: Ombrel::Tutorial::EnableVisibility, targetTag: Panel, isVisible: false},
                {class: Ombrel::Tutorial::WaitForConditionAction, condition: {class: Ombrel::Tutorial::IsVisible, targetTag: Panel, visibility: ALL_NOT_VISIBLE}},
                {class: Ombrel::Tutorial::EnableVisibility, targetTag: Panel}]}])");
    RunFrames(3);
    EXPECT_EQ(State("Hide"), TutorialStates::Completed);
    const auto controller = panel->GetComponent<TutorialVisibilityController>();
    EXPECT_TRUE(controller->IsAllVisible());

    // Hiding one of the two objects separates the two questions: not all are visible, but at least
    // one is.
    controller->Object().Find("Arrow")->SetActive(false);
    EXPECT_FALSE(controller->IsAllVisible());
    EXPECT_TRUE(controller->IsAnyVisible());
}

TEST_F(TutorialEngine, TargetStepsWithoutTheirTargetOrItsControllerSayWhichAndTheTutorialGoesOn) {
    Build(R"(
        name: Panel
        components: [Ombrel::Tutorial::TutorialTarget: {targetTag: Panel}])");
    // Covers three failures: two steps without a tag, one with a tag that nothing carries, and one
    // whose target exists but lacks the controller it needs. Each is logged and finishes, so the
    // sequence is not held up.
    Start(R"([{id: Missing, actions: [
                {class: Ombrel::Tutorial::EnableVisibility, isVisible: false},
                {class: Ombrel::Tutorial::EnableComponentsAction, targetTag: No.Such, targetIndex: 2},
                {class: Ombrel::Tutorial::TriggerEvent},
                {class: Ombrel::Tutorial::TriggerEvent, targetTag: Panel}]}])");
    RunFrames(3);
    EXPECT_EQ(State("Missing"), TutorialStates::Completed);
    // The number after the colon is the target index, which is -1 when a step gives none. The
    // first and third steps produce this same message.
    EXPECT_EQ(Logged("Cannot find Tutorial Target :-1"), 2) << "an empty tag finds no target either";
    EXPECT_EQ(Logged("Cannot find Tutorial Target No.Such:2"), 1);
    EXPECT_EQ(Logged("Unable to find tutorial target with id No.Such and index 2"), 1);
    EXPECT_EQ(Logged("Panel Did not have a TutorialEventController"), 1);
}

}  // namespace

namespace {

TEST_F(TutorialEngine, AFunnelStepIsSentOncePerPlayer) {
    AnalyticsManager::SendFunnelEvent(NufFunnelEvent::ChoseFirstKitten);
    AnalyticsManager::SendFunnelEvent(NufFunnelEvent::ChoseFirstKitten);
    AnalyticsManager::SendFunnelEvent(NufFunnelEvent::Invalid);
    // Three calls but one message: the repeat is dropped, and so is Invalid.
    EXPECT_EQ(Logged("Send Funnel Event"), 1);
    // The mark is kept in the player profile, which is what makes the limit hold per player.
    EXPECT_EQ(PlayerProfile::GetInt("funnel:14:nuf:2"), 1);
    // Guards the numbering: adding or removing an unnumbered entry earlier in the enum would shift
    // this value.
    EXPECT_EQ(static_cast<int>(NufFunnelEvent::TappedOkay1_3), 105) << "the flow's steps are numbered 0 to 105";
}

}  // namespace

TEST_F(TutorialEngine, PhotoAndRevealStepsSetWhatTheScreensAllowUntilAnotherStepChangesIt) {
    // The flags are static, so their starting values are checked first; otherwise a value left
    // from before could make the later checks pass for the wrong reason.
    EXPECT_TRUE(PhotoCustomiseScreen::FurnitureEnabled());
    EXPECT_FALSE(PhotoCustomiseScreen::IgnoreRequirements());
    EXPECT_TRUE(PhotoEditScreen::AutoSubmitPhoto());
    EXPECT_TRUE(CatRevealScreen::ShowNewGenes());
    // Fields left out take their defaults: furniture is enabled, requirements are ignored and the
    // dialogue override is empty. Free relies on this to undo some of Lock's steps, and does not
    // touch the others.
    Start(R"([{id: Lock, actions: [
        {class: Ombrel::Tutorial::EnableFurnitureCustomiseAction, furnitureEnabled: false},
        {class: Ombrel::Tutorial::EnableIgnoreRequirementsAction},
        {class: Ombrel::Tutorial::BlockPhotoCustomiseAction, shouldBlock: true},
        {class: Ombrel::Tutorial::ControlPhotoAutoSubmitAction, shouldAutoSubmit: false},
        {class: Ombrel::Tutorial::TogglePhotoSubmitAnimationDelayAction},
        {class: Ombrel::Tutorial::OverridePhotoPostDialog, overideStringID: nuf.first_photo_comment},
        {class: Ombrel::Tutorial::EnableShowNewGenes, showGenesAllowed: false}]},
      {id: Free, conditions: [{class: Ombrel::Tutorial::TutorialCompletedCondition, tutorialId: Lock}], actions: [
        {class: Ombrel::Tutorial::EnableFurnitureCustomiseAction},
        {class: Ombrel::Tutorial::EnableIgnoreRequirementsAction, ignoreRequirements: false},
        {class: Ombrel::Tutorial::OverridePhotoPostDialog}]}])");
    RunFrames(2);
    // The first tutorial's flags outlive it; the second gives each back.
    EXPECT_TRUE(PhotoEditScreen::BlockCustomise());
    // None of these four is changed by Free, so they hold whether or not it has already run.
    EXPECT_FALSE(PhotoEditScreen::AutoSubmitPhoto());
    EXPECT_TRUE(PhotoSubmitScreen::PauseForNuf());
    EXPECT_FALSE(CatRevealScreen::ShowNewGenes());
    RunFrames(10);
    EXPECT_EQ(Stored("Free"), 1);
    EXPECT_TRUE(PhotoCustomiseScreen::FurnitureEnabled());
    EXPECT_FALSE(PhotoCustomiseScreen::IgnoreRequirements());
    EXPECT_TRUE(PhotoScoreCharacterFeedbackComponent::GuideLineOverride().empty());
}

TEST_F(TutorialEngine, OneStepHoldsTheCatShuffleUntilAnotherLetsItGoAndADoubleBlockChangesNothing) {
    const std::string block = "{class: Ombrel::Tutorial::BlockSanctuaryCatShuffle}";
    const std::string unblock = "{class: Ombrel::Tutorial::BlockSanctuaryCatShuffle, block: false}";
    // None of these steps waits, so both tutorials finish within the single frame run below.
    Start(fmt::format(R"([{{id: Hold, actions: [{0}, {0}]}},
                        {{id: Let, conditions: [{{class: Ombrel::Tutorial::TutorialCompletedCondition, tutorialId: Hold}}],
                          actions: [{1}, {1}]}}])",
                      block, unblock));
    RunFrames();
    // The second block is refused and takes no further hold, so the first unblock is enough to
    // release the shuffle. If holds added up, two would be needed.
    EXPECT_EQ(Logged("Already blocking Cat Shuffle"), 1);
    EXPECT_FALSE(BlockCatShuffleScope::IsBlockingShuffle()) << "the second tutorial let it go";
    EXPECT_EQ(Logged("No BlockCatShuffleScope set"), 1) << "one unblock too many, and the count stays at none";
    EXPECT_EQ(BlockSanctuaryCatShuffle::BlockScope(), nullptr);
}
