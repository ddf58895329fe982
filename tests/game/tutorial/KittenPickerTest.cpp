/*
 * Plays the new-user flow around the choice of the first kitten, including a choice made on
 * another device, a lost connection, a restart in the middle and the debug skip. The tests compare
 * what the screen says with the player's owned cats and with the stored profile, where
 * "tutorial:kitten" holds the kitten's id and 0 means that none was granted. KittenPicker turns
 * the flow on at launch, while FinishedFlow starts at the home with the flow behind it. Each
 * script continues from where the previous one left the game.
 */
#include "game/app/GameContext.h"
#include "game/balancing/settings/BalancingSettings.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/hud/helpers/StringReplacementManager.h"
#include "game/model/VOSKUser.h"
#include "game/model/cats/CatData.h"
#include "game/sanctuary/cats/agents/CatAgent.h"
#include "game/tutorial/NUFManager.h"
#include "game/tutorial/screens/NUFScreens.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/ui/flow/FlowManager.h"
#include "support/PlayTest.h"

namespace {

class KittenPicker : public PlayTest {
protected:
    KittenPicker() { m_options.launch.skipNewUserFlow = false; }

    // Ends with the picker open and nothing chosen, so that a test can still change the server or
    // the connection before it taps Choose.
    static constexpr std::string_view ToThePicker = R"(
wait-view OpeningCinematicScreen 20
tap "Skip"
wait-view KittenPickerScreen 10
wait 12
)";
};

TEST_F(KittenPicker, TheOpeningsMaleWearsTheStartingMaleAndTheRevealSendsTheHudAwayUntilTheKittenIsHome) {
    Play("wait-view OpeningCinematicScreen 20");
    const auto cinematic = FlowManager::Instance()->CurrentScreen().As<OpeningCinematicScreen>();
    ASSERT_TRUE(cinematic);
    const auto male = cinematic->MaleCat()->Data();
    ASSERT_TRUE(male);
    const auto& start = BalancingSettings::Current().StartingValues;
    // The expected genes are read from the balancing data, so new starting values do not break the
    // test.
    EXPECT_EQ(male->Genes().GetGeneID(GeneType::Pattern), start.StartingMalePatternID);
    EXPECT_EQ(male->Genes().GetGeneID(GeneType::Body), start.StartingMaleBodyID);
    EXPECT_EQ(male->Genes().GetGeneID(GeneType::Eyes), start.StartingMaleEyeID);
    EXPECT_EQ(male->CatSex(), CatData::Sex::Male);

    Play("tap \"Skip\"\nwait-view KittenPickerScreen 10\nwait 12\ntap Middle/Choose");
    for (int tap = 0; tap < 4; ++tap) Play("wait 4\ntap 640,360");
    Play("wait-view RewardPopup 10\ntap \"Collect\"\nwait-view CatReveal 10\nwait 1");
    const auto& frame = GameContext::Instance()->Frame;
    ASSERT_TRUE(frame);
    // Read before Continue as the starting point, so the change seen below comes from closing the
    // reveal.
    EXPECT_FALSE(frame->ManualAnims());
    Play("tap Continue");
    bool away = false;
    // The state is passing and might be over after one long wait, so it is sampled every 0.02
    // seconds, up to 60 times or about 1.2 seconds.
    for (int frame = 0; frame < 60 && !away; ++frame) {
        Play("wait 0.02");
        // The loop's counter hides the outer variable called frame, so the HUD's frame is reached
        // through GameContext here.
        away = GameContext::Instance()->Frame->ManualAnims();
    }
    EXPECT_TRUE(away) << "the HUD goes while the reveal closes";
    Play("wait-view SanctuaryScreen 10\nwait 3\nexpect \"Tap the camera to take your very first photo!\"");
    EXPECT_FALSE(frame->ManualAnims()) << "and comes back at home";
    Play("expect \"Photo\"");
}

