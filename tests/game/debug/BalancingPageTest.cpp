#include <gtest/gtest.h>

#include "DebugMenuScene.h"
#include "engine/canvas/controls/InputField.h"
#include "engine/scene/SceneObject.h"
#include "game/debug/DebugMenuPopup.h"
#include "game/debug/QAMode.h"
#include "game/debug/panels/DebugBalancingUI.h"
#include "game/hud/controls/VOSKButton.h"
#include "support/OnlineTest.h"

namespace {

const std::string Menu =
    DebugMenuScene(R"(- {name: Main, components: [DebugPage], children: [{name: Template, components: [VOSKButton]}]}
- {name: Balancing, prefab: debug/pages/Balancing, active: false})");

/// The A/B versions page in the menu, for a player without versions of their own, against a server that knows A, B
/// and C.
class BalancingPage : public OnlineTest {
protected:
    BalancingPage() {
        QAMode::Set(true);
        LogIn();
        m_gameServer.Reply("/balancing/versions", R"({"versions": ["1"], "ab_versions": ["A", "B", "C"]})");
        m_menu = Build(Menu)->GetComponent<DebugMenuPopup>();
        RunFrames();
        m_menu->Open();
        m_menu->SetCurrentDebugMenu(1);
        m_page = m_menu->Object().FindAll("Balancing").front()->GetComponent<DebugBalancingUI>();
        EXPECT_TRUE(PumpUntil([&] { return m_page->ServerRows().size() == 3; }));
    }

    /// Whether each server row's add button can be pressed, in the server's order.
    std::vector<bool> AddButtons() const {
        std::vector<bool> on;
        for (const auto& row : m_page->ServerRows()) on.push_back(row->ButtonInteractable());
        return on;
    }

    Handle<DebugMenuPopup> m_menu;
    Handle<DebugBalancingUI> m_page;
};

TEST_F(BalancingPage, AServerVersionIsAddedOnceAndOfferedAgainWhenItsEditedRowGoes) {
    EXPECT_TRUE(m_page->EditedRows().empty()) << "the player has no versions";
    EXPECT_EQ(AddButtons(), (std::vector<bool>{true, true, true}));

    m_page->ServerRows()[2]->OnAddButtonPressed();
    ASSERT_EQ(m_page->EditedRows().size(), 1u);
    EXPECT_EQ(m_page->EditedRows()[0]->VersionText(), "C");
    EXPECT_EQ(AddButtons(), (std::vector<bool>{true, true, false}));

    // A version typed into a new row turns the server's row off only at the next refresh of the list.
    m_page->_OnAddNewVersionPressed();
    ASSERT_EQ(m_page->EditedRows().size(), 2u);
    m_page->EditedRows()[1]->Object().FindAll("Text").front()->GetComponent<InputField>()->SetText("A");
    EXPECT_EQ(AddButtons(), (std::vector<bool>{true, true, false}));
    m_page->RefreshExistingVersions();
    EXPECT_EQ(AddButtons(), (std::vector<bool>{false, true, false}));

    m_page->EditedRows()[0]->OnDeleteButtonPressed();
    EXPECT_EQ(AddButtons(), (std::vector<bool>{false, true, true}));
    m_page->_OnPressedClear();
    EXPECT_TRUE(m_page->EditedRows().empty()) << "back to the player's own versions";
    EXPECT_EQ(AddButtons(), (std::vector<bool>{true, true, true}));
}

}  // namespace
