/*
 * Drives the snapshots page inside a debug menu while a fake game server supplies the replies.
 * Text goes in through the page's input fields, actions go through its buttons' handlers, and the
 * results are read from button states, shown text, the clipboard, the player profile and the
 * recorded requests. Every test starts with one snapshot, "kept", already listed. Replies are set
 * before the action that asks for them.
 */
#include <gtest/gtest.h>

#include "DebugMenuScene.h"
#include "device/IClipboard.h"
#include "engine/base/Utf.h"
#include "engine/canvas/controls/Button.h"
#include "engine/canvas/controls/InputField.h"
#include "engine/scene/SceneObject.h"
#include "game/debug/DebugMenuPopup.h"
#include "game/debug/QAMode.h"
#include "game/debug/panels/DebugSnapshotMenuUI.h"
#include "game/hud/controls/VOSKButton.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/text/SmartText.h"
#include "support/OnlineTest.h"

namespace {

// Two pages, so the snapshots page has index 1. It starts inactive and is shown only when the menu
// switches to it.
const std::string Menu =
    DebugMenuScene(R"(- {name: Main, components: [DebugPage], children: [{name: Template, components: [VOSKButton]}]}
- {name: Snapshots, prefab: debug/pages/Snapshots, active: false})");

/// The snapshots page in the menu, against a game server that answers what the test says.
class SnapshotPage : public OnlineTest {
protected:
    SnapshotPage() {
        QAMode::Set(true);
        LogIn();
        m_gameServer.Otherwise([](const auto&) { return Server::RawReply{.body = "{}"}; });
        // The list reply must be in place before the menu opens the page, because the page asks
        // for the names without further prompting.
        m_gameServer.Reply("/debug_users/snapshot", R"({"user_snapshot_list": [{"name": "kept"}]})");
        m_menu = Build(Menu)->GetComponent<DebugMenuPopup>();
        RunFrames();
        m_menu->Open();
        m_menu->SetCurrentDebugMenu(1);
        m_page = m_menu->Object().FindAll("Snapshots").front()->GetComponent<DebugSnapshotMenuUI>();
        // The names arrive later than the page itself. Without this wait a test could type a taken
        // name before the page knows that it is taken.
        EXPECT_TRUE(PumpUntil([&] { return !m_page->SnapshotNames().empty(); }));
    }

    Handle<SceneObject> Part(std::string_view name) const { return m_page->Object().FindAll(name).front(); }
    bool Interactable(std::string_view name) const { return Part(name)->GetComponent<Button>()->IsInteractable(); }
    void Type(std::string_view field, std::string text) const {
        Part(field)->GetComponent<InputField>()->SetText(std::move(text));
    }
    // Counts all requests on this path, including the fetch of the list, so tests compare with an
    // earlier count instead of a fixed number.
    size_t Saves() const { return m_gameServer.Requests("/debug_users/snapshot").size(); }

    Handle<DebugMenuPopup> m_menu;
    Handle<DebugSnapshotMenuUI> m_page;
};

TEST_F(SnapshotPage, ANameThatIsTakenOrEmptySavesNothing) {
    EXPECT_EQ(m_page->SnapshotNames(), std::vector<std::string>{"kept"});
    // The name field is still empty here. Below, "kept" is refused as taken, while "keep" is free
    // although it differs by one letter.
    EXPECT_FALSE(Interactable("Save"));
    Type("NewName", "kept");
    EXPECT_FALSE(Interactable("Save"));
    Type("NewName", "keep");
    EXPECT_TRUE(Interactable("Save"));
    EXPECT_FALSE(Interactable("SaveText")) << "only once a snapshot has been fetched";
}

TEST_F(SnapshotPage, ALongSnapshotIsShownCutAndCopiedWhole) {
    // A character of two bytes: the cut counts characters and never splits one.
    std::string note;
    for (int i = 0; i < 10'001; ++i) note += "\u00e9";
    // The snapshot is itself JSON text inside the reply, so the note is dumped once on its own,
    // which adds its quotes, and again as part of the whole.
    m_gameServer.Reply("/debug_users/snapshot",
                       Json(Json::Object{{"user_snapshot", Json::Object{{"snapshot", Json(note).Dump()}}}}).Dump());
    m_page->OnGetPressed("kept");
    ASSERT_TRUE(PumpUntil([&] { return !m_page->CachedSnapshot().empty(); }));
    const std::string shown = Part("Json")->GetComponent<SmartText>()->Text();
    // The limit counts UTF-16 units, one for each of these characters, though each takes two bytes
    // in the string. The validity check below would fail if the cut fell between those bytes.
    EXPECT_EQ(Utf::Length16(shown), DebugSnapshotMenuUI::DisplayLimit);
    EXPECT_TRUE(Utf::IsValid(shown));
    m_page->CopyToClipboardPressed();
    // 10,001 characters plus the two quotes.
    EXPECT_EQ(Utf::Length16(Device::IClipboard::Current().Text()), 10'003u) << "the quoted text, whole";
    Type("NewName", "fresh");
    // Needs both a fetched snapshot and a free name; until now the first was missing.
    EXPECT_TRUE(Interactable("SaveText"));
}

TEST_F(SnapshotPage, APasteOfNineCharactersIsIgnoredAndOneOfTenIsSent) {
    Type("NewName", "pasted");
    const size_t before = Saves();
    Type("Pasted", "123456789");
    m_page->SaveTextToSnapshotPressed();
    // A few frames give a wrongly sent request time to appear before the count is compared.
    RunFrames(5);
    EXPECT_EQ(Saves(), before);
    Type("Pasted", "1234567890");
    m_page->SaveTextToSnapshotPressed();
    // The name is the one typed at the start, so the ignored short paste did not clear it.
    ASSERT_TRUE(PumpUntil([&] { return Saves() > before; }));
    EXPECT_EQ(m_gameServer.Requests("/debug_users/snapshot").back().body,
              R"({"name":"pasted","snapshot":"1234567890"})");
}

TEST_F(SnapshotPage, ALoadAsksFirstThenRestoresTheProfileAndFreezesItsWrites) {
    PlayerProfile::SetString("before", "kept");
    m_page->OnSnapshotLoadPressed("kept");
    // Pressing load only raises the question; the request waits for the yes below, which leaves
    // time to set its reply.
    EXPECT_EQ(m_menu->Object().FindAll("Question").front()->GetComponent<SmartText>()->Text(),
              "Are you sure you want to load snapshot: kept?");
    m_gameServer.Reply("/debug_users/snapshot",
                       R"({"localData": {"UserProfile": {"restored": "yes"}, "Analytics": {}}})");
    m_menu->ConfirmationPopup().OnYesPressed();
    ASSERT_TRUE(PumpUntil([&] { return m_menu->Object().FindAll("SnapshotLoaded").front()->IsActiveSelf(); }));
    EXPECT_EQ(PlayerProfile::GetString("restored"), "yes");
    // With the profile disabled, the game still running cannot write over what was just restored.
    EXPECT_FALSE(PlayerProfile::IsEnabled());
    const std::string sent = m_gameServer.Requests("/debug_users/snapshot").back().body;
    EXPECT_NE(sent.find(R"("name":"kept")"), std::string::npos) << sent;
    // Only the key is looked for, since the id is the logged-in account's and not set by this
    // test.
    EXPECT_NE(sent.find(R"("solvane_id":)"), std::string::npos) << sent;
}

}  // namespace
