/*
 * Drives the QA menu and the debug hotkeys in a small built scene, using button clicks, fed key
 * events and simulated time. The fixture switches QA mode on before anything is built, because
 * outside a QA run the menu and the hotkeys do not survive their first frames. Tests build their
 * objects, run frames so that these can set themselves up, act, and then read visible state such
 * as active flags and label texts. Key presses take effect only once frames run after them.
 */
#include <gtest/gtest.h>

#include "DebugMenuScene.h"
#include "engine/base/Clock.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "game/debug/DebugMenuPopup.h"
#include "game/debug/DebugTexts.h"
#include "game/debug/GlobalDebug.h"
#include "game/debug/QAMode.h"
#include "game/hud/controls/VOSKButton.h"
#include "lib/text/SmartText.h"
#include "support/EngineTest.h"

namespace {

using Kind = WindowEvent::Kind;

// Second and Third share one title on purpose or not, yet their buttons can be told apart, because
// a button is found by its page object's name plus "Button".
const std::string Menu = DebugMenuScene(R"(- name: Main
  components: [DebugPage: {title: debug.page_main}]
  children: [{name: Template, components: [VOSKButton]}]
- {name: Second, components: [DebugPage: {title: debug.page_flow}]}
- {name: Third, components: [DebugPage: {title: debug.page_flow}]})");

class DebugMenu : public EngineTest {
protected:
    DebugMenu() { QAMode::Set(true); }

    Handle<DebugMenuPopup> BuildMenu() {
        const auto menu = Build(Menu)->GetComponent<DebugMenuPopup>();
        RunFrames();
        return menu;
    }

    // Gives the first object of that name under the menu, or null when there is none.
    static Handle<SceneObject> Part(const DebugMenuPopup& menu, std::string_view name) {
        const auto found = menu.Object().FindAll(name);
        return found.empty() ? nullptr : found.front();
    }
    // The part must exist and carry a SmartText, since neither is checked before use.
    static std::string Text(const DebugMenuPopup& menu, std::string_view name) {
        return Part(menu, name)->GetComponent<SmartText>()->Text();
    }

