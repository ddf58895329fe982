/*
 * Drives FlowManager through a small set of screens and popups and checks which view ends up on
 * top, which hooks ran and which scenes are loaded. Every scene the fixture adds carries a
 * component that writes its hooks to one shared list, so the order between different views can be
 * compared. Trigger() only starts a transition and frames must run to finish it, whereas Fire()
 * gives the name of the view on top afterwards. Tests that care about the middle of a transition
 * use Trigger() and step the frames themselves.
 */
#include "lib/ui/flow/FlowManager.h"

#include <gmock/gmock.h>

#include "engine/assets/Type.h"
#include "engine/base/Statics.h"
#include "engine/scene/Scenes.h"
#include "support/FlowTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Both kinds of recording view and the tests themselves append here. Hooks() empties it, so each
// check sees just what happened since the one before.
Resettable<std::vector<std::string>> s_hooks;

// Recording takes any parameters that are not null for a Note, so a test must pass no other type.
struct Note : ViewEnterParams {
    explicit Note(std::string text) : text(std::move(text)) {}
    std::string text;
};

/// Writes down every hook, and takes a few frames to leave.
template <class Base>
class Recording : public Base {
public:
    // Help is slow to prepare so that a test can close it before it has entered.
    Task<> OnViewPreEnterRoutine(ViewParams) override {
        Record("prepare");
        if (this->ViewName() == "Help") co_await WaitFrames(3);
    }
    void OnViewEnter(const ViewParams& params) override {
        Record(params ? "enter " + ParamsAs<Note>(params)->text : "enter");
    }
    // "leave" is written before the wait and "exit" comes from a separate hook, which leaves a gap
    // of three frames in which a view is still leaving.
    Task<> PreExitCoroutine() override {
        Record("leave");
        co_await WaitFrames(3);
    }
    void OnViewExit() override { Record("exit"); }
    void OnPopupLaunchedOver(const Handle<UIPopup>&) override { Record("covered"); }
    void OnFocusRegained() override { Record("focus"); }
    void PerformCustomBackBehaviour() override { Record("back"); }

private:
    void Record(const std::string& hook) { s_hooks->push_back(this->ViewName() + " " + hook); }
};

class RecordingScreen : public Recording<UIScreen> {};
class RecordingPopup : public Recording<UIPopup> {};
VELMORA_TYPE(RecordingScreen)
VELMORA_TYPE(RecordingPopup)

constexpr std::string_view Definitions = R"(
loadingScreen: {}
screens:
  Home: {triggers: {Open: Garden, Broken: }, viewsToLoadOnEnter: [Shop]}
  Garden: {triggers: {Open: Help}}
  Attic: {neverUnload: true}
  Title: {phase: Menu}
popups:
  Shop: {triggers: {Open: Offer}}
  Offer: {unloadOnExit: true, back: Custom}
  Help: {}
  Legal: {phase: Menu, loadOnPhaseChange: true}
  Unbuilt: {}
triggers: {Open: Attic, Home: Home, Garden: Garden, Attic: Attic, Title: Title, Shop: Shop, Offer: Offer,
           Broken: Help, Lost: Nowhere, Unbuilt: Unbuilt}
)";

// The definitions repeat "Open" at several levels with different targets, so the view reached
// tells which level answered. Unbuilt is defined but gets no scene, Nowhere is not defined at all,
// and "Broken" has no target on Home but leads to Help globally.
class Flow : public FlowTest {
protected:
    Flow() {
        for (const auto name : {"Loading", "Home", "Garden", "Attic", "Title"})
            AddScene(name, "components: [RecordingScreen]");
        for (const auto name : {"Shop", "Offer", "Help", "Legal"}) AddScene(name, "components: [RecordingPopup]");
        StartFlow<FlowManager>(Definitions, "Home");
        // Drops what was recorded while the flow opened Home.
        Hooks();
    }

    static std::vector<std::string> Hooks() { return std::exchange(*s_hooks, {}); }
    // The scene must be loaded, since the result of Find is used without a check.
    bool IsShown(std::string_view scene) const { return Scenes::Find(scene)->Roots().front()->IsActiveSelf(); }
};