TEST_F(KittenPicker, AKittenGivenBeforeFromAnotherDeviceIsTakenWithoutAnErrorAndWelcomedByItsOwnName) {
    Play(ToThePicker);
    // Another device chose the first kitten meanwhile.
    Play(R"(admin POST debug_nuf {"skip_to":"2"})");
    // The middle kitten is Toffee in the other tests. The name Pebble therefore shows that the
    // kitten already granted wins over the one tapped.
    Play("tap Middle/Choose\nwait 1.5\nexpect \"Welcome home, Pebble!\"");
    const int kitten = PlayerProfile::GetInt("tutorial:kitten");
    // The stored id must belong to a cat that the player owns, not merely be set.
    const auto cat = VOSKUser::Current()->GetCat(kitten);
    ASSERT_TRUE(cat);
    EXPECT_EQ(cat->Name(), "Pebble");
    // Counts the owned cats that carry one of the picker's names. Had the tapped Toffee been added
    // beside Pebble, the count would be 2.
    int pickerKittens = 0;
    for (const auto& owned : VOSKUser::Current()->OwnedCats()) {
        pickerKittens += owned->Name() == "Pebble" || owned->Name() == "Toffee" || owned->Name() == "Mochi";
    }
    EXPECT_EQ(pickerKittens, 1);

    // The reveal shows the same kitten.
    for (int tap = 0; tap < 4; ++tap) Play("wait 4\ntap 640,360");
    Play("wait-view RewardPopup 10\ntap \"Collect\"\nwait-view CatReveal 10\nwait 1\nexpect \"Pebble\"");
}

TEST_F(KittenPicker, AChoiceThatCannotReachTheServerStaysOnThePickerUntilARetryGetsTheKitten) {
    Play(ToThePicker);
    // The error is allowed before the server stops, since it may be logged as soon as Choose is
    // tapped.
    Play("allow \"Couldn't connect to server\"\nserver stop\ntap Middle/Choose\nwait 3");
    // At least one, so that repeated attempts may log it again.
    EXPECT_GE(Logged("Couldn't connect to server"), 1);
    EXPECT_EQ(FlowManager::Instance()->CurrentScreen()->ViewName(), "KittenPickerScreen");
    EXPECT_EQ(PlayerProfile::GetInt("tutorial:kitten"), 0) << "nothing was granted";
    // The server has to be back before Retry is tapped. The choice itself is not made again: Retry
    // alone must lead to the kitten.
    Play("expect \"No connection\"\nserver start\ntap \"Retry\"\nwait 2\nexpect \"Welcome home, Toffee!\"");
    EXPECT_GT(PlayerProfile::GetInt("tutorial:kitten"), 0);
}

TEST_F(KittenPicker, KilledDuringTheWelcomeTheGameWelcomesTheKittenAtHomeWithItsGiftAndGoesOnWithoutTheReveal) {
    Play(ToThePicker);
    // The restart falls after the grant but before the welcome has been tapped away, so the kitten
    // is owned while its gift is still to come.
    Play("tap Middle/Choose\nwait 1.5\nexpect \"Welcome home, Toffee!\"\nrestart\nwait 8");
    Play("expect-not \"Choose your first kitten\"\nexpect \"Welcome home, Toffee!\"");
    for (int tap = 0; tap < 4; ++tap) Play("wait 4\ntap 640,360");
    Play("wait-view RewardPopup 10\nexpect \"150\"\ntap \"Collect\"\nwait 3");
    // After the gift the flow goes straight to the photo hint. The missing reveal title shows that
    // this part was passed over.
    Play("expect-not \"A new kitten!\"\nexpect \"Tap the camera to take your very first photo!\"");
    EXPECT_EQ(FlowManager::Instance()->CurrentScreen()->ViewName(), "SanctuaryScreen");
}

