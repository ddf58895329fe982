/*
 * Runs buttons and toggles on a canvas and checks which visuals they spawn, how these look and
 * which changes are reported. The fixture puts the buttons, a pool and the templates under Kit
 * into one scene; a button then gets children of its own, made from the templates that fit its
 * type and contents. Toggles are configured in the same way but can be on or off, and a group
 * decides which of its members stays on.
 */
#include <gmock/gmock.h>

#include "engine/canvas/Sprite.h"
#include "engine/canvas/graphics/ImageGraphic.h"
#include "lib/text/SmartText.h"
#include "lib/ui/widgets/buttons/SuperToggle.h"
#include "support/CanvasTest.h"

namespace Ombrel::UI {
namespace {

using testing::ElementsAre;

class SuperButtons : public CanvasTest {
protected:
    /// Shows the buttons, in which "$" stands for a config of three visuals.
    void ShowButtons(std::string buttons) {
        for (size_t at; (at = buttons.find('$')) != std::string::npos;) {
            buttons.replace(at, 1, "config: {sortedVisuals: [Kit/Face, Kit/Icon, Kit/Label]}");
        }
        // Face fits both types, white for Default and red for CTA, while Icon is for CTA alone.
        // Kit is inactive, so the templates themselves are not seen.
        Show(buttons + R"(, {name: Pool, components: [ObjectPoolManager]}, {name: Kit, active: false, children: [
            {name: Face, blocksTouches: true, children: [{name: Tick}], components: [SuperButtonVisual,
                ButtonTypeGraphicTintVisual: {graphics: ., buttonTypeColourSet: {Default: white, CTA: '#F00'}, disabledColour: black},
                ButtonStateToggleVisual: {toggleStateSet: {state: ToggleOn, explicitOff: Disabled, targetObject: Tick}}]},
            {name: Icon, image: round, components: [SuperButtonVisual: {buttonTypes: CTA}, SuperButtonImageHandler: {image: .}]},
            {name: Label, textKey: , components: [SuperButtonVisual, SuperButtonTextHandler: {smartText: .}]}]})");
    }

    static std::vector<std::string> VisualsOf(const Component& button) {
        std::vector<std::string> names;
        for (const auto& child : button.Object().Children()) names.push_back(child->Name());
        return names;
    }
};

TEST_F(SuperButtons, SpawnTheVisualsThatFitTheirTypeAndContents) {
    ShowButtons("{name: Buy, components: [SuperButton: {$, contents: {class: SuperButtonText, key: core.yes}}]}");
    auto& button = Get<SuperButton>("Buy");
    EXPECT_THAT(VisualsOf(button), ElementsAre("Face", "Label"));
    const Handle label(&Get<SmartText>("Buy/Label"));
    EXPECT_EQ(label->Text(), "Yes");

    button.SetContent(std::make_shared<SuperButtonText>("250"));
    // Contents are kept by class, so the image joins the text instead of replacing it. The Default
    // button shows no Icon for it, but once the type is CTA the Icon appears without the image
    // being set again.
    button.SetContent(std::make_shared<SuperButtonImage>(Assets::Load<Sprite>("round")));
    RunFrames(2);
    EXPECT_EQ(label->Text(), "250");
    EXPECT_THAT(VisualsOf(button), ElementsAre("Face", "Label"));

    button.SetButtonType(SuperButtonType::CTA);
    RunFrames();
    EXPECT_THAT(VisualsOf(button), ElementsAre("Face", "Icon", "Label"));
    // A copied button must end up with one set of visuals, not with copied children and a second
    // set beside them.
    EXPECT_THAT(VisualsOf(*Instantiate(Handle(&button), m_root)), ElementsAre("Face", "Icon", "Label"));

    button.UnsetContent<SuperButtonText>();
    RunFrames();
    EXPECT_THAT(VisualsOf(button), ElementsAre("Face", "Icon"));
}

TEST_F(SuperButtons, TakeTheirColourAtOnceWhenShownAndByATweenAfterwards) {
    ShowButtons("{name: Buy, components: [SuperButton: {$, type: CTA}]}");
    const auto& face = Get<ImageGraphic>("Buy/Face");
    EXPECT_EQ(face.GetColour(), (Colour{1, 0, 0, 1}));

    Get<SuperButton>("Buy").SetInteractable(false);
    // After 0.1 s the red lies between 1 and 0, and after 0.4 s in all it has arrived, so the
    // tween has to end within that time.
    RunSeconds(0.1);
    EXPECT_THAT(face.GetColour().r, testing::AllOf(testing::Gt(0), testing::Lt(1)));
    RunSeconds(0.3);
    EXPECT_EQ(face.GetColour(), Colour::Black());
}

