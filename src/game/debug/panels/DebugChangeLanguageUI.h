#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Routine.h"
#include "game/debug/DebugPage.h"

class Toggle;

namespace Ombrel::UI {
class SmartText;
}

/// The language page: a switch for every supported language, titled in the language itself.
class DebugChangeLanguageUI : public DebugPage {
public:
    static void Describe(Type<DebugChangeLanguageUI>& type);

    void SetLanguageOnClick(std::string language);
    void CloseOnClick() { Close(); }

    const std::map<std::string, Handle<Toggle>>& LanguageButtons() const { return m_languageButtons; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    /// Keeps the switches with the language, which the stepper and the hotkeys change too.
    void OnUpdate() override;

private:
    static Routine SetLanguageOnClickRoutine(std::string language);

    Handle<SceneObject> m_container;
    /// A switch with a text beside it.
    Handle<SceneObject> m_buttonTemplate;
    std::map<std::string, Handle<Toggle>> m_languageButtons;
    std::string m_shownLanguage;
};

/// Steps to the previous or next supported language, and freezes or resumes game time.
class DebugLanguageSelect : public Component {
public:
    static void Describe(Type<DebugLanguageSelect>& type);

    /// The position after a step among `count` languages, wrapping at both ends. Back from no position (-1) gives the
    /// last one, forward from it the first.
    static int Step(int index, int count, bool forward);

    void OnLeftClick();
    void OnRightClick();
    void OnPauseHit();

    int Index() const { return m_index; }
    bool IsPaused() const { return m_isPause; }

protected:
    void OnCreate() override;

private:
    void ChangeTo(int index);
    Routine ChangeLanguage(std::string language);

    std::vector<std::string> m_supportedLanguages;
    int m_index = -1;
    bool m_isPause = false;
};

/// Always shows the current language's key.
class DebugLanguageOverlay : public Component {
public:
    static void Describe(Type<DebugLanguageOverlay>& type);

protected:
    void OnUpdate() override;

private:
    Handle<Ombrel::UI::SmartText> m_text;
    std::optional<std::string> m_prevLangugae;
};