TEST_F(Flow, LooksATriggerUpInTheTopPopupThenTheScreenThenGlobally) {
    // Home answers first with Garden, then Shop with Offer. Offer has no "Open" of its own, so the
    // question passes to the screen, Garden, which gives Help. Title has none either, and the
    // global entry leads to Attic.
    EXPECT_EQ(Fire("Open"), "Garden");
    EXPECT_EQ(Fire("Shop"), "Shop");
    EXPECT_EQ(Fire("Open"), "Offer");
    EXPECT_EQ(Fire("Open"), "Help") << "the popup below the top one is not asked";
    EXPECT_EQ(m_flow->GetViewUnderCurrent(), "Offer");
    EXPECT_EQ(Fire("Title"), "Title");
    EXPECT_EQ(Fire("Open"), "Attic");
}

TEST_F(Flow, DropsATriggerFiredDuringATransition) {
    std::vector<bool> handled;
    m_flow->OnTrigger.Subscribe(nullptr, [&](const std::string&, bool wasHandled) { handled.push_back(wasHandled); });

    // No frame runs after this, so the transition to Garden is still under way when "Shop" is
    // fired. The second trigger is dropped, not queued, and reported as unhandled.
    m_flow->Trigger("Garden");
    EXPECT_EQ(Fire("Shop"), "Garden");
    EXPECT_EQ(Logged("Trigger Shop ignored because transition already in progress"), 1);
    EXPECT_THAT(handled, ElementsAre(true, false));
}

TEST_F(Flow, CallsTheHooksOfScreensAndPopupsInOrder) {
    Fire("Shop", std::make_shared<Note>("hats"));
    EXPECT_THAT(Hooks(), ElementsAre("Home covered", "Shop prepare", "Shop enter hats"));

    // Firing the popup that is already on top runs no hook at all.
    Fire("Shop");
    EXPECT_THAT(Hooks(), IsEmpty());

    m_flow->ClosePopup();
    // The popup leaves the stack at once, before any frame has run, while its hooks follow later.
    EXPECT_EQ(m_flow->CurrentViewName(), "Home");
    Settle();
    EXPECT_THAT(Hooks(), ElementsAre("Shop leave", "Shop exit", "Home focus"));
    EXPECT_FALSE(IsShown("Shop"));

    Fire("Shop");
    Hooks();
    // A popup closed by a change of screen gets "exit" but no "leave", and the screen under it
    // does not regain focus on its way out.
    Fire("Garden");
    EXPECT_THAT(Hooks(), ElementsAre("Shop exit", "Home leave", "Home exit", "Garden prepare", "Garden enter"));
    EXPECT_FALSE(IsShown("Home"));
    EXPECT_TRUE(IsShown("Garden"));
}

TEST_F(Flow, APopupClosesItselfWhereverItIsOnTheStack) {
    Fire("Shop");
    Fire("Offer");
    const auto shop = m_flow->GetUIPopup("Shop");
    Hooks();

    // Closed from under the offer, the shop goes and the offer stays on top, keeping the focus.
    shop->ClosePopup();
    Settle();
    EXPECT_THAT(Hooks(), ElementsAre("Shop leave", "Shop exit"));
    EXPECT_EQ(m_flow->CurrentViewName(), "Offer");
    EXPECT_EQ(m_flow->PopupStack().size(), 1u);
    EXPECT_FALSE(IsShown("Shop"));

    // Asked again once closed, it closes nothing else.
    shop->ClosePopup();
    Settle();
    EXPECT_EQ(m_flow->CurrentViewName(), "Offer");
    EXPECT_THAT(Hooks(), IsEmpty());

    m_flow->GetTopMostPopup()->ClosePopup();
    Settle();
    EXPECT_THAT(Hooks(), ElementsAre("Offer leave", "Offer exit", "Home focus"));
}

