/*
 * Gives HUD tests a started game and short ways to read and change it. SetUp waits for the home
 * screen, the text helpers find an object by the end of its path, and the Set helpers wrap their
 * members in JSON and post them to the server through Admin.
 */
#pragma once

#include "engine/canvas/graphics/TextGraphic.h"
#include "game/app/GameContext.h"
#include "game/hud/frame/FrameScreen.h"
#include "support/PlayTest.h"

/// The whole game, at rest on the home screen with its HUD.
class HudTest : public PlayTest {
protected:
    void SetUp() override { Play("wait-view SanctuaryScreen\nwait 1"); }

    static GameContext& Context() { return *GameContext::Instance(); }
    static FrameScreen& Hud() { return *Context().Frame; }

    // Takes the first match; at(0) throws when there is none.
    static SceneObject& Within(const SceneObject& root, std::string_view pathEnd) {
        return *root.FindAll(pathEnd).at(0);
    }
    static std::string TextOf(const SceneObject& root, std::string_view pathEnd) {
        return Within(root, pathEnd).GetComponent<TextGraphic>()->VisibleText();
    }
    static std::string HudText(std::string_view pathEnd) { return TextOf(Hud().Object(), pathEnd); }

    /// Each is the members of a JSON object: `"Soft": 500`, `"20011": 2`.
    void SetWallet(std::string_view balances) { Admin("debug_wallet", fmt::format("{{{}}}", balances)); }
    void SetItems(std::string_view quantities) {
        Admin("debug_inventory", fmt::format(R"({{"items": {{{}}}}})", quantities));
    }
    void Admin(std::string_view path, std::string json) {
        // Spaces separate the parts of the command, so the JSON must not contain one.
        std::erase(json, ' ');
        Play(fmt::format("admin POST {} {}", path, json));
    }
};
