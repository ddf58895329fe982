/*
 * Builds one sheet with the common controls of the interface and checks it as a whole: that the
 * layout has no flaws at several window shapes and in Arabic, and that the input field and the
 * tabs react properly to taps and keys. Each test starts from a newly built sheet. Controls are
 * found by name or component, so the names in the sheet are part of the tests.
 */
#include <gmock/gmock.h>

#include "driver/Screen.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/controls/InputField.h"
#include "engine/scene/Frame.h"
#include "game/hud/controls/ToggleSupervisor.h"
#include "game/hud/controls/VOSKToggle.h"
#include "lib/text/localisation/LocalisationManager.h"
#include "support/Fingers.h"
#include "support/GraphicsTest.h"

namespace {

// Some values here are relied on below: the input takes at most 5 characters, and the tabs First
// and Second have the values 0 and 2.
constexpr auto Sheet = R"yaml(
name: Kit
prefab: ui/Popup
title: core.ok
width: 1840
closable: true
onClose: ~
components: [EventSystem]
children:
  - row: {spacing: 24}
    children:
      - {prefab: ui/Button, size: [280, 128], label: core.yes}
      - {prefab: ui/NeutralButton, size: [280, 128], label: core.no}
      - {prefab: ui/PhotoButton, size: [280, 128], label: core.ok, icon: camera}
      - {prefab: ui/BreedingButton, size: [280, 128], label: core.ok, components: [VOSKButton: {interactable: false}]}
      - {prefab: ui/IconButton}
      - {prefab: ui/NavButton, caption: core.ok}
      - {prefab: ui/NavButton, caption: core.yes, icon: bag, colour: store, edge: storeEdge, children: [prefab: ui/Badge]}
  - prefab: ui/Inset
    row: {spacing: 32, padding: 24}
    children:
      - {prefab: ui/Pill, value: "1,250"}
      - {prefab: ui/Pill, icon: gem, value: "40"}
      - {prefab: ui/Pill, icon: energy-photo, value: 4/5, children: [{prefab: ui/Tooltip, label: core.ok, size: [200, 0]}]}
      - {prefab: ui/Bar, amount: 0.6}
  - name: Tabs
    row: {spacing: 24}
    components: [ToggleGroup, ToggleSupervisor]
    children:
      - {name: First, prefab: ui/Tab, label: core.yes, group: .., value: 0, isOn: true}
      - {name: Second, prefab: ui/Tab, label: core.no, group: .., value: 2}
      - {prefab: ui/Slider, value: 0.7}
      - {prefab: ui/Toggle, isOn: true}
      - {prefab: ui/Toggle}
  - row: {spacing: 24}
    children:
      - {prefab: ui/Input, size: [560, 112], limit: 5, placeholder: core.ok}
      - prefab: ui/Inset
        size: [260, 160]
        children:
          - prefab: ui/ScrollList
            overrides: {Content: {column: {padding: [24, 12], spacing: 4, stretch: true}}}
            children:
              - {style: Body, textKey: core.yes}
              - {style: Body, textKey: core.no}
              - {style: Body, textKey: core.ok}
              - {style: Body, textKey: core.yes}
      - {prefab: ui/Card, size: [200, 160], children: [{prefab: ui/Icon, icon: gold-star, size: 112}]}
      - {style: Body, text: "<img=Coin/> 20 <img=Gem/> 5 <img=Timer/> 1d <img=Ticket/> <img=Followers/> <img=BreedEnergy/>"}
)yaml";

class Kit : public GraphicsTest {
protected:
    // The sheet is a member with an initialiser, so it has been built before this body runs. It
    // then gets half a second at the new window size.
    Kit() {
        m_window.Resize({1280, 720});
        RunSeconds(0.5);
    }

    void Tap(const std::string& target) {
        // value() throws when the target has no point on the screen, so a hidden control fails the
        // test instead of a tap landing elsewhere.
        Fingers::Tap(Drive::Screen::PointOf(target).value());
        RunFrames(2);
    }

    Handle<SceneObject> m_sheet = Build(Sheet);
};

TEST_F(Kit, HoldsFromFourByThreeToTwentyOneByNine) {
    for (const PixelSize size : {PixelSize{1024, 768}, {1280, 720}, {1680, 720}}) {
        m_window.Resize(size);
        Frame::Step();
        // Pictures are named by width alone, so two sizes of the same width would overwrite each
        // other.
        KeepPicture(m_window.Capture(), "kit-" + std::to_string(size.width));
        EXPECT_THAT(Drive::Screen::Flaws(), testing::IsEmpty());
    }
}

TEST_F(Kit, ReadsFromTheRightInArabic) {
    Ombrel::Localisation::LocalisationManager::Instance()->ChangeLanguage("arabic");
    RunSeconds(0.5);
    Frame::Step();
    KeepPicture(m_window.Capture(), "kit-arabic");
    EXPECT_THAT(Drive::Screen::Flaws(), testing::IsEmpty());
}

TEST_F(Kit, AnInputCountsCharactersAndEndsWithATapElsewhere) {
    const auto input = m_sheet->GetComponentInChildren<InputField>();
    std::string ended;
    input->OnEndEdit.Subscribe(nullptr, [&](const std::string& text) { ended = text; });

    Tap("Input");
    // The limit counts characters, not bytes, so "Éclai" goes in although É takes two bytes. Left
    // and Backspace remove the "a", Home and Delete remove the É as one character, and "cli"
    // remains.
    Fingers::Type("Éclairé");
    Fingers::Key("Left");
    Fingers::Key("Backspace");
    Fingers::Key("Home");
    Fingers::Key("Delete");
    RunFrames();
    // A tap on another control is what ends the editing and sends the text.
    Tap("Second");

    EXPECT_EQ(ended, "cli");
}

TEST_F(Kit, ASupervisorSetsTabsWithOrWithoutTheirValues) {
    const auto supervisor = m_sheet->GetComponentInChildren<ToggleSupervisor>();
    const auto second = m_sheet->FindAll("Second").at(0)->GetComponent<ValueToggle>();
    std::vector<int> reported;
    second->OnIntToggle.Subscribe(nullptr, [&](int value) { reported.push_back(value); });

    // Bit 2 stands for the tab with the value 2. The tab goes on, but with false as the second
    // argument its value is not reported, even though notifying is asked for.
    supervisor->ShowBitValue(0b100, false, {.sendNotify = true});
    EXPECT_TRUE(second->IsOn());
    EXPECT_THAT(reported, testing::IsEmpty());

    Tap("First");
    // Turning First on turns Second off, and Second reports its value for that change too.
    EXPECT_THAT(reported, testing::ElementsAre(2));
}

}  // namespace