TEST_F(KittenPicker, StoppedBeforeThePickerNamedTheKittenTheWelcomeNamesTheKittenThatTheServerGranted) {
    Play(ToThePicker);
    Play("tap Middle/Choose\nwait 1.5\nexpect \"Welcome home, Toffee!\"");
    // As if the game had stopped right after the server's reply: the kitten is the player's, its name not yet kept.
    ASSERT_GT(PlayerProfile::GetInt("tutorial:kitten"), 0);
    // Only the name is removed. The kitten's id stays, so the next start has to find the name from
    // the cat itself.
    PlayerProfile::DeleteKey("StringReplacement:[NUF.KittenName]");
    // Written out before the restart, so that the next run does not load the name again.
    PlayerProfile::Save();
    // The raw placeholder is looked for too, as it would appear if the text were shown without a
    // replacement.
    Play("restart\nwait 8\nexpect \"Welcome home, Toffee!\"\nexpect-not \"[NUF.KittenName]\"");
}

TEST_F(KittenPicker, TheDebugSkipCompletesTheFlowHereAndOnTheServerAndEndsOnceTheHomeIsTheScreen) {
    Play("wait-view OpeningCinematicScreen 20");
    NUFManager& nuf = *NUFManager::Get();
    // The routine advances as Play steps the game. Its handle is kept to tell a finished flow from
    // a finished routine, which are checked separately below.
    const auto skip = nuf.StartRoutine(nuf.SkipNuf());
    Play("wait 2");
    // The flow already counts as complete while the opening is still on screen and the routine is
    // still running.
    EXPECT_TRUE(NUFManager::IsNUFComplete());
    EXPECT_EQ(PlayerProfile::GetInt("tutorial.END"), 1);
    EXPECT_FALSE(nuf.VerifyNUFSkip()) << "every tutorial is stored complete";
    EXPECT_FALSE(skip->IsComplete()) << "it waits for the home";
    // The server's skip names the first bred cat.
    EXPECT_FALSE(StringReplacementManager::Get()->Value(StringReplacementManager::NUF_FIRST_CAT_NAME_KEY).empty());

    // The opening has to be left by hand. With the flow complete, its Skip leads to the home
    // instead of the picker.
    Play("tap \"Skip\"\nwait-view SanctuaryScreen 20\nwait 2");
    EXPECT_TRUE(skip->IsComplete());
    Play("expect-not \"Choose your first kitten\"");
}

// Leaves the launch options as PlayTest sets them, so the game comes up at the home.
class FinishedFlow : public PlayTest {};

TEST_F(FinishedFlow, ATutorialOfTheFlowThatThePlayerNeverSawDoesNotPlayOnceTheFlowIsComplete) {
    // A flow finished, or skipped, before a later version added a tutorial to it.
    Play("wait-view SanctuaryScreen 20\nwait 2");
    // Without its entry this tutorial looks as if it had never been played, although the flow as a
    // whole remains complete.
    PlayerProfile::DeleteKey("tutorial.Step01_Welcome");
    PlayerProfile::Save();
    // The six seconds give a wrongly started tutorial time to appear, and "Breed" shows that the
    // normal HUD is there.
    Play("restart\nwait-view SanctuaryScreen 20\nwait 6\nexpect-not \"Welcome home\"\nexpect \"Breed\"");
}

TEST_F(FinishedFlow, TheFirstPhotosScreenOpenedWithoutAPhotoShowsNoneAndStillLeadsToTheMap) {
    Play("wait-view SanctuaryScreen 20\ntrigger GoToNUFPhotoSubmit\nwait-view NUFPhotoSubmitScreen 10");
    const auto picture = FlowManager::Instance()->CurrentScreen()->Object().Find("SafeArea/Photo/Picture");
    ASSERT_TRUE(picture);
    // The picture's object must exist but stay inactive, so that no empty frame is shown.
    EXPECT_FALSE(picture->IsActiveSelf());
    EXPECT_EQ(Logged("The first photo's screen was opened without a photo"), 1);
    Play("tap \"Continue\"\nwait-view SagaMapScreen 10");
}

}  // namespace