TEST_F(Flow, GoesBackThroughScreensWithTheParametersTheyLastHad) {
    Fire("Garden", std::make_shared<Note>("roses"));
    Fire("Attic");
    Fire("Shop");
    // Returns only the latest hook, because the list is not emptied between steps.
    const auto back = [&] {
        m_flow->OnBackButtonHit();
        Settle();
        return s_hooks->back();
    };

    // Going back first closes the popup, then walks the screens. Garden gets its Note again, and
    // Home enters without one, as it did at the start.
    EXPECT_EQ(back(), "Attic focus");
    EXPECT_EQ(back(), "Garden enter roses");
    EXPECT_EQ(back(), "Home enter");
    // Offer is defined with "back: Custom", so its own hook runs in place of closing it. A
    // subscriber to the override comes before even that.
    Fire("Offer");
    EXPECT_EQ(back(), "Offer back");

    m_flow->OnBackButtonPressedOverride.Subscribe(nullptr, [] { s_hooks->push_back("overridden"); });
    EXPECT_EQ(back(), "overridden");
}

TEST_F(Flow, KeepsOnlyTheViewsThatNeverUnloadThroughAPhaseChange) {
    Fire("Attic");
    Fire("Garden");
    Hooks();

    m_flow->Trigger("Title");
    // Stops on the very frame the transition ends, so the next check would catch a loading screen
    // still showing. The limit of 100 keeps a stuck transition from hanging the test.
    for (int frame = 0; frame < 100 && m_flow->IsTransitioning(); ++frame) RunFrames();
    EXPECT_FALSE(IsShown("Loading")) << "a change of phase ends once the loading screen has gone";
    EXPECT_THAT(Hooks(), ElementsAre("Loading enter", "Title prepare", "Title enter", "Loading exit"));
    std::vector<std::string> loaded;
    for (const auto& scene : Scenes::All()) loaded.push_back(scene->Name());
    // Attic stays because it never unloads, and Legal is loaded hidden because its definition asks
    // for it on a change of phase. Home, Garden and Shop have gone.
    EXPECT_THAT(loaded, ElementsAre("Persistent", "Loading", "Attic", "Legal", "Title"));
    EXPECT_FALSE(IsShown("Legal"));

    // The history does not reach back over the change of phase, although Attic is still loaded.
    m_flow->ReturnToPreviousScreen();
    Settle();
    EXPECT_EQ(m_flow->CurrentViewName(), "Title");
}

TEST_F(Flow, SharesOneLoadBetweenAPreloadAndALaunch) {
    EXPECT_TRUE(m_flow->GetUIPopup("Shop")) << "the first screen preloads it";
    int loads = 0;
    m_flow->OnSceneLoaded.Subscribe(nullptr, [&](const std::string&) { ++loads; });

    // The load is still under way when the popup is launched, so the launch has to join it.
    m_flow->LoadView("Offer");
    EXPECT_EQ(Fire("Offer"), "Offer");
    EXPECT_EQ(loads, 1);
}

TEST_F(Flow, APhaseLoadForgetsTheLoadsBeforeItYetNeverLoadsASceneTwice) {
    std::map<std::string, int> started, loaded;
    m_flow->OnSceneLoadStart.Subscribe(nullptr, [&](const std::string& scene) { ++started[scene]; });
    m_flow->OnSceneLoaded.Subscribe(nullptr, [&](const std::string& scene) { ++loaded[scene]; });
    // Preloads that are still under way as the new phase begins to load.
    m_flow->OnLoadingScenesForPhaseStart.Subscribe(nullptr, [&](const std::string&) {
        m_flow->LoadView("Offer");
        m_flow->LoadView("Legal");
    });

    m_flow->Trigger("Title");
    for (int frame = 0; frame < 100 && m_flow->IsTransitioning(); ++frame) RunFrames();
    Settle();
    EXPECT_EQ(m_flow->CurrentViewName(), "Title");
    EXPECT_EQ(started["Offer"], 1);
    // A scene that was never reported has no entry, and operator[] then gives zero.
    EXPECT_EQ(loaded["Offer"], 0) << "its record went with the phase load's start";
    EXPECT_EQ(loaded["Legal"], 1) << "the phase's own load of it reports it";
    EXPECT_TRUE(m_flow->GetUIPopup("Offer") && m_flow->GetUIPopup("Legal"));
    // A second load would leave two scenes of the same name, which the event counts alone would
    // not show.
    EXPECT_EQ(std::ranges::count_if(Scenes::All(), [](const auto& scene) { return scene->Name() == "Legal"; }), 1);
}

