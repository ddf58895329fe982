#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

class Animator;
class CatAgent;
class ImageGraphic;
class RectTransform;
class Sprite;

namespace Ombrel::UI {
class LocaliseTextBase;
class SmartTextFadeController;
class SmartTextFadeFX;
}  // namespace Ombrel::UI
using Ombrel::UI::LocaliseTextBase;

/// Who may speak: each character is dressed as one of the predefined cats.
class ConversationCharacterDatabase : public Component {
public:
    struct Character {
        static void Describe(Type<Character>& type);

        int ID = -1;
        std::string CatCustomID;
        /// The character's drawn face, which a speech bubble shows in place of the cat's head; none for a cat.
        std::shared_ptr<Sprite> Portrait;
    };

    static void Describe(Type<ConversationCharacterDatabase>& type);
    /// Null when no character has the id.
    const Character* GetForId(int id) const;

private:
    std::vector<Character> m_characters;
};

/// A named spot of a screen over which a speech bubble opens. Registered by id while active.
class FloatingConversationLocator : public Component {
public:
    static void Describe(Type<FloatingConversationLocator>& type);
    static Handle<FloatingConversationLocator> GetLocator(const std::string& locatorID, bool isNullOK);

    const std::string& LocatorID() const { return m_locatorID; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string m_locatorID;
};

/// One speaker panel: a character in a pose, its name, and its line revealed character by character.
class ConversationPopulator : public Component {
public:
    static void Describe(Type<ConversationPopulator>& type);

    virtual void Init(bool blocksInput);
    virtual void ShowText(int characterID, int poseID, float poseBlend, const std::string& stringID, bool lastLine);
    void SetCharacter(int characterID, int poseID, bool isListening);
    /// The whole line is showing.
    bool CanClose() const;
    /// The last line is showing. Cleared by `Init`.
    bool ReadyToClose() const { return m_readyToClose; }
    void ClearReady() { m_readyToClose = false; }
    void SkipType();
    /// Plays the exit, which hides the panel at its end.
    void Close();
    /// The character who is shown, or -1.
    int ShownCharacter() const { return m_shownCharacter; }
    bool IsListening() const { return m_listening; }
    /// Hides the panel at once.
    void HideNow();

protected:
    void SetLine(const std::string& stringID);
    Routine WaitUntilReady();
    Routine ExitRoutine();
    virtual void ApplyListening(bool listening);

    Handle<ConversationCharacterDatabase> m_database;
    Handle<CatAgent> m_agent;
    Handle<LocaliseTextBase> m_conversationText;
    Handle<LocaliseTextBase> m_characterName;
    Handle<Ombrel::UI::SmartTextFadeController> m_fadeController;
    Handle<Ombrel::UI::SmartTextFadeFX> m_fadeFX;
    Handle<SceneObject> m_tapToSkipButton;
    Handle<SceneObject> m_tapToSkipText;
    Handle<SceneObject> m_speechBox;
    /// Takes every touch while a dialogue that blocks input shows, so that nothing under it is touched meanwhile.
    Handle<SceneObject> m_shield;
    bool m_blocksInput = true;
    bool m_readyToClose = false;
    bool m_listening = false;
    int m_shownCharacter = -1;
    RoutineHandle m_exit;
};

/// A full-screen speaker, drawn smaller and behind the other while it listens.
class InPersonConversationPopulator : public ConversationPopulator {
public:
    static void Describe(Type<InPersonConversationPopulator>& type);

    void ShowText(int characterID, int poseID, float poseBlend, const std::string& stringID, bool lastLine) override;

protected:
    void ApplyListening(bool listening) override;

private:
    /// Whether the character has a drawn look, which stands in for the cat on stage.
    bool IsDrawn() const;

    Handle<SceneObject> m_picture;
    Handle<ImageGraphic> m_drawing;
};

/// A speech bubble over a locator.
class FloatingConversationPopulator : public ConversationPopulator {
public:
    static void Describe(Type<FloatingConversationPopulator>& type);

    using ConversationPopulator::Init;
    void Init(bool blocksInput, const Handle<FloatingConversationLocator>& anchor);
    /// Sets the first line with every character hidden, so that the bubble has its size before the reveal.
    void PreSetText(const std::string& stringID);

protected:
    void ApplyListening(bool listening) override;

private:
    Handle<SceneObject> m_uiContainer;
    /// The drawn face and the live head of the bubble; the character shows one of them.
    Handle<ImageGraphic> m_portrait;
    Handle<SceneObject> m_head;
};