TEST_F(SuperButtons, LeaveNoHalfDestroyedVisualInThePool) {
    ShowButtons(
        "{name: A, components: [SuperButton: {$}]}, {name: B, active: false, components: [SuperButton: {$, type: "
        "CTA}]}");
    // A's visuals are destroyed along with it, so B must not be handed one of them when it becomes
    // active. Red in the middle of the canvas shows that B got a whole Face.
    m_root->Find("A")->DestroyImmediate();
    m_root->Find("B")->SetActive(true);
    EXPECT_EQ(Picture().Pixel(64, 64), (Colour32{255, 0, 0}));
}

TEST_F(SuperButtons, KeepExactlyOneToggleOfAGroupOn) {
    ShowButtons(R"({name: Tabs, components: [SuperToggleGroup], children: [
        {name: A, anchor: left, size: 40, components: [SuperToggle: {$, group: Tabs}]},
        {name: B, anchor: right, size: 40, components: [SuperToggle: {$, group: Tabs}]}]})");
    std::vector<std::string> changes;
    for (const std::string name : {"A", "B"}) {
        Get<SuperToggle>(name).OnValueChanged.Subscribe(
            nullptr, [&, name](bool on) { changes.push_back(name + (on ? " on" : " off")); });
    }
    const auto ticked = [&](const std::string& name) {
        return m_root->Find("Tabs/" + name + "/Face/Tick")->IsActiveSelf();
    };
    // Neither toggle was set on, yet the group has switched A on.
    EXPECT_TRUE(ticked("A") && !ticked("B"));

    // B covers x 88 to 128. The second tap finds B on already: in this group it stays on, but it
    // reports that again.
    Tap({110, 64});
    Tap({110, 64});
    EXPECT_THAT(changes, ElementsAre("A off", "B on", "B on"));
    EXPECT_TRUE(!ticked("A") && ticked("B"));

    Get<SuperToggle>("A").SetIsOnWithoutNotify(true);
    EXPECT_EQ(changes.size(), 3u);
    // A is the one that is on when it goes, so B has to take over.
    m_root->Find("Tabs/A")->DestroyImmediate();
    EXPECT_TRUE(Get<SuperToggle>("B").IsOn());

    // This call may leave the group with none on, unlike a tap or the loss of a member.
    Get<SuperToggleGroup>("Tabs").SetAllTogglesOff();
    EXPECT_FALSE(Get<SuperToggle>("B").IsOn());
}

TEST_F(SuperButtons, AToggleBelongsToItsGroupOnlyWhileActiveAndSwitchesTheOthersOffAsItComes) {
    ShowButtons(R"({name: Tabs, components: [SuperToggleGroup], children: [
        {name: A, anchor: left, size: 40, components: [SuperToggle: {$, group: Tabs, isOn: true}]},
        {name: B, anchor: right, size: 40, active: false, components: [SuperToggle: {$, group: Tabs, isOn: true}]}]})");
    auto& group = Get<SuperToggleGroup>("Tabs");
    auto& a = Get<SuperToggle>("A");
    EXPECT_EQ(group.RegisteredToggles().size(), 1u);
    EXPECT_TRUE(a.IsOn());

    // B is set on from the start but joins the group only when activated; as the newcomer it wins
    // over A.
    m_root->Find("Tabs/B")->SetActive(true);
    EXPECT_FALSE(a.IsOn());
    // Registering twice adds nothing and unregistering twice changes nothing more, but a toggle
    // outside the group may not notify it.
    group.RegisterToggle(a);
    EXPECT_EQ(group.RegisteredToggles().size(), 2u);
    group.UnregisterToggle(a);
    group.UnregisterToggle(a);
    EXPECT_EQ(group.RegisteredToggles().size(), 1u);
    EXPECT_THROW(group.NotifyToggleOn(a), std::invalid_argument);
}

}  // namespace
}  // namespace Ombrel::UI
