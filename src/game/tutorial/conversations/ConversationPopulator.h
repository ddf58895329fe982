#pragma once

#include <optional>
#include <span>

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/tutorial/conversations/ConversationCharacter.h"

class Animator;
class Camera;
class FloatingConversationLocator;
class RectTransform;

namespace Ombrel::UI {
class LocaliseTextBase;
class SmartTextFadeController;
class SmartTextFadeFX;
}  // namespace Ombrel::UI
using Ombrel::UI::LocaliseTextBase;

/// One speaker panel of a dialogue screen: a character in a pose with its name, and its line, which is revealed
/// character by character. The panel is inactive until `Init`, which plays its entry; `Close` plays its exit, at the
/// end of which the panel deactivates itself, so the screens read its active state as "open". The characters it shows
/// are copies of its database's templates, made under its spawn point the first time their id speaks and kept for the
/// panel's life.
class ConversationPopulator : public Component {
public:
    static void Describe(Type<ConversationPopulator>& type);

    virtual void Init(bool blocksInput);
    /// Shows the character and reveals the line from its start; after the last line the panel becomes ready to close.
    virtual void ShowText(int characterID, int poseID, float poseBlend, const std::string& stringID, bool lastLine);
    /// The copy of the character with the id, made on first use; null when the database has no such character.
    virtual Handle<ConversationCharacter> GetCharacter(int id, bool isListening);
    /// Names the speaker, and shows the character in the pose, hiding the one shown before.
    void SetCharacter(int characterID, int poseID, bool isListening);

    /// The whole line is showing.
    bool CanClose() const;
    /// The last line has been fully shown.
    bool ReadyToClose() const { return m_readyToClose; }
    /// Forgets that an earlier dialogue's last line was shown, and stops waiting for this one's.
    void ClearReady();
    /// Shows the whole line at once.
    void SkipType();
    /// Plays the exit, which hides the panel at its end.
    void Close();
    /// Hides the panel at once, without its exit.
    void HideNow();

    const Handle<ConversationCharacter>& ShownCharacter() const { return m_conversationCharacter; }
    /// Every character this panel has made, one for each id.
    const std::vector<Handle<ConversationCharacter>>& Characters() const { return m_characters; }

protected:
    /// Fills the line's tokens and reveals it from the start.
    void SetLine(const std::string& stringID);
    void WaitUntilReady();
    /// Called by the end of the exit animation.
    void OnExitAnimationFinished();

    Handle<ConversationCharacterDatabase> m_database;
    Handle<SceneObject> m_spawnPoint;
    Handle<LocaliseTextBase> m_conversationText;
    Handle<LocaliseTextBase> m_characterName;
    Handle<Ombrel::UI::SmartTextFadeController> m_fadeController;
    Handle<Ombrel::UI::SmartTextFadeFX> m_fadeFX;
    Handle<SceneObject> m_tapToSkipButton;
    Handle<SceneObject> m_tapToSkipText;
    Handle<Animator> m_animatorPopupSequence;
    /// Takes every touch while a dialogue that blocks input shows, so that nothing under it is touched meanwhile.
    Handle<SceneObject> m_shield;

    bool m_blocksInput = true;
    bool m_readyToClose = false;
    std::vector<Handle<ConversationCharacter>> m_characters;
    Handle<ConversationCharacter> m_conversationCharacter;

private:
    Routine WaitUntilReadyRoutine();

    RoutineHandle m_waitUntilReady;
};

/// A speaker of a full-screen dialogue. Its characters are drawn by its own camera into the panel's picture; while it
/// listens, its camera draws before the speaker's and its picture stands behind, smaller and in the shade, without a
/// speech box.
class InPersonConversationPopulator : public ConversationPopulator {
public:
    static constexpr float LISTENING_LAYER_ORDER = 50;
    static constexpr float DEFAULT_LAYER_ORDER = 60;

    static void Describe(Type<InPersonConversationPopulator>& type);

    /// A character id below 0 closes the panel; an empty line shows the character listening.
    void ShowText(int characterID, int poseID, float poseBlend, const std::string& stringID, bool lastLine) override;
    Handle<ConversationCharacter> GetCharacter(int id, bool isListening) override;

    bool IsListening() const { return m_listening; }
    const Handle<Camera>& CharacterCamera() const { return m_characterObjectParent; }

private:
    void SetListening(bool listening);

    Handle<SceneObject> m_speechBox;
    Handle<Camera> m_characterObjectParent;
    /// Where the camera's picture shows.
    Handle<SceneObject> m_picture;
    bool m_listening = false;
};

/// A speech bubble, moved over a dialogue anchor of the current screen, with the speaker's head beside the line.
class FloatingConversationPopulator : public ConversationPopulator {
public:
    static void Describe(Type<FloatingConversationPopulator>& type);

    using ConversationPopulator::Init;
    /// Without an anchor the bubble opens at the middle of the screen.
    void Init(bool blocksInput, RectTransform* anchor);
    /// Sets the first line with every character hidden, so that the bubble has its size before the reveal.
    void PreSetText(const std::string& stringID);
    /// Plays the shown character's intro sound. Called by the bubble's entry.
    void PlayCharacterSound();
    /// Where the bubble covers any of `clear` (window pixels), moves it to the nearest of the screen's corners and
    /// edges' middles that covers none, or else the one that covers the least; where it covers none, it stays. Gives
    /// what of `clear` it covers where it stands then.
    float KeepClear(std::span<const Rect> clear);
    /// Whether the bubble, where it stands, is whole in the window and covers none of `clear` (window pixels).
    bool StandsClear(std::span<const Rect> clear) const;
    /// Puts a bubble that moved back where it opened, its top where it stood then, once it would stand there whole in
    /// the window and a little clear of all of `clear`; says whether it stands there now.
    bool ReturnHome(std::span<const Rect> clear);
    /// What the box of words and the head cover, in window pixels; none while hidden.
    std::optional<Rect> ShownRect() const;
    /// Narrows the box of words by `share` of the most it narrows, made as tall as its line then needs, with its top
    /// where it stood; 0 gives it back the size it was made with.
    void SetNarrow(float share);

private:
    /// How much narrower the box of words stands, in the units of the bubble's canvas.
    static constexpr float Narrowing = 220;
    /// What a box grown for its line adds below the line, for the hint to tap.
    static constexpr float TapRoom = 28;

    struct Sizes {
        Vec2 Bubble, Box, Line, LinePosition;
    };

    Handle<SceneObject> m_uiContainer;
    /// The sizes that the bubble was made with.
    std::optional<Sizes> m_wide;
    /// Where the bubble opened: its left and its top, in the units of its canvas.
    std::optional<Vec2> m_home;
};
