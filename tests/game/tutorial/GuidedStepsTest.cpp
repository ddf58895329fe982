/*
 * Plays scripted touches through the new-user flow and checks when the overlay points at a
 * control, what the HUD shows and whether the screen may sleep. The scripts wait for a named view
 * before they tap, since a tap sent too early would meet another screen. For the timing checks,
 * Until steps the game in short waits and returns its clock, while Focused reports which target
 * the overlay's opening surrounds.
 */
#include <functional>

#include "device/IScreenSleep.h"
#include "engine/base/Clock.h"
#include "game/app/input/InputManager.h"
#include "game/tutorial/NUFManager.h"
#include "game/tutorial/overlay/TutorialTarget.h"
#include "game/tutorial/overlay/VOSKTutorialViewController.h"
#include "lib/ui/flow/FlowManager.h"
#include "support/PlayTest.h"

using Ombrel::Tutorial::VOSKTutorialViewController;

namespace {

/// A fresh install, played by touch into the new-user flow.
class GuidedSteps : public PlayTest {
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so the option is already in place
    // by then.
    GuidedSteps() { m_options.launch.skipNewUserFlow = false; }

    /// Frame by frame until the condition holds; the game's clock when it does.
    float Until(const std::function<bool()>& condition, float seconds = 10) {
        const float start = Clock::Time();
        while (!condition()) {
            // The limit runs on the game's clock, not on real time. A throw ends the test here,
            // because ASSERT macros cannot be used in a function that returns a value.
            if (Clock::Time() - start > seconds) throw std::runtime_error("the condition never held");
            // The step is short because the returned time can be late by about one step; the
            // timing checks below allow a window of 0.1 seconds for it.
            Play("wait 0.01");
        }
        return Clock::Time();
    }

    /// The tag that the overlay's opening is round, empty while it shows none.
    static std::string Focused() {
        const auto view = VOSKTutorialViewController::Get();
        const auto area = view ? view->NUFHitArea() : nullptr;
        // IsShown is asked as well as Target, because a hidden hit area keeps its last target and
        // would otherwise still report that tag.
        return area && area->IsShown() && area->Target() ? area->Target()->Tag() : "";
    }
};

TEST_F(GuidedSteps, TheOpeningTakesTapsAsSoonAsItShowsOverTheHomeThatIsStillComingIn) {
    Until([] {
        // Polling starts before any view has been waited for, so the flow manager may not exist
        // yet.
        const auto flow = FlowManager::Instance();
        return flow && flow->CurrentViewName() == "OpeningCinematicScreen" && !flow->IsTransitioning();
    });
    EXPECT_TRUE(InputManager::Instance()->InputEnabled());
    Play("tap \"Skip\"\nwait-view KittenPickerScreen 10");
}

TEST_F(GuidedSteps, TheScreenStaysAwakeThroughTheOpeningAndFollowsTheSystemsSettingAfterIt) {
    Play("wait-view OpeningCinematicScreen 20");
    EXPECT_EQ(Device::IScreenSleep::Current().Timeout(), Device::IScreenSleep::NeverSleep);
    Play("tap \"Skip\"\nwait-view KittenPickerScreen 10");
    EXPECT_EQ(Device::IScreenSleep::Current().Timeout(), Device::IScreenSleep::SystemSetting);
}

TEST_F(GuidedSteps, TheSettingsOpenedDuringATutorialKeepItsHudAndTheDaysRewardStillWaits) {
    Play(R"(wait-view OpeningCinematicScreen 20
tap "Skip"
wait-view KittenPickerScreen 10
wait 12
tap Middle/Choose
)");
    for (int tap = 0; tap < 4; ++tap) Play("wait 4\ntap 640,360");
    Play(
        "wait-view RewardPopup 10\ntap \"Collect\"\nwait-view CatReveal 10\ntap Continue\nwait-view SanctuaryScreen "
        "10");
    Play("wait 3\nexpect \"Tap the camera\"\nexpect-not \"Breed\"\nexpect-not \"Store\"");
    ASSERT_TRUE(NUFManager::IsTutorialRunning());

    Play("trigger GoToSettings\nwait-view SettingsPopup 10\nwait 1\nexpect \"Settings\"");
    EXPECT_FALSE(NUFManager::ForceNextRefreshFrame()) << "the settings' first refresh showed the tutorial's HUD";
    Play("expect-not \"Breed\"\nexpect-not \"Store\"\nshot nuf-settings.png");
    // The guide's focus keeps touches to the camera; the popup is closed as a link away would close it.
    FlowManager::Instance()->ClosePopup();
    Play(
        "wait 1.5\nexpect-not \"Breed\"\nexpect-not \"Store\"\nexpect-not \"Daily rewards\"\nexpect \"Tap the "
        "camera\"");
    EXPECT_EQ(Focused(), "HUD.PhotoButton");
}

TEST_F(GuidedSteps, TheFreeSkipIsPointedAtAQuarterOfASecondAfterTheBreedStartsAndInItsPopupThreeQuartersAfterItOpens) {
    // Straight on to the first breed.
    Play(R"(wait-view OpeningCinematicScreen 20
key Ctrl+Shift+D
tap "New-user flow"
tap Milestone
tap "Step06"
wait 1
tap "Skip to the milestone"
wait-view SanctuaryScreen 60
wait 3
tap "Breed"
wait-view NurseryScreen 10
wait 3
expect "This is the nursery"
)");
    for (int tap = 0; tap < 5; ++tap) Play("tap 640,360\nwait 2.5");
    Play("wait 2\ntap \"Breed\"\nwait-view BreedingSelect 10\nwait 3.5\ntap Left/Shield\nwait 2.5");
    Play("expect \"Your first breed is free\"\ntap Left/Shield\nwait 1.5\ntap FreeBreed");

    // Returns a condition for Until. It captures only the pointer, which is enough for the string
    // literals passed here.
    const auto view = [](const char* name) {
        return [name] { return FlowManager::Instance()->CurrentViewName() == name; };
    };
    // No Play may come between these two waits, since its time would count as part of the delay.
    // If the nursery shows at 50.00, the pointer must appear between 50.25 and 50.35.
    const float onScreen = Until(view("NurseryScreen"));
    const float skipShown = Until([] { return Focused() == "Nursery.Skip"; });
    EXPECT_GE(skipShown - onScreen, 0.25f);
    EXPECT_LE(skipShown - onScreen, 0.35f);

    Play("tap Skip");
    // The clock starts afresh when the popup becomes the current view, so the time taken by the
    // tap and the popup's arrival is not measured.
    const float inPopup = Until(view("SkipConfirmationIVIPopup"));
    const float completeShown = Until([] { return Focused() == "SkipConfirmation.button.complete"; });
    EXPECT_GE(completeShown - inPopup, 0.75f);
    EXPECT_LE(completeShown - inPopup, 0.85f);
    Play("wait 0.5\nexpect \"(free)\"\nshot nuf-skip-focus.png");
}

}  // namespace