    // Feeds one event only, so a key stays held until a second call with down set to false.
    static void Press(std::string_view key, bool down = true) {
        Input::Feed({.kind = down ? Kind::KeyDown : Kind::KeyUp, .text = std::string(key)});
    }
};

TEST_F(DebugMenu, OnlyAQARunKeepsTheMenuAndTheHotkeys) {
    QAMode::Set(false);
    const auto hotkeys = Build("components: [GlobalDebug]");
    const auto menu = Build(Menu)->GetComponent<DebugMenuPopup>();
    RunFrames(2);
    // The handle reads as empty once its object is gone, so this checks that the hotkeys removed
    // themselves.
    EXPECT_FALSE(hotkeys);
    EXPECT_FALSE(DebugMenuPopup::Instance());
    // The menu may be either destroyed or merely inactive; both count as not kept.
    EXPECT_FALSE(menu && menu->Object().IsActiveSelf());
}

TEST_F(DebugMenu, ShowsOnePageAtATimeAndOffersAButtonForEachPageButTheFirst) {
    const auto menu = BuildMenu();
    EXPECT_FALSE(menu->IsOpen());
    menu->Open();
    const auto page = [&](std::string_view name) { return Part(*menu, name)->IsActiveSelf(); };
    EXPECT_TRUE(page("Main") && !page("Second") && !page("Third"));
    ASSERT_TRUE(Part(*menu, "ThirdButton"));
    Part(*menu, "ThirdButton")->GetComponent<VOSKButton>()->Click();
    EXPECT_TRUE(!page("Main") && !page("Second") && page("Third"));
    EXPECT_FALSE(Part(*menu, "Template")->IsActiveSelf());
    // An index of -1 selects no page, so all of them hide. Closing a page then leads back to the
    // first one.
    menu->SetCurrentDebugMenu(-1);
    EXPECT_TRUE(!page("Main") && !page("Second") && !page("Third"));
    Part(*menu, "Third")->GetComponent<DebugPage>()->Close();
    EXPECT_TRUE(page("Main"));
    menu->CloseDebug();
    EXPECT_FALSE(menu->IsOpen());
}

TEST_F(DebugMenu, TheSecondTapCountdownCountsThreeTwoOneAndResets) {
    const auto menu = BuildMenu();
    menu->ClearProfile();
    EXPECT_EQ(Text(*menu, "ClearLabel"), "Tap Again To Clear Profile\n3");
    // The extra tenth of a second puts the readings at 1.1, 2.1 and 3.1 s, clear of the moments
    // when the label changes.
    RunSeconds(1.1);
    EXPECT_EQ(Text(*menu, "ClearLabel"), "Tap Again To Clear Profile\n2");
    RunSeconds(1);
    EXPECT_EQ(Text(*menu, "ClearLabel"), "Tap Again To Clear Profile\n1");
    RunSeconds(1);
    EXPECT_EQ(Text(*menu, "ClearLabel"), "Clear\nProfile");
    // A tap after the countdown starts it again rather than clearing.
    menu->ClearProfile();
    EXPECT_FALSE(Part(*menu, "ProfileCleared")->IsActiveSelf());
    EXPECT_EQ(Text(*menu, "ClearLabel"), "Tap Again To Clear Profile\n3");
}

TEST_F(DebugMenu, TheConfirmationHidesBeforeItsActionSoThatTheActionCanAskAgain) {
    const auto menu = BuildMenu();
    auto& box = menu->ConfirmationPopup();
    int asked = 0;
    // The action captures itself by reference so that it can hand itself to Show again. It must
    // therefore outlive each press of Yes that may run it.
    std::function<void()> askAgain = [&] {
        if (++asked < 2) box.Show("Again?", askAgain);
    };
    box.Show("Sure?", askAgain);
    EXPECT_EQ(Text(*menu, "Question"), "Sure?");
    box.OnYesPressed();
    // Were the box hidden after its action instead of before, the second question would vanish as
    // soon as it was asked.
    EXPECT_TRUE(box.Object().IsActiveSelf());
    EXPECT_EQ(Text(*menu, "Question"), "Again?");
    box.OnYesPressed();
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(box.Object().IsActiveSelf());
    box.Show("Cancel?", [&] { ++asked; });
    box.OnCancelPressed();
    EXPECT_FALSE(box.Object().IsActiveSelf());
    // Cancel must drop the action; had it run, the count would be 3.
    EXPECT_EQ(asked, 2);
}

TEST_F(DebugMenu, TheKeypadSpeedsTimeUpWhileHeldAndTogglesSlowTime) {
    Build("components: [GlobalDebug]");
    RunFrames();
    struct Step {
        std::string_view key;
        bool down;
        float scale;
    };
    // Plus stays held from the first step to the last. Minus takes 10 back to 1 and then switches
    // between 0.5 and 1, so holding plus does not force its speed again every frame. Letting go of
    // plus gives 1 even from slow time.
    for (const auto& [key, down, scale] : std::initializer_list<Step>{{"Keypad +", true, 10},
                                                                      {"Keypad -", true, 1},
                                                                      {"Keypad -", true, 0.5f},
                                                                      {"Keypad -", true, 1},
                                                                      {"Keypad -", true, 0.5f},
                                                                      {"Keypad +", false, 1}}) {
        Press(key, down);
        RunFrames();
        EXPECT_EQ(Clock::TimeScale(), scale) << key << (down ? " down" : " up");
        // Minus is released after each step so that the next one is a new press rather than a key
        // still held.
        if (down && key == "Keypad -") Press(key, false);
    }
}

TEST_F(DebugMenu, TheBracketsStepThroughTheLanguagesAndWrapAtBothEnds) {
    const auto hotkeys = Build("components: [GlobalDebug: {availableLanguages: [english, french, arabic]}]")
                             ->GetComponent<GlobalDebug>();
    RunFrames();
    const auto press = [&](std::string_view key) {
        Press(key);
        Press(key, false);
        // A language change takes more than one frame, so the index is read only after it has
        // finished.
        RunUntil([&] { return !hotkeys->IsChangingLanguage(); });
        RunFrames();
        return hotkeys->CurrentLanguageIndex();
    };
    EXPECT_EQ(press("["), 2);
    EXPECT_EQ(press("]"), 0);
    EXPECT_EQ(press("]"), 1);
    // Both keys go down before the same frame. From index 1 the left bracket leads to 0 and the
    // right one would lead to 2, so the result shows which was obeyed.
    Press("[");
    Press("]");
    RunFrames();
    EXPECT_EQ(hotkeys->CurrentLanguageIndex(), 0) << "the left bracket wins";
}

TEST_F(DebugMenu, TheScreenSizeTextWritesOnlyWhenTheSizeChanges) {
    const auto object = Build("components: [SmartText, ScreenSizeText: {text: .}]");
    RunFrames();
    const auto text = object->GetComponent<SmartText>();
    EXPECT_NE(text->Text().find(" x "), std::string::npos);
    // The size stays the same between the two runs, so a component that wrote every frame would
    // replace this text.
    text->SetText("written over");
    RunFrames();
    EXPECT_EQ(text->Text(), "written over");
}

TEST_F(DebugMenu, TheObjectDisablerHidesDebugObjectsOutsideAQARun) {
    QAMode::Set(false);
    const auto hidden = Build("components: [DebugObjectDisabler]");
    // Only the video-build condition is left on, and it does not apply to this run, so the object
    // stays. The one above keeps the default settings and is hidden.
    const auto shown = Build(
        "components: [DebugObjectDisabler: {disabledByNoDebug: false, disabledByNonEditorBuild: false, "
        "disabledByVideoBuild: true}]");
    RunFrames();
    EXPECT_FALSE(hidden->IsActiveSelf());
    EXPECT_TRUE(shown->IsActiveSelf());
}

}  // namespace