TEST_F(Flow, ReopensAPopupThatIsStillLeavingOrUnloading) {
    Fire("Offer");
    Hooks();
    m_flow->ClosePopup();
    // The launch waits for the old popup to finish leaving and then goes through every step of
    // opening again. Home does not regain focus in between.
    EXPECT_EQ(Fire("Offer"), "Offer");
    EXPECT_THAT(Hooks(), ElementsAre("Offer leave", "Offer exit", "Home covered", "Offer prepare", "Offer enter"));
    EXPECT_TRUE(IsShown("Offer"));

    const auto first = m_flow->GetTopMostPopup();
    m_flow->CloseAllPopups();
    EXPECT_EQ(Fire("Offer"), "Offer");
    // The handle is empty because Offer unloads on exit, so the popup now open is a new object.
    EXPECT_FALSE(first);
}

TEST_F(Flow, NeverEntersAPopupThatWasClosedWhileItPrepared) {
    m_flow->Trigger("Broken");
    Logged("Trigger with no target");
    // Help becomes the current view while it is still in its three frames of preparation.
    ASSERT_TRUE(RunUntil([&] { return m_flow->CurrentViewName() == "Help"; }));
    m_flow->CloseAllPopups();
    Settle();
    // Closed that early, it gets "exit" without "enter" or "leave" before it.
    EXPECT_THAT(Hooks(), ElementsAre("Home covered", "Help prepare", "Help exit", "Home focus"));
}

TEST_F(Flow, UnloadsAViewOnRequestWhetherItIsOpenLeavingOrHidden) {
    Fire("Garden");
    Fire("Shop");
    Fire("Offer");
    m_flow->UnloadPopup(m_flow->GetUIPopup("Offer"));
    EXPECT_EQ(m_flow->CurrentViewName(), "Offer") << "unloading leaves the stack alone";
    Settle();
    EXPECT_EQ(m_flow->CurrentViewName(), "Shop") << "a popup whose scene has gone is closed";
    EXPECT_EQ(m_flow->PopupStack().size(), 1);
    EXPECT_EQ(Fire("Open"), "Offer") << "the popup beneath takes the triggers again";
    m_flow->UnloadPopup(m_flow->GetUIPopup("Offer"));
    Settle();
    Hooks();

    // Shop is unloaded during its three frames of leaving, so its "exit" never comes, yet Garden
    // regains focus. Home is only hidden at this point, and can still be launched again
    // afterwards.
    m_flow->ClosePopup();
    m_flow->UnloadPopup(m_flow->GetUIPopup("Shop"));
    m_flow->UnloadScreen(m_flow->GetUIScreen("Home"));
    Settle();
    EXPECT_THAT(Hooks(), ElementsAre("Shop leave", "Garden focus"));
    EXPECT_FALSE(Scenes::Find("Offer") || Scenes::Find("Shop") || Scenes::Find("Home"));
    EXPECT_EQ(Fire("Home"), "Home");
}

TEST_F(Flow, ReloadsTheScreenUnderItsPopups) {
    Fire("Garden", std::make_shared<Note>("roses"));
    Fire("Shop");
    const auto old = m_flow->CurrentScreen();
    Hooks();

    m_flow->ReloadCurrentScreen();
    Settle();
    EXPECT_FALSE(old);
    // The new Garden enters with the parameters of the old one. Neither "leave" nor "exit" is
    // called on the old screen, and Shop on top notices nothing.
    EXPECT_THAT(Hooks(), ElementsAre("Garden enter roses"));
    EXPECT_EQ(m_flow->CurrentViewName(), "Shop");
}

TEST_F(Flow, ReportsBrokenDefinitionsAndCarriesOn) {
    EXPECT_EQ(Fire("Lost"), "Home");
    EXPECT_EQ(Logged("couldn't find screen in FlowDefinitions: Nowhere"), 1);
    EXPECT_EQ(Fire("Unbuilt"), "Home");
    EXPECT_EQ(Logged("Unbuilt"), 3);
    // An empty target on the screen is reported, and the lookup then goes on to the global entry.
    EXPECT_EQ(Fire("Broken"), "Help");
    EXPECT_EQ(Logged("Trigger with no target UIView: Broken"), 1);
}

}  // namespace
